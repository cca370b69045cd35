/*
 * Marks the boss as attacking in one call and stuns it in another; when the stun ends, a Boss2
 * walks on and another kind of boss returns to normal.
 */
#include "game/bosses/BossAttack2.h"

#include "game/bosses/Boss2.h"

namespace game {

void BossAttack2::BeforAttack() {
  if (BossBase* b = boss.Get()) b->status = EnemyBase::EnemyStatus::Attack;
}

void BossAttack2::Attack(std::function<void()>) {
  BossBase* b = boss.Get();
  if (b == nullptr) return;
  engine::Ref<BossBase> self = b;
  b->EnterBlock([self] {
    if (auto* hopper = dynamic_cast<Boss2*>(self.Get()))
      hopper->WalkOn();
    else if (BossBase* other = self.Get())
      other->EnterNormal();
  });
}

}  // namespace game
