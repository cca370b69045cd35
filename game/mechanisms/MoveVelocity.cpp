/*
 * Holds a body at a constant velocity by setting it again each physics step while Move is true.
 */
#include "game/mechanisms/MoveVelocity.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void MoveVelocity::Fields(engine::FieldVisitor& f) {
  f("direction", direction);
  f("speed", speed);
  f("rigi2D", rigi2D);
  f("Move", Move);
}

void MoveVelocity::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "direction", direction);
  FieldChecks::Finite(out, "speed", speed);
}

void MoveVelocity::Awake() {
  if (!rigi2D) rigi2D = GetComponent<engine::Rigidbody2D>();
}

void MoveVelocity::Start() {
  if (!m_steered) curDirection = direction;  // a drive asked for before the first frame stands
}

void MoveVelocity::FixedUpdate() {
  if (!Move) return;
  // Both axes are overwritten, so gravity cannot build up. direction is not normalised: (3, 4) at
  // speed 2 gives (6, 8), a real speed of 10.
  if (engine::Rigidbody2D* rb = rigi2D.Get()) rb->SetVelocity(curDirection * speed);
}

void MoveVelocity::MoveForward() {
  // Keeps Start from replacing this choice if the call comes before it.
  m_steered = true;
  Move = true;
  curDirection = direction;
}

void MoveVelocity::MoveBack() {
  m_steered = true;
  Move = true;
  curDirection = direction * -1.0f;
}

void MoveVelocity::Stop() {
  Move = false;
  // FixedUpdate no longer touches the body once Move is false, so the last velocity has to be
  // cleared here.
  if (engine::Rigidbody2D* rb = rigi2D.Get()) rb->SetVelocity({0.0f, 0.0f});
}

}  // namespace game
