/*
 * Runs a jumping attack as a chain of callbacks: uprighting leads to the start clip and the clip
 * to a jump, then a separate call to Attack plays the end clip and fires the volley. The boss's
 * status is the state the steps share. Each callback looks the boss up again through a Ref and
 * gives up if the boss is gone or its status has changed meanwhile.
 */
#include "game/bosses/BossAttack1.h"

#include "engine/core/GameObject.h"
#include "engine/level/LevelRoot.h"
#include "engine/platform/Log.h"
#include "game/bosses/BossAnimBase.h"
#include "game/bosses/BossBase.h"
#include "game/mechanisms/BulletCS.h"

namespace game {

void BossAttack1::Fields(engine::FieldVisitor& f) {
  BossAttack::Fields(f);
  f("lstFirePoint", lstFirePoint);
  f("bulletPref", bulletPref);
}

void BossAttack1::BeforAttack() {
  if (boss.Get() == nullptr) return;
  KillTween();
  engine::Ref<BossAttack1> self = this;
  Upright(kUprightSeconds, [self] {
    BossAttack1* a = self.Get();
    BossBase* b = a ? a->boss.Get() : nullptr;
    // Uprighting leaves the status at Normal, so another value here means something else took over
    // during the tween and the attack is dropped.
    if (b == nullptr || b->status != EnemyBase::EnemyStatus::Normal) return;
    b->status = EnemyBase::EnemyStatus::Attack;
    b->FreezeRotation(true);
    auto jump = [self] {
      BossAttack1* a = self.Get();
      BossBase* b = a ? a->boss.Get() : nullptr;
      if (b == nullptr || b->status != EnemyBase::EnemyStatus::Attack) return;
      if (BossAnimBase* anim = b->BossAnim()) anim->SetAnim(0, anim->Anim_Idel(), true);
      b->JumpUp();
    };
    if (BossAnimBase* anim = b->BossAnim())
      anim->SetAnim(0, anim->Anim_ATK_Start(), false, jump);
    else
      jump();
  });
}

void BossAttack1::Attack(std::function<void()>) {
  BossBase* b = boss.Get();
  if (b == nullptr) return;
  engine::Ref<BossAttack1> self = this;
  auto strike = [self] {
    BossAttack1* a = self.Get();
    BossBase* b = a ? a->boss.Get() : nullptr;
    if (b == nullptr || b->status != EnemyBase::EnemyStatus::Attack) return;
    a->FireVolley();
    b->EnterBlock();
  };
  if (BossAnimBase* anim = b->BossAnim())
    anim->SetAnim(0, anim->Anim_ATK_End(), false, strike);
  else
    strike();
}

int BossAttack1::FireVolley() {
  engine::Engine& e = gameObject().engine();
  int made = 0;
  for (const engine::Ref<engine::Transform>& ref : lstFirePoint) {
    const engine::Transform* point = ref.Get();
    // An empty fire point is skipped and not counted.
    if (point == nullptr) continue;
    engine::InstantiateResult shot =
        engine::LevelRoot::Spawn(e, bulletPref.path, point->position(), &gameObject());
    if (!shot.ok()) {
      engine::Log::Error("BossAttack1: " + gameObject().name() + " cannot fire: " + shot.ErrorText());
      // One failed spawn ends the volley: with three filled points and a failure at the second,
      // the result is 1.
      return made;
    }
    shot.root->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    ++made;
    if (BulletCS* bullet = shot.root->GetComponent<BulletCS>()) bullet->FireDirection(point->up());
  }
  return made;
}

}  // namespace game
