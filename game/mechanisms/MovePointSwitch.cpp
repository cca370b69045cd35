/*
 * Slides a platform in its parent's space and keeps one move sound going with it. OnOff halts the
 * running slide, picks a goal from status and MoveBack, and passes it to Slide, then restarts the
 * sound. status records where the platform was last sent, so it changes before arrival. The sound
 * is held either by a pooled player or by a bare handle, and PlayMoveSound has to handle both.
 */
#include "game/mechanisms/MovePointSwitch.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/level/LevelRoot.h"
#include "engine/tween/Tweens.h"
#include "game/audio/PlayClip.h"
#include "game/audio/SoundManager.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void MovePointSwitch::Fields(engine::FieldVisitor& f) {
  f("endPoint", endPoint);
  f("ob", ob);
  f("speed", speed);
  f("MoveBack", MoveBack);
  f("soundMove", soundMove);
  f("status", status);
}

void MovePointSwitch::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Positive(out, "speed", speed);
}

void MovePointSwitch::Start() { status = false; }

void MovePointSwitch::OnDisable() { Extentions::KillTween(tween); }
void MovePointSwitch::OnDestroy() { Extentions::KillTween(tween); }

engine::Vec2 MovePointSwitch::EndLocal() const {
  const engine::Transform* t = ob.Get();
  const engine::Transform* end = endPoint.Get();
  if (t == nullptr || end == nullptr) return {};
  const engine::Vec2 world = end->position().xy();
  // Slide works in local coordinates, so the world point is converted: under an unrotated,
  // unscaled parent at (10, 0), an end at (14, 3) becomes (4, 3).
  return t->parent() ? t->parent()->InverseTransformPoint(world) : world;
}

void MovePointSwitch::OnOff(bool On) {
  Extentions::KillTween(tween);  // it halts where it is
  if (ob.Get() == nullptr) return;
  if (On && !status) {
    // Checked before status changes, so a platform without an end point still counts as home.
    if (endPoint.Get() == nullptr) return;
    status = true;
    Slide(EndLocal());
  } else if (MoveBack && status) {
    status = false;
    Slide({0.0f, 0.0f});
  } else {
    // No new move starts here, so no sound is played either.
    return;
  }
  PlayMoveSound();
}

void MovePointSwitch::Slide(engine::Vec2 to) {
  engine::Transform& t = *ob.Get();
  const engine::Vec3 from = t.localPosition();
  // The time is worked out from the present position, since a halted slide may leave the platform
  // midway.
  const float time = Extentions::GetTimeBySpeed(from.xy(), to, speed);
  tween = engine::Tweens::MoveLocal(t, {to.x, to.y, from.z}, time)
              .SetEase(engine::Ease::Linear)
              .SetLink(t.gameObject());
}

void MovePointSwitch::PlayMoveSound() {
  engine::Engine& e = gameObject().engine();
  AudioRecycle* player = audioRecycle.Get();
  if (player != nullptr) {
    // The pool may have handed the player on since: stop it only while it plays our sound.
    if (m_sound.valid() && player->sound() == m_sound) player->Stop();
  } else if (m_sound.valid()) {
    if (auto* audio = e.GetSystem<engine::AudioSystem>()) audio->Stop(m_sound);
  }
  // Both are cleared before anything new starts, so a missing clip leaves no old sound to be
  // stopped next time.
  audioRecycle.Reset();
  m_sound = {};
  if (soundMove.empty()) return;
  // With a sound manager the clip goes through a pooled player; otherwise the audio system plays
  // it directly and the sound is tied to this object.
  if (SoundManager::Existing() != nullptr) {
    if (AudioRecycle* p = PlayClip(e, soundMove)) {
      audioRecycle.Reset(p);
      m_sound = p->sound();
    }
  } else if (auto* audio = e.GetSystem<engine::AudioSystem>()) {
    m_sound = audio->HandleOf(audio->PlayOneShot(soundMove));
    engine::LevelRoot::TieSound(e, m_sound, &gameObject());
  }
}

}  // namespace game
