/*
 * Turns the latest ray results into a choice between chasing and walking, written straight into
 * the owner's status, which EnemyMove then acts on.
 */
#include "game/enemies/EnemyFinePlayer.h"

#include "engine/core/GameObject.h"
#include "game/ball/Ball.h"
#include "game/enemies/BunchRayCast.h"
#include "game/enemies/EnemyBase.h"

namespace game {

void EnemyFinePlayer::Fields(engine::FieldVisitor& f) { f("lstRaycaster2D", lstRaycaster2D); }

bool EnemyFinePlayer::SeesBall() const {
  for (const engine::Ref<BunchRayCast>& row : lstRaycaster2D) {
    const BunchRayCast* rays = row.Get();
    if (rays == nullptr) continue;
    for (const engine::Ref<engine::GameObject>& seen : rays->LstObjlook())
      if (const engine::GameObject* go = seen.Get(); go != nullptr && go->GetComponent<Ball>() != nullptr)
        return true;
  }
  return false;
}

void EnemyFinePlayer::FixedUpdate() {
  EnemyBase* owner = enemy.Get();
  // Block and Happy have to survive this step, so the status is rewritten only while it is Normal
  // or TargetPlayer.
  if (owner == nullptr || !owner->IsRoaming()) return;
  owner->status = SeesBall() ? EnemyBase::EnemyStatus::TargetPlayer : EnemyBase::EnemyStatus::Normal;
}

}  // namespace game
