/*
 * Moves a platform at constant speed along one axis and carries its riders. Start derives a signed
 * speed and an axis, and Apply writes their product to the body; a turn marker flips the sign and
 * applies it again. Velocity is written only at those moments, not on each step. Riders are
 * parented on contact and released when contact ends.
 */
#include "game/mechanisms/GroundMoveCS.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/FieldChecks.h"
#include "game/mechanisms/ReleaseToLevel.h"

namespace game {

void GroundMoveCS::Fields(engine::FieldVisitor& f) {
  f("rg", rg);
  f("speed", speed);
  f("axisX", axisX);
  f("rightAndUp", rightAndUp);
}

void GroundMoveCS::CheckFields(std::vector<engine::FieldProblem>& out) const {
  // Zero and negative speeds pass; a negative one reverses what rightAndUp selects.
  FieldChecks::Finite(out, "speed", speed);
}

void GroundMoveCS::Awake() {
  if (!rg) rg = GetComponent<engine::Rigidbody2D>();
}

void GroundMoveCS::Start() {
  // With speed 3, rightAndUp false and axisX false, the velocity becomes (0, -3).
  curSpeed = speed * (rightAndUp ? 1.0f : -1.0f);
  curDirection = axisX ? engine::Vec2{1.0f, 0.0f} : engine::Vec2{0.0f, 1.0f};
  Apply();
}

void GroundMoveCS::Apply() {
  if (engine::Rigidbody2D* body = rg.Get()) body->SetVelocity(curDirection * curSpeed);
}

void GroundMoveCS::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag(kTurnTag)) return;
  curSpeed = -curSpeed;
  Apply();
}

void GroundMoveCS::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (other == nullptr || !other->CompareTag(kRiderTag)) return;
  if (other->transform().parent() != &transform()) other->transform().SetParent(&transform(), true);
}

void GroundMoveCS::OnCollisionExit2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (other == nullptr || !other->CompareTag(kRiderTag)) return;
  // Only its own rider: one that moved on to another carrier stays there.
  if (other->transform().parent() == &transform()) ReleaseToLevel(other->transform(), gameObject(), false);
}

}  // namespace game
