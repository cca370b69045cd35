#pragma once
/// A smoothed mover on its own body: `Move(percent)` eases the horizontal velocity towards
/// `maxSpeed` × `percent` (about a quarter of a second to get there), `Jump` pushes it up,
/// `MoveTarget` heads for a point. As a switch target, on drives it forward every physics
/// step and off stops it.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/mechanisms/IOnOffSwitch.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class MoveBase : public engine::Component, public IOnOffSwitch {
 public:
  /// Smoothing time of `Move`, seconds.
  static constexpr float kSmoothTime = 0.25f;
  /// Within this horizontal distance `MoveTarget` stops, world units.
  static constexpr float kTargetReach = 1.0f;

  /// Horizontal speed at `percent` 1, world units per second.
  float maxSpeed = 2.0f;
  /// Upward force of `Jump` at `percent` 1, newtons.
  float maxForce = 10.0f;
  /// The body, fetched when made.
  engine::Ref<engine::Rigidbody2D> rigi2d;
  /// The smoothing's state (units per second per second of the velocity), from zero.
  engine::Vec2 velocityResult{};

  engine::Rigidbody2D* Rigi2d() const { return rigi2d.Get(); }
  engine::Vec2 CurVelocity() const;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& out) const override;
  void Awake() override;
  void FixedUpdate() override;

  void Move(float percent);
  void Jump(float percent);
  void MoveBack();
  void Stop();
  void MoveTarget(engine::Vec2 position);
  void OnOff(bool On) override;

 private:
  bool m_driving = false;
};

}  // namespace game
