/*
 * Steers a body by rewriting its velocity, mostly one axis at a time so that the other keeps its
 * motion. The switch only sets a flag, and FixedUpdate turns that flag into one Move per physics
 * step. Move keeps its smoothing state in velocityResult between calls. Without a body the
 * movement methods do nothing.
 */
#include "game/mechanisms/MoveBase.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void MoveBase::Fields(engine::FieldVisitor& f) {
  f("maxSpeed", maxSpeed);
  f("maxForce", maxForce);
}

void MoveBase::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "maxSpeed", maxSpeed);
  FieldChecks::Finite(out, "maxForce", maxForce);
}

void MoveBase::Awake() { rigi2d = GetComponent<engine::Rigidbody2D>(); }

engine::Vec2 MoveBase::CurVelocity() const {
  const engine::Rigidbody2D* rb = rigi2d.Get();
  return rb ? rb->velocity() : engine::Vec2{};
}

void MoveBase::FixedUpdate() {
  if (m_driving) Move(1.0f);
}

// Each call eases by one fixed step only, so it has to be repeated every physics step to reach the
// speed. A negative percent heads left.
void MoveBase::Move(float percent) {
  engine::Rigidbody2D* rb = rigi2d.Get();
  if (rb == nullptr) return;
  const engine::Vec2 v = rb->velocity();
  const float dt = gameObject().engine().time().fixedDeltaTime;
  // The target's y is the current y, so gravity and jumps are not smoothed away.
  rb->SetVelocity(engine::SmoothDamp(v, {maxSpeed * percent, v.y}, velocityResult, kSmoothTime,
                                     std::numeric_limits<float>::infinity(), dt));
}

void MoveBase::Jump(float percent) {
  engine::Rigidbody2D* rb = rigi2d.Get();
  if (rb == nullptr) return;
  // Clearing the vertical speed first gives the same jump whether the body was rising or falling.
  rb->SetVelocity({rb->velocity().x, 0.0f});
  rb->AddForce({0.0f, maxForce * percent}, engine::ForceMode2D::Force);
}

void MoveBase::MoveBack() {
  engine::Log::Info("Move Back");
  engine::Rigidbody2D* rb = rigi2d.Get();
  if (rb == nullptr) return;
  const engine::Vec2 v = rb->velocity();
  // Reverses at full speed without easing: with maxSpeed 2, x 0.5 becomes -2, while 0 or less
  // becomes 2.
  rb->SetVelocity({v.x > 0.0f ? -maxSpeed : maxSpeed, v.y});
}

void MoveBase::Stop() {
  engine::Rigidbody2D* rb = rigi2d.Get();
  if (rb == nullptr) return;
  rb->SetVelocity({0.0f, rb->velocity().y});
}

void MoveBase::MoveTarget(engine::Vec2 position) {
  // Only x counts: a dx of 1.5 moves right, -1.5 moves left, and exactly 1 stops.
  const float dx = position.x - transform().position().x;
  if (dx > kTargetReach)
    Move(1.0f);
  else if (dx < -kTargetReach)
    Move(-1.0f);
  else
    Stop();
}

void MoveBase::OnOff(bool On) {
  m_driving = On;
  // FixedUpdate merely ceases to drive, so the remaining horizontal speed has to be removed here.
  if (!On) Stop();
}

}  // namespace game
