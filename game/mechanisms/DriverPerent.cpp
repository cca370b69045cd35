/*
 * Moves a vessel each physics step while a ball in contact is being steered. Collision callbacks
 * gather the state: they count ball contacts, remember the ball and note bounds, and trigger
 * callbacks note bounds too. FixedUpdate only reads that state through IsActivePerent, then
 * parents the ball to the vessel before shifting it, so the same step carries the ball.
 */
#include "game/mechanisms/DriverPerent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"
#include "game/ball/BallMove.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void DriverPerent::Fields(engine::FieldVisitor& f) {
  f("perent", perent);
  f("direction", direction);
}

void DriverPerent::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "direction", direction);
}

void DriverPerent::Awake() {
  if (!perent) perent = &transform();
}

bool DriverPerent::IsActivePerent() const {
  if (!isMoving || isGround) return false;
  const Ball* ball = m_ball.Get();
  const BallMove* move = ball ? ball->GetBallMove() : nullptr;
  return move != nullptr && move->IsMoving;
}

void DriverPerent::FixedUpdate() {
  engine::Transform* vessel = perent.Get();
  if (vessel == nullptr || !IsActivePerent()) return;
  // IsActivePerent returned true, so m_ball resolved to a ball and needs no second null test.
  engine::Transform& rider = m_ball->transform();
  // A vessel that itself hangs under the ball is not made its parent, since that would close a
  // loop in the hierarchy.
  if (rider.parent() != vessel && !vessel->IsChildOf(rider)) rider.SetParent(vessel, true);
  const float dt = gameObject().engine().time().fixedDeltaTime;
  vessel->SetPosition(vessel->position() + engine::Vec3{direction.x, direction.y, 0.0f} * dt);
}

void DriverPerent::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(kStopTag)) isGround = true;
}

void DriverPerent::OnTriggerExit2D(engine::Collider2D& other) {
  if (other.gameObject().CompareTag(kStopTag)) isGround = false;
}

void DriverPerent::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject != nullptr && collision.gameObject->CompareTag(kStopTag)) isGround = true;
  if (collision.collider == nullptr) return;
  if (Ball* ball = BallCollider::FindOn<Ball>(*collision.collider)) {
    ++m_ballContacts;
    isMoving = true;
    m_ball.Reset(ball);
  }
}

void DriverPerent::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (collision.gameObject != nullptr && collision.gameObject->CompareTag(kStopTag)) isGround = false;
  if (collision.collider == nullptr) return;
  // The ball may touch the floor and a side at once: it has left when the last one ends.
  if (BallCollider::FindOn<Ball>(*collision.collider) == nullptr) return;
  // With floor and side touched the count is 2: one exit leaves 1 and the vessel stays drivable,
  // the next gives 0. Clamping at 0 absorbs an unmatched exit.
  m_ballContacts = m_ballContacts > 0 ? m_ballContacts - 1 : 0;
  isMoving = m_ballContacts > 0;
}

}  // namespace game
