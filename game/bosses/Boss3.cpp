/*
 * Wraps the base boss's life cycle around the walking sound that its attack component controls.
 * The attack is reached by a cast that gives null for another type, and then only the base
 * behaviour remains.
 */
#include "game/bosses/Boss3.h"

#include "game/bosses/Boss3Animation.h"
#include "game/bosses/BossAttack3.h"
#include "game/bosses/BossSound3.h"

namespace game {

Boss3Animation* Boss3::Boss3Anim() const { return dynamic_cast<Boss3Animation*>(BossAnim()); }
BossAttack3* Boss3::GetBossAttack3() const { return dynamic_cast<BossAttack3*>(GetBossAttack()); }
BossSound3* Boss3::bossSound3() const { return dynamic_cast<BossSound3*>(GetBossSound()); }

void Boss3::Update() {
  BossBase::Update();
  // Runs on every update while `Happy`, so `StopWalkSound` has to bear repeated calls.
  if (status == EnemyStatus::Happy)
    if (BossAttack3* a = GetBossAttack3()) a->StopWalkSound();
}

void Boss3::OnDisable() {
  BossBase::OnDisable();
  if (BossAttack3* a = GetBossAttack3()) a->StopWalkSound();
}

void Boss3::CollisionBall(Ball& ball) { ContactBall(ball, true); }

void Boss3::StartBeforRun() {
  if (BossAttack3* a = GetBossAttack3())
    a->StartBeforAttack1();
  else
    BossBase::StartBeforRun();
}

// Recovery takes the same path as the first start.
void Boss3::AfterHit() { StartBeforRun(); }

void Boss3::Die() {
  if (BossAttack3* a = GetBossAttack3()) a->StopWalkSound();
  BossBase::Die();
}

}  // namespace game
