/*
 * Prepares a boss's attack in steps, each started by the end of the one before: turn upright,
 * start clip, jump. Every step looks up the attack and its boss again through a `Ref`, since
 * either may be gone by then, and the chain just ends if so.
 */
#include "game/bosses/BossAttack.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/bosses/BossAnimBase.h"
#include "game/bosses/BossBase.h"
#include "game/enemies/EnemyMove.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void BossAttack::Fields(engine::FieldVisitor& f) { f("timeBlock", timeBlock); }

void BossAttack::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Positive(problems, "timeBlock", timeBlock, "seconds");
}

BossAnimBase* BossAttack::bossAnim() const {
  const BossBase* b = boss.Get();
  return b ? b->BossAnim() : nullptr;
}

void BossAttack::KillTween() { Extentions::KillTween(tween); }

void BossAttack::Upright(float seconds, std::function<void()> then) {
  BossBase* b = boss.Get();
  // With no boss, `then` is never called.
  if (b == nullptr) return;
  engine::Transform& t = b->transform();
  tween = engine::Tweens::Rotate(t, {0.0f, 0.0f, 0.0f}, seconds).OnComplete(std::move(then));
}

void BossAttack::BeforAttack() {
  BossBase* b = boss.Get();
  if (b == nullptr) return;
  // Set before the wind-up, so the boss already counts as attacking while it turns upright.
  b->status = EnemyBase::EnemyStatus::Attack;
  // Drops whatever `tween` still holds, before `Upright` overwrites the handle.
  KillTween();
  engine::Ref<BossAttack> self = this;
  Upright(kUprightSeconds, [self] {
    BossAttack* a = self.Get();
    BossBase* b = a ? a->boss.Get() : nullptr;
    if (b == nullptr) return;
    BossAnimBase* anim = b->BossAnim();
    auto jump = [self] {
      BossAttack* a = self.Get();
      BossBase* b = a ? a->boss.Get() : nullptr;
      if (b == nullptr) return;
      if (BossAnimBase* anim = b->BossAnim()) anim->SetAnim(0, anim->Anim_ATK_Start(), true);
      b->JumpUp();
    };
    // Without a figure there is no clip end to wait for, so the jump comes at once.
    if (anim == nullptr) {
      jump();
      return;
    }
    anim->SetAnim(0, anim->Anim_ATK_Start(), false, jump);
  });
}

void BossAttack::Attack(std::function<void()>) {}

}  // namespace game
