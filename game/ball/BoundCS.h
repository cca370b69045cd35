#pragma once
/// An out-of-bounds trigger zone: the ball that enters it is blocked, shown hit, and 2 s
/// later (real time) loses a heart and is sent back to the last checkpoint by the level
/// controller. A ball riding a carrying platform is left alone.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class BoundCS : public engine::Component, public ITriggerBall {
 public:
  /// Delay from the fall to the heart loss and the revive, real seconds.
  static constexpr float kReviveDelaySeconds = 2.0f;
  /// The pending delayed call.
  engine::TweenHandle tween;

  void TriggerBall(Ball& ball) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnDisable() override;

 private:
  void Block(Ball& ball);
};

}  // namespace game
