#pragma once
/// A crate that slows down in water: when a collider tagged "Water" enters its trigger, its
/// body's linear drag becomes `drag`. Leaving the water keeps the drag.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"

namespace game {

class BoxWater : public engine::Component {
 public:
  /// Linear drag in water, 1/s.
  float drag = 3.0f;
  /// Its body (this object's, fetched when made).
  engine::Ref<engine::Rigidbody2D> rg2d;

  void Fields(engine::FieldVisitor& f) override {
    f("drag", drag);
    f("rg2d", rg2d);
  }
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
