/*
 * Keeps the wheels and the looping sound in step with `status`. `OnOff` changes all three
 * together, and the sound's end is shared with disabling and destruction through `StopSound`.
 */
#include "game/props/CarRope.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/AudioRecycle.h"
#include "game/audio/PlayClip.h"

namespace game {

void CarRope::Fields(engine::FieldVisitor& f) {
  f("wheelR", wheelR);
  f("wheelL", wheelL);
  f("soundMove", soundMove);
  f("status", status);
  f("curAudio", curAudio);
}

void CarRope::Start() {
  // `status` is also a field, so a loaded true would make the first `OnOff(true)` return early
  // with the wheels still locked.
  status = false;
  SetWheels(false);
}

void CarRope::OnDisable() { StopSound(); }
void CarRope::OnDestroy() { StopSound(); }

void CarRope::OnOff(bool On) {
  if (On == status) return;
  status = On;
  SetWheels(On);
  StopSound();
  if (!On) return;
  if (AudioRecycle* p = PlayClip(gameObject().engine(), soundMove, true)) {
    curAudio.Reset(p);
    // The handle is kept beside the player because the player alone cannot tell whose sound it
    // plays.
    m_sound = p->sound();
  }
}

void CarRope::SetWheels(bool rolling) {
  const auto type = rolling ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static;
  for (engine::Rigidbody2D* w : {wheelR.Get(), wheelL.Get()})
    if (w != nullptr) {
      w->SetBodyType(type);
      if (rolling) w->WakeUp();
    }
}

void CarRope::StopSound() {
  // The pool may have handed the player on since: stop it only while it plays our loop.
  if (AudioRecycle* p = curAudio.Get()) {
    if (m_sound.valid() && p->sound() == m_sound) p->Stop();
  }
  // Forgetting both makes a second call harmless, as when disabling is followed by destruction.
  curAudio.Reset();
  m_sound = {};
}

}  // namespace game
