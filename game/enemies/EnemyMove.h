#pragma once
/// Drives an enemy's body every physics step by its owner's status: `Normal` walks at
/// `curSpeed`; `TargetPlayer` runs at full `speed` towards the ball, except within
/// `kChaseDeadZone` of it horizontally, where nothing is set and the body keeps what physics
/// gives it; any other status leaves the body alone. Only the horizontal velocity is set,
/// so gravity and landings stay physics'.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/Extentions.h"

namespace game {

class EnemyBase;

class EnemyMove : public engine::Component {
 public:
  /// Horizontal distance to the ball within which a chase stops steering, world units.
  static constexpr float kChaseDeadZone = 1.0f;

  /// Walking and chasing speed, world units per second.
  float speed = 0.0f;
  /// The body driven (the component's own when unset).
  engine::Ref<engine::Rigidbody2D> rg2D;
  /// A jump's force at 100 %, newtons, over one physics step.
  float maxForce = 0.0f;
  /// Signed horizontal speed, positive to the right.
  float curSpeed = 0.0f;
  /// The owner; set by the owner when it is created.
  engine::Ref<EnemyBase> enemy;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void FixedUpdate() override;

  /// Stops the body (velocity and spin) and reverses `curSpeed`.
  void MoveBack();
  /// Steers towards `position` (a chase step).
  void MoveTarget(engine::Vec2 position);
  /// Straight up at 100 %.
  void Jump();
  void Jump(float percent);
  /// Adds the force `direct` × `maxForce` × `percent` to the body.
  void Jump(engine::Vec2 direct, float percent);
  /// `speed` = `curSpeed` = s.
  void SetSpeed(float s);

  float CurVelocity() const { return curSpeed; }
  engine::Rigidbody2D* Rg2D() const { return rg2D.Get(); }
  /// `Right` when `curSpeed` > 0, `Left` when < 0, else `None`.
  Direct directMove() const;

 private:
  void SetHorizontal(float vx);
};

}  // namespace game
