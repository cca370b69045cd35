/*
 * Drives a loop of walking, summoning and being stunned. StartBeforAttack1 sets the boss walking,
 * BeforAttack stops it and plays the summons, Attack spawns a creep, and GetShock stuns the boss
 * and leads back to StartBeforAttack1. The delayed steps check the boss's status before acting, so
 * a step overtaken by another state does nothing. While a creep is out, m_creepOut makes Update
 * watch for its disappearance.
 */
#include "game/bosses/BossAttack3.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/level/LevelRoot.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioRecycle.h"
#include "game/audio/PlayClip.h"
#include "game/ball/Ball.h"
#include "game/bosses/Boss3.h"
#include "game/bosses/Boss3Animation.h"
#include "game/bosses/Boss3Creep.h"
#include "game/bosses/BossSound3.h"
#include "game/enemies/EnemyMove.h"
#include "game/play/GameManager.h"
#include "game/play/Map.h"

namespace game {

using Status = EnemyBase::EnemyStatus;

void BossAttack3::Fields(engine::FieldVisitor& f) {
  BossAttack::Fields(f);
  f("enemyPref", enemyPref);
  f("Speed", Speed);
}

Boss3* BossAttack3::Boss() const { return dynamic_cast<Boss3*>(boss.Get()); }

// The walking sound loops in a player of its own, so it has to be stopped here or it could play on
// after the boss is disabled.
void BossAttack3::OnDisable() {
  BossAttack::OnDisable();
  StopWalkSound();
}

void BossAttack3::StopWalkSound() {
  if (AudioRecycle* s = soundNormal.Get()) s->Stop();
  soundNormal = nullptr;
}

void BossAttack3::Update() {
  // A creep that left without dying (the level dropped it, it fell out) frees the boss too.
  if (!m_creepOut) return;
  // The reference is null once the creep is destroyed, and an inactive creep counts as gone too.
  // GetShock clears m_creepOut, so this fires once per creep.
  const Boss3Creep* c = _creep.Get();
  if (c == nullptr || !c->gameObject().activeInHierarchy()) GetShock();
}

void BossAttack3::StartBeforAttack1() {
  Boss3* b = Boss();
  if (b == nullptr) return;
  // Drops a step still pending from an earlier round, so that two chains never run side by side.
  KillTween();
  b->status = Status::Hello;
  if (BossAnimBase* a = b->BossAnim()) a->SetAnim(0, a->Anim_Idel(), true);
  engine::Ref<BossAttack3> self = this;
  tween = engine::Tweens::DelayedCall(gameObject().engine(), BossBase::kHelloSeconds, [self] {
            BossAttack3* a = self.Get();
            Boss3* b = a ? a->Boss() : nullptr;
            if (b == nullptr || b->status != Status::Hello) return;
            auto walk = [self] {
              BossAttack3* a = self.Get();
              Boss3* b = a ? a->Boss() : nullptr;
              if (b == nullptr || b->status != Status::Hello) return;
              b->status = Status::Normal;
              // Stops the previous player before its reference is overwritten; otherwise nothing
              // here could stop that loop later.
              a->StopWalkSound();
              if (BossSound3* s = b->bossSound3())
                a->soundNormal = PlayClip(b->gameObject().engine(), s->SoundMove(), true);
              b->FreezeRotation(false);
              if (BossAnimBase* anim = b->BossAnim()) anim->SetAnim(0, anim->Anim_ATK_Start(), true);
            };
            // The clip first plays once with walk as its completion callback, and walk then starts
            // the same clip looping. Without an animation the walk begins at once.
            if (BossAnimBase* anim = b->BossAnim())
              anim->SetAnim(0, anim->Anim_ATK_Start(), false, walk);
            else
              walk();
          }).SetLink(gameObject());
}

void BossAttack3::BeforAttack() {
  Boss3* b = Boss();
  if (b == nullptr) return;
  StopWalkSound();
  // The status changes before uprighting starts, since the later steps of the summons go on only
  // while it is Attack.
  b->status = Status::Attack;
  KillTween();
  engine::Ref<BossAttack3> self = this;
  Upright(kUprightSeconds3, [self] {
    BossAttack3* a = self.Get();
    Boss3* b = a ? a->Boss() : nullptr;
    if (b == nullptr || b->status != Status::Attack) return;
    b->FreezeRotation(true);
    Boss3Animation* anim = b->Boss3Anim();
    // Without a Boss3Animation the clips and the shake are skipped and the creep is spawned
    // straight after uprighting.
    if (anim == nullptr) {
      a->Attack();
      return;
    }
    anim->SetAnim(0, anim->Anim_ATK_Start_II(), false, [self] {
      BossAttack3* a = self.Get();
      Boss3* b = a ? a->Boss() : nullptr;
      Boss3Animation* anim = b ? b->Boss3Anim() : nullptr;
      // The animation is reached through the attack and the boss, so this one null check covers
      // all three before the status is read.
      if (anim == nullptr || b->status != Status::Attack) return;
      anim->SetAnim(0, anim->Anim_ATK_II(), true);
      // The shaking clip loops and has no end to wait for, so a delayed call times it.
      a->tween = engine::Tweens::DelayedCall(b->gameObject().engine(), kSummonSeconds, [self] {
                   BossAttack3* a = self.Get();
                   Boss3* b = a ? a->Boss() : nullptr;
                   Boss3Animation* anim = b ? b->Boss3Anim() : nullptr;
                   if (anim == nullptr || b->status != Status::Attack) return;
                   anim->SetAnim(0, anim->Anim_ATK_End_II(), false, [self] {
                     BossAttack3* a = self.Get();
                     Boss3* b = a ? a->Boss() : nullptr;
                     if (b == nullptr || b->status != Status::Attack) return;
                     if (BossAnimBase* idle = b->BossAnim()) idle->SetAnim(0, idle->Anim_Idel(), true);
                     a->Attack();
                   });
                 }).SetLink(a->gameObject());
    });
  });
}

void BossAttack3::Attack(std::function<void()>) {
  Boss3* b = Boss();
  if (b == nullptr) return;
  engine::Engine& e = gameObject().engine();
  const engine::Vec3 at = b->transform().position();
  const Ball* ball = b->player();
  // With no ball, ballLeft is false and the creep appears on the right.
  const bool ballLeft = ball != nullptr && ball->transform().position().x < at.x;
  float x = at.x + (ballLeft ? -kCreepOffset : kCreepOffset);
  // Inside the arena, whatever the boss's place.
  if (GameManager* gm = GameManager::Existing(); gm && gm->CurMap) {
    const std::optional<float> left = gm->CurMap->LeftBoundary();
    const float right = gm->CurMap->RightBoundary();
    // The clamp needs a range that isn't inverted, so an arena no wider than both margins is left
    // alone. With edges 0 and 10, a boss at 9.5 and the ball to its right, x starts at 10.5 and
    // becomes 8.5; with edges 0 and 2.5 it stays unclamped, as 2.5 is less than 3.
    if (left && right > *left + 2.0f * kCreepMargin)
      x = std::clamp(x, *left + kCreepMargin, right - kCreepMargin);
  }
  engine::InstantiateResult made =
      engine::LevelRoot::Spawn(e, enemyPref.path, {x, kCreepHeight, at.z}, &gameObject());
  if (!made.ok()) {
    // Without a creep the boss could never be stunned: stun it now.
    engine::Log::Error("BossAttack3: " + gameObject().name() + " cannot summon: " + made.ErrorText());
    GetShock();
    return;
  }
  made.root->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  Boss3Creep* creep = made.root->GetComponent<Boss3Creep>();
  _creep = creep;
  // An object without a Boss3Creep could not be tracked, so it is treated like a failed spawn.
  if (creep == nullptr) {
    GetShock();
    return;
  }
  creep->boss3 = b;
  if (EnemyMove* move = creep->GetEnemyMove()) move->SetSpeed(Speed);
  // Set only once the creep is stored in _creep, because Update takes a null reference with this
  // flag set for a creep that has gone.
  m_creepOut = true;
}

void BossAttack3::GetShock() {
  // Cleared even when the boss has left Attack, so a late report ends the watch without causing a
  // stun.
  m_creepOut = false;
  Boss3* b = Boss();
  if (b == nullptr || b->status != Status::Attack) return;
  engine::Ref<BossAttack3> self = this;
  b->EnterBlock([self] {
    if (BossAttack3* a = self.Get()) a->StartBeforAttack1();
  });
}

}  // namespace game
