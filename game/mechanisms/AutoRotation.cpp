#include "game/mechanisms/AutoRotation.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void AutoRotation::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Finite(problems, "angle", angle);
}

void AutoRotation::FixedUpdate() {
  if (!CanRotate) return;
  engine::Transform& t = transform();
  engine::Vec3 e = t.localEulerAngles();
  e.z += angle * gameObject().engine().time().fixedDeltaTime;
  // Kept within a turn so a long level does not lose float precision.
  if (e.z > 360.0f) e.z -= 360.0f;
  if (e.z < -360.0f) e.z += 360.0f;
  t.SetLocalEulerAngles(e);
}

}  // namespace game
