#include "game/mechanisms/SawCS.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/platform/Log.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"

namespace game {

void SawCS::CollisionBall(Ball& ball) {
  engine::Log::Info("Get dame enter");
  ball.GetAttack(1, true);
}

void SawCS::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (collision.collider == nullptr || !collision.collider->gameObject().CompareTag("Player")) return;
  Ball* ball = BallCollider::FindOn<Ball>(*collision.collider);
  if (ball == nullptr) return;
  // Logged only when the hit counts: a protected ball rests here for a hundred steps.
  if (ball->status == Ball::BallStatus::Active || ball->status == Ball::BallStatus::Block)
    engine::Log::Info("Get dame Stay");
  ball->GetAttack(1, true);
}

}  // namespace game
