#pragma once
/// On an object with a trigger collider (around a boss): remembers the velocity of `rigi2D`
/// at the moment anything enters the trigger, so the boss can tell how hard it landed after
/// the collision itself has stopped it. The value holds until `kHoldSeconds` (game time)
/// after the last entry, then reads zero.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"

namespace game {

class TrigerMeasureBefor : public engine::Component {
 public:
  /// How long a measured velocity is kept after the last entry, seconds.
  static constexpr float kHoldSeconds = 0.5f;

  /// The body whose velocity is measured.
  engine::Ref<engine::Rigidbody2D> rigi2D;
  /// The measured velocity, m/s; zero when nothing entered for `kHoldSeconds`.
  engine::Vec2 Velocity{};
  /// The pending reset.
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override { f("rigi2D", rigi2D); }
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Takes the body's velocity now and restarts the reset (what an entry does).
  void Measure();
};

}  // namespace game
