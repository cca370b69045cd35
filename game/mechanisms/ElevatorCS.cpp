/*
 * Carries the object between two points with one tween at a time. OnOff kills the running tween,
 * then picks a destination, and Travel starts a new one from wherever the object stands, so a
 * switch flipped midway reverses without a jump. Start records the point that a return trip goes
 * to.
 */
#include "game/mechanisms/ElevatorCS.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

namespace {
// Closer than this the elevator is there already: no move, no sound.
constexpr float kArrivedDistance = 1e-4f;  // world units
}  // namespace

void ElevatorCS::Fields(engine::FieldVisitor& f) {
  f("endPoint", endPoint);
  f("speed", speed);
  f("CanBack", CanBack);
  f("audioSource", audioSource);
  f("status", status);
}

void ElevatorCS::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Positive(out, "speed", speed);
}

void ElevatorCS::Start() {
  status = false;
  pointStart = transform().position();
  if (const engine::Transform* end = endPoint.Get()) pointTarget = end->position();
  StopSound();
}

void ElevatorCS::OnDisable() { Extentions::KillTween(tween); }
void ElevatorCS::OnDestroy() { Extentions::KillTween(tween); }

void ElevatorCS::StopSound() {
  if (engine::AudioSource* src = audioSource.Get()) src->Stop();
}

void ElevatorCS::OnOff(bool On) {
  Extentions::KillTween(tween);
  if (On) {
    status = true;
    // The end point is read at each switch on, so one that has moved since is followed only from
    // the next switch on.
    if (const engine::Transform* end = endPoint.Get()) Travel(end->position());
    return;
  }
  // The tween is already killed, so leaving here without Travel is what halts the elevator in
  // place.
  if (!CanBack || !status) {
    status = false;
    StopSound();
    return;
  }
  Travel(pointStart);
}

void ElevatorCS::Travel(engine::Vec3 to) {
  pointTarget = to;
  const engine::Vec3 from = transform().position();
  // Only x and y count, matching the move below, which keeps the object's own z.
  if ((to.xy() - from.xy()).Length() <= kArrivedDistance) {
    StopSound();
    return;
  }
  // The sound belongs to a move that starts; one already running plays on.
  if (engine::AudioSource* src = audioSource.Get(); src && SoundManager::OnSound() && !src->isPlaying())
    src->Play();
  const float time = Extentions::GetTimeBySpeed(from.xy(), to.xy(), speed);
  tween = engine::Tweens::Move(transform(), {to.x, to.y, from.z}, time)
              .SetEase(engine::Ease::Linear)
              .SetLink(gameObject())
              .OnComplete([this] { StopSound(); });
}

}  // namespace game
