#pragma once
/// Pulses its own object's scale to `target` and back (0.2 s each way, linear) while
/// enabled.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class AutoScaleTween : public engine::Component {
 public:
  engine::Vec3 target{1.1f, 1.1f, 1.0f};
  engine::TweenHandle tween;

  /// Seconds of one way of the pulse.
  static constexpr float kLeg = 0.2f;

  void Fields(engine::FieldVisitor& f) override { f("target", target); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace game
