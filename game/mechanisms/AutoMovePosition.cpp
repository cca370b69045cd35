/*
 * Shifts the world position directly on each physics step, scaled by the step's length, so the
 * drift per second does not depend on the step rate.
 */
#include "game/mechanisms/AutoMovePosition.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void AutoMovePosition::Fields(engine::FieldVisitor& f) {
  f("speed", speed);
  f("Move", Move);
  f("AxistY", AxistY);
}

void AutoMovePosition::CheckFields(std::vector<engine::FieldProblem>& out) const {
  FieldChecks::Finite(out, "speed", speed);
}

void AutoMovePosition::FixedUpdate() {
  if (!Move) return;
  // At `speed` 1 and a step of 0.02 s this is 0.02 units.
  const float step = speed * gameObject().engine().time().fixedDeltaTime;
  const engine::Vec3 axis = AxistY ? engine::Vec3{0.0f, 1.0f, 0.0f} : engine::Vec3{1.0f, 0.0f, 0.0f};
  transform().SetPosition(transform().position() + axis * step);
}

}  // namespace game
