/*
 * Translates the owner's status into horizontal velocity and keeps the signed walking direction in
 * curSpeed. Chasing writes curSpeed too, so a patrol resumed after a chase continues the way the
 * chase was heading. FixedUpdate does nothing until an owner is set.
 */
#include "game/enemies/EnemyMove.h"

#include "game/ball/Ball.h"
#include "game/enemies/EnemyBase.h"

namespace game {

void EnemyMove::Fields(engine::FieldVisitor& f) {
  f("speed", speed);
  f("rg2D", rg2D);
  f("maxForce", maxForce);
}

void EnemyMove::Awake() {
  if (!rg2D) rg2D.Reset(GetComponent<engine::Rigidbody2D>());
}

void EnemyMove::SetHorizontal(float vx) {
  // Carries the current vertical velocity over, since writing zero there would cancel falls and
  // jumps on every step.
  if (engine::Rigidbody2D* rb = rg2D.Get()) rb->SetVelocity({vx, rb->velocity().y});
}

void EnemyMove::FixedUpdate() {
  const EnemyBase* owner = enemy.Get();
  if (owner == nullptr) return;
  switch (owner->status) {
    case EnemyBase::EnemyStatus::Normal:
      SetHorizontal(curSpeed);
      break;
    case EnemyBase::EnemyStatus::TargetPlayer:
      // The ball may be gone for a step (a level being rebuilt): no target, no steering.
      if (const Ball* ball = owner->player()) MoveTarget(ball->transform().position().xy());
      break;
    default:
      break;
  }
}

void EnemyMove::MoveTarget(engine::Vec2 position) {
  const float dx = position.x - transform().position().x;
  // With speed 3, a ball 2.5 units to the left gives dx = -2.5 and curSpeed = -3; at exactly 1
  // unit neither branch runs.
  if (dx > kChaseDeadZone) {
    curSpeed = speed;
    SetHorizontal(speed);
  } else if (dx < -kChaseDeadZone) {
    curSpeed = -speed;
    SetHorizontal(-speed);
  }
}

void EnemyMove::MoveBack() {
  if (engine::Rigidbody2D* rb = rg2D.Get()) {
    rb->SetVelocity({});
    rb->SetAngularVelocity(0.0f);
  }
  curSpeed = -curSpeed;
}

void EnemyMove::Jump() { Jump({0.0f, 1.0f}, 1.0f); }
void EnemyMove::Jump(float percent) { Jump({0.0f, 1.0f}, percent); }

void EnemyMove::Jump(engine::Vec2 direct, float percent) {
  if (engine::Rigidbody2D* rb = rg2D.Get()) rb->AddForce(direct * (maxForce * percent));
}

void EnemyMove::SetSpeed(float s) { speed = curSpeed = s; }

Direct EnemyMove::directMove() const {
  if (curSpeed > 0.0f) return Direct::Right;
  if (curSpeed < 0.0f) return Direct::Left;
  return Direct::None;
}

}  // namespace game
