#pragma once
/// One of Boss 5's falling bullets: it falls under its own body's physics from where the
/// strike put it; the ball it touches is hurt once, and any contact puts the bullet away
/// (hidden for its pool, at the next physics step, once every hook of the contact has been
/// heard).

#include "engine/core/Component.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class Boss5Bullet : public engine::Component, public ICollisionBall {
 public:
  void OnEnable() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void CollisionBall(Ball& ball) override;

  /// It touched something and goes away at the next step.
  bool IsSpent() const { return m_spent; }

 private:
  bool m_spent = false;
  bool m_hurt = false;
};

}  // namespace game
