#pragma once
/// A constant push: every physics step while `Add`, the body gets `direction` as an
/// impulse (a balloon that pulls up on its string, a block the wind drives).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class AddForceAuto : public engine::Component {
 public:
  bool Add = true;
  /// Impulse per physics step, N*s.
  engine::Vec2 direction{};
  /// The body pushed, fetched when the object is made.
  engine::Ref<engine::Rigidbody2D> rig2D;

  void Fields(engine::FieldVisitor& f) override {
    f("Add", Add);
    f("direction", direction);
  }
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override { rig2D = GetComponent<engine::Rigidbody2D>(); }
  void FixedUpdate() override;
};

}  // namespace game
