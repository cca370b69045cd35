#include "game/mechanisms/MakeBallParent.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"
#include "game/mechanisms/ReleaseToLevel.h"

namespace game {

void MakeBallParent::CollisionBall(Ball& ball) {
  engine::Transform& t = ball.transform();
  if (t.parent() != &transform()) t.SetParent(&transform(), true);
  const engine::Vec3 p = t.localPosition();
  t.SetLocalPosition({p.x, p.y, 0.0f});
}

void MakeBallParent::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (collision.collider == nullptr) return;
  Ball* ball = BallCollider::FindOn<Ball>(*collision.collider);
  // Only the ball it carries: one that has moved on to another carrier stays there.
  if (ball == nullptr || ball->transform().parent() != &transform()) return;
  ReleaseToLevel(ball->transform(), gameObject(), true);
}

}  // namespace game
