#include "game/bosses/Boss2.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossAnimBase.h"
#include "game/bosses/BossAttack.h"
#include "game/bosses/BossSound.h"
#include "game/frame/EventDispatcher.h"

namespace game {

void Boss2::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (TurnAtBound(collision))
    if (BossAttack* a = GetBossAttack()) a->BeforAttack();
  bool hard = false;
  if (!Landing(collision, hard)) return;
  // Only the speed counts here: no crack, and the ball is no softer a landing than the ground.
  if (LandingSpeed() > kHardLanding) {
    EventDispatcher::Dispatch(gameObject().engine(), EventStruct::EventShakeCamera{});
    if (BossSound* s = GetBossSound()) Sound(s->SoundAttack());
  }
  switch (status) {
    case EnemyStatus::Attack:
      if (BossAttack* a = GetBossAttack()) a->Attack();
      break;
    case EnemyStatus::Normal:
      JumpUp();
      break;
    case EnemyStatus::Hello:
      StartBeforRun();
      break;
    default:
      break;
  }
}

void Boss2::StartBeforRun() {
  status = EnemyStatus::Hello;
  engine::Ref<Boss2> self = this;
  tween = engine::Tweens::DelayedCall(gameObject().engine(), kHelloSeconds, [self] {
            // Landings while waiting each start a timer; only the first still finds it waiting.
            Boss2* b = self.Get();
            if (b == nullptr || b->status != EnemyStatus::Hello) return;
            b->status = EnemyStatus::Normal;
            b->JumpUp();
          }).SetLink(gameObject());
}

void Boss2::WalkOn() {
  status = EnemyStatus::Normal;
  FreezeRotation(false);
  if (BossAnimBase* a = BossAnim()) a->SetAnim(0, a->Anim_Idel(), false);
  JumpUp();
}

void Boss2::AfterHit() {
  WalkOn();
  if (BossAnimBase* a = BossAnim()) a->SetAnim(0, a->Anim_Idel(), true);
}

}  // namespace game
