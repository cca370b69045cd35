#include "game/bosses/Boss5Bullet.h"

#include "engine/core/GameObject.h"
#include "game/ball/Ball.h"

namespace game {

void Boss5Bullet::OnEnable() {
  // Shown again by the next strike: a fresh bullet.
  m_spent = false;
  m_hurt = false;
}

void Boss5Bullet::FixedUpdate() {
  if (m_spent) gameObject().SetActive(false);
}

void Boss5Bullet::OnCollisionEnter2D(const engine::Collision2D&) { m_spent = true; }

void Boss5Bullet::CollisionBall(Ball& ball) {
  // The ball's hook and the bullet's own both report the contact, in either order.
  if (m_hurt || m_spent) {
    m_spent = true;
    if (m_hurt) return;
  }
  m_hurt = true;
  m_spent = true;
  ball.GetAttack(1, true);
}

}  // namespace game
