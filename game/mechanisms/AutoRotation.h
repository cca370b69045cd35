#pragma once
/// A constant turn: every physics step while `CanRotate`, the object turns `angle` degrees
/// per second about the axis into the screen (counter-clockwise for a positive angle). A
/// kinematic body on the object follows the turn, so what it carries turns with it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class AutoRotation : public engine::Component {
 public:
  /// Degrees per second.
  float angle = 90.0f;
  bool CanRotate = true;

  void Fields(engine::FieldVisitor& f) override {
    f("angle", angle);
    f("CanRotate", CanRotate);
  }
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void FixedUpdate() override;
};

}  // namespace game
