#pragma once
/// A saw that stands still: touching it costs a heart, and so does every physics step the
/// ball keeps touching it; the ball's protection after a hit (2 s) is what spaces the hits.

#include "engine/core/Component.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class SawCS : public engine::Component, public ICollisionBall {
 public:
  void CollisionBall(Ball& ball) override;
  /// A continuing contact with the ball (its object tagged "Player") hits it again.
  void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

}  // namespace game
