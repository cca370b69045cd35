/*
 * Hurts the ball both through its collision call and on each continuing contact, and lets a switch
 * free the body.
 */
#include "game/mechanisms/Spear.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"

namespace game {

void Spear::Awake() {
  if (!rigi2D) rigi2D = GetComponent<engine::Rigidbody2D>();
}

void Spear::CollisionBall(Ball& ball) { ball.GetAttack(1, true); }

void Spear::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (collision.collider == nullptr) return;
  if (Ball* ball = BallCollider::FindOn<Ball>(*collision.collider)) ball->GetAttack(1, true);
}

void Spear::OnOff(bool) {
  // Only ever set to Dynamic, so a repeated call leaves the type as it is.
  if (engine::Rigidbody2D* rb = rigi2D.Get()) rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

}  // namespace game
