/*
 * Turns on and off calls into timed local rotations, with `statusOn` filtering repeated calls so
 * that a swing starts only on a change. `Swing` replaces both the running tween and its sound, so
 * one arm never has two of its own competing.
 */
#include "game/props/WoolSwivel2.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioRecycle.h"
#include "game/audio/PlayClip.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void WoolSwivel2::Fields(engine::FieldVisitor& f) {
  f("endPoint", endPoint);
  f("mode", mode);
  f("soundMove", soundMove);
  f("statusOn", statusOn);
  f("audioRecycle", audioRecycle);
  f("moveBack", moveBack);
}

void WoolSwivel2::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "endPoint", endPoint);
}

void WoolSwivel2::OnDisable() {
  Extentions::KillTween(tween);
  StopSound();
}

void WoolSwivel2::OnDestroy() {
  Extentions::KillTween(tween);
  StopSound();
}

void WoolSwivel2::OnOff(bool On) {
  // Without `moveBack` an off call leaves `statusOn` true, so later on calls are ignored as well.
  if (On && !statusOn) {
    statusOn = true;
    Swing(endPoint);
  } else if (!On && moveBack && statusOn) {
    statusOn = false;
    Swing({0.0f, 0.0f, 0.0f});
  }
}

void WoolSwivel2::Swing(engine::Vec3 to) {
  Extentions::KillTween(tween);
  tween = engine::Tweens::RotateLocal(transform(), to, kSwingTime, mode);
  StopSound();
  engine::Engine& e = gameObject().engine();
  if (soundMove.empty()) return;
  if (AudioRecycle* p = PlayClip(e, soundMove)) {
    audioRecycle.Reset(p);
    m_sound = p->sound();
  }
}

void WoolSwivel2::StopSound() {
  if (AudioRecycle* p = audioRecycle.Get()) {
    // Stops the player only while it still holds the sound started by this arm; a player that now
    // carries another sound is left alone.
    if (m_sound.valid() && p->sound() == m_sound) p->Stop();
  }
  audioRecycle.Reset();
  m_sound = {};
}

}  // namespace game
