#pragma once
/// A spear shaft that slides to and fro: every physics step it moves at `dir`; when its
/// trigger meets something tagged "Ground" (a wall, or a `SpearStop` marker) it stops,
/// waits `delay` seconds of game time and runs back the other way at the same speed. The
/// damage comes from a `Spear` on the same body.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace game {

class SpearCS : public engine::Component {
 public:
  /// Velocity while moving, world units per second (turned round at each stop).
  engine::Vec2 dir{2.0f, 0.0f};
  /// The shaft's kinematic body (this object's when unset).
  engine::Ref<engine::Rigidbody2D> rig;
  /// Seconds it waits at each stop, 0 or more.
  float delay = 1.0f;
  bool move = true;
  /// The pending turn after a stop.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
