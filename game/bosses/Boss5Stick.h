#pragma once
/// One of Boss 5's spikes: `Move` thrusts it `kRise` up from where the strike put it in
/// `kUpSeconds`, draws it back in `kDownSeconds`, then hides it for its pool. The ball it
/// touches is hurt; the spike stays.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class Boss5Stick : public engine::Component, public ICollisionBall {
 public:
  static constexpr float kRise = 2.0f;
  static constexpr float kUpSeconds = 0.2f;
  static constexpr float kDownSeconds = 1.0f;

  engine::Vec2 posRoot{};
  engine::Vec2 posTarget{};
  engine::TweenHandle tween;

  void OnDisable() override;
  void OnDestroy() override;
  void CollisionBall(Ball& ball) override;

  /// One thrust from where it stands.
  void Move();
};

}  // namespace game
