/*
 * Applies the push once per physics step, unscaled by its length, so more steps per second push
 * harder.
 */
#include "game/mechanisms/AddForceAuto.h"

#include "game/mechanisms/FieldChecks.h"

namespace game {

void AddForceAuto::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Finite(problems, "direction", direction);
}

void AddForceAuto::FixedUpdate() {
  if (!Add) return;
  if (engine::Rigidbody2D* rb = rig2D.Get()) rb->AddForce(direction, engine::ForceMode2D::Impulse);
}

}  // namespace game
