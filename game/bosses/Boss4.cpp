/*
 * Starts, stops and resumes the attack's cycle as the boss's state changes. Each stop comes before
 * the base reaction in `OnHit`, `Die` and `Update`, so no step of the cycle runs on into it.
 */
#include "game/bosses/Boss4.h"

#include "engine/core/GameObject.h"
#include "game/bosses/BossAttack4.h"

namespace game {

BossAttack4* Boss4::Attack4() const { return dynamic_cast<BossAttack4*>(GetBossAttack()); }

void Boss4::Start() {
  BossBase::Start();
  if (BossAttack* a = GetBossAttack()) a->Attack();
}

void Boss4::Update() {
  if (status == EnemyStatus::Happy)
    if (BossAttack4* a = Attack4(); a && a->Running()) a->StopCycle();
  BossBase::Update();
}

void Boss4::OnDisable() {
  EnemyBase::OnDisable();
  if (BossAttack4* a = Attack4()) a->StopCycle();
}

void Boss4::OnHit() {
  // A stomp counts only in `Block` with hearts left; otherwise the cycle is not interrupted.
  if (curHeart <= 0 || status != EnemyStatus::Block) return;
  if (BossAttack4* a = Attack4()) a->StopCycle();
  BossBase::OnHit();
}

// Leaves `Block` before resuming, so a further stomp is ignored.
void Boss4::AfterHit() {
  status = EnemyStatus::Attack;
  BossAttack4* a = Attack4();
  if (a == nullptr) return;
  // The stun was the step it was hit in: on with the rise.
  if (a->step() == BossAttack4::Step::Stunned)
    a->Resume(BossAttack4::Step::Rise);
  else
    a->Resume();
}

void Boss4::Die() {
  if (BossAttack4* a = Attack4()) a->StopCycle();
  BossBase::Die();
}

}  // namespace game
