/*
 * Keeps a gun firing as a self-feeding loop: Fire plays the clip, the clip's end calls Shoot, and
 * Shoot schedules the next Fire through a delayed call. The cycle number read when a shot starts
 * ties the two halves together. Shoot schedules the next shot only at its end, so an early return
 * there ends the loop.
 */
#include "game/mechanisms/GunCS.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/level/LevelRoot.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/frame/Extentions.h"
#include "game/mechanisms/BulletCS.h"
#include "game/mechanisms/FieldChecks.h"

namespace game {

void GunCS::Fields(engine::FieldVisitor& f) {
  f("prefBullet", prefBullet);
  f("timeNextTurn", timeNextTurn);
  f("firePoint", firePoint);
  f("fireTarget", fireTarget);
  f("anim", anim);
  f("Anim_Idel", Anim_Idel);
  f("Anim_Fire", Anim_Fire);
  f("audioSource", audioSource);
}

void GunCS::CheckFields(std::vector<engine::FieldProblem>& problems) const {
  FieldChecks::Positive(problems, "timeNextTurn", timeNextTurn, "seconds");
  if (prefBullet.empty()) problems.push_back({"prefBullet", "a gun needs a bullet template"});
}

void GunCS::Start() { Fire(); }

void GunCS::OnDisable() {
  ++m_cycle;
  Extentions::KillTween(tween);
}

void GunCS::OnDestroy() { Extentions::KillTween(tween); }

void GunCS::Fire() {
  const int cycle = m_cycle;
  AnimationController* a = anim.Get();
  // Without a figure, skeleton or clip name there is no clip end to wait for, so the bullet leaves
  // at once and the loop still runs.
  if (a == nullptr || a->Skeleton() == nullptr || Anim_Fire.empty()) {
    Shoot(cycle);
    return;
  }
  // The clip may end after the gun is gone, so the callback checks a Ref instead of using a bare
  // pointer.
  engine::Ref<GunCS> self = this;
  a->SetAnim(0, Anim_Fire, false, [self, cycle] {
    if (GunCS* gun = self.Get()) gun->Shoot(cycle);
  });
}

void GunCS::Shoot(int cycle) {
  // A shot begun in cycle 0 is dropped once OnDisable has made it 1, even if the gun is enabled
  // again by then.
  if (cycle != m_cycle || !isActiveAndEnabled()) return;
  engine::Engine& e = gameObject().engine();
  const engine::Transform& from = firePoint ? *firePoint : transform();
  engine::InstantiateResult made =
      engine::LevelRoot::Spawn(e, prefBullet.path, from.position(), &gameObject());
  if (!made.ok()) {
    // A broken template would fail every shot: say it once and stop.
    engine::Log::Error("GunCS: " + gameObject().name() + " cannot fire: " + made.ErrorText());
    return;
  }
  made.root->transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
  ++m_shots;
  BulletCS* b = made.root->GetComponent<BulletCS>();
  bullet = b;
  // Without a target the bullet is sent to the point it starts from.
  if (b != nullptr) b->FireTarget(fireTarget ? fireTarget->position() : from.position());
  if (AnimationController* a = anim.Get()) a->SetAnim(0, Anim_Idel, true);
  Extentions::KillTween(tween);
  tween = engine::Tweens::DelayedCall(e, timeNextTurn, [this] {
            if (engine::AudioSource* src = audioSource.Get(); src != nullptr && SoundManager::OnSound())
              src->Play();
            Fire();
          }).SetLink(gameObject());
}

}  // namespace game
