/*
 * Turns a push direction into a velocity of fixed size on the object's own body.
 */
#include "game/mechanisms/MoveBackConner.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void MoveBackConner::Fields(engine::FieldVisitor& f) { f("percent", percent); }

void MoveBackConner::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "percent", percent);
}

void MoveBackConner::Awake() { rigi2D = GetComponent<engine::Rigidbody2D>(); }

void MoveBackConner::MoveBack(engine::Vec2 vectorBack) {
  engine::Rigidbody2D* rb = rigi2D.Get();
  // A zero vector has no direction to normalise, so the velocity stays as it was.
  if (rb == nullptr || vectorBack.LengthSquared() == 0.0f) return;
  // The push's length does not matter: (3, 4) with percent 0.5 gives (0.3, 0.4).
  rb->SetVelocity(vectorBack.Normalized() * percent);
}

}  // namespace game
