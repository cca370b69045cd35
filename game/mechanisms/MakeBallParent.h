#pragma once
/// A platform that carries the ball as its child while they touch, so the ball rides it
/// exactly wherever it goes. When the contact ends (or the ball jumps off) the ball goes
/// back under the level's root with unit scale and z 0. The ball's jump and the
/// out-of-bounds zone know a ball on such a platform by its parent.
#include "engine/core/Component.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class MakeBallParent : public engine::Component, public IMakeBallParent, public ICollisionBall {
 public:
  /// The ball touched the platform or jumped off it: it becomes the platform's child.
  void CollisionBall(Ball& ball) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;
};

}  // namespace game
