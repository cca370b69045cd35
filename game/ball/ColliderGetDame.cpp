/*
 * Passes `dame` to the ball from either hook, each behind its own flag, off by default.
 */
#include "game/ball/ColliderGetDame.h"

#include "game/ball/Ball.h"

namespace game {

void ColliderGetDame::CollisionBall(Ball& ball) {
  if (OnCollider) ball.GetAttack(dame, true);
}

void ColliderGetDame::TriggerBall(Ball& ball) {
  if (OnTrigger) ball.GetAttack(dame, true);
}

}  // namespace game
