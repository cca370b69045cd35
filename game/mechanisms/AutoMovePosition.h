#pragma once
/// A constant drift: while `Move` is set, every physics step moves the object `speed` world
/// units per second along x (or y with `AxistY`). A kinematic body on it follows the move.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace game {

class AutoMovePosition : public engine::Component {
 public:
  /// World units per second (negative: towards -x or -y).
  float speed = 1.0f;
  bool Move = true;
  /// Vertical, else horizontal.
  bool AxistY = false;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void FixedUpdate() override;
};

}  // namespace game
