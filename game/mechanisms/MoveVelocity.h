#pragma once
/// A switchable drive at constant velocity: while `Move` is set, every physics step sets
/// the body's velocity to `curDirection` × `speed`. Forward drives along `direction`, back
/// against it; stop clears the velocity. Cars and the cycling elevator use it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class MoveVelocity : public engine::Component {
 public:
  /// The forward direction (not normalised: its length scales the speed).
  engine::Vec2 direction{1.0f, 0.0f};
  /// World units per second along `direction`.
  float speed = 1.0f;
  /// The body driven (this object's when unset).
  engine::Ref<engine::Rigidbody2D> rigi2D;
  /// Driving.
  bool Move = false;
  /// `direction` or its opposite.
  engine::Vec2 curDirection{};

  engine::Rigidbody2D* Rigi2D() const { return rigi2D.Get(); }

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void MoveForward();
  void MoveBack();
  void Stop();

 private:
  bool m_steered = false;
};

}  // namespace game
