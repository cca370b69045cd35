#include "game/bosses/Boss5.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "game/bosses/BossAttack.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/TrigerMeasureBefor.h"
#include "game/frame/EventDispatcher.h"

namespace game {

bool Boss5::IsAhead(Direct side) const {
  const EnemyMove* move = GetEnemyMove();
  const Direct walk = move ? move->directMove() : Direct::None;
  if (side == Direct::Top) return walk != Direct::None;
  return side != Direct::None && side == walk;
}

void Boss5::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.contactCount() == 0) return;
  const Direct side = Extentions::GetDirectionCollider(
      transform().position().xy(), collision.GetContact(0).point, kStompTopBottomDeg, kStompLeftRightDeg);
  if (side == Direct::Bottom) {
    const bool hard = LandingSpeed() > kHardLanding;
    // The end of the entrance or of the attack jump strikes even when it came in soft.
    const bool ends = status == EnemyStatus::Hello || (status == EnemyStatus::Attack && LandsFromJump());
    if (hard) EventDispatcher::Dispatch(gameObject().engine(), EventStruct::EventShakeCamera{});
    if (hard || ends) {
      // A new fall has to be measured before the next landing strikes again.
      if (TrigerMeasureBefor* t = bossTriger.Get()) t->Velocity = {};
      ForgetJump();
      if (BossAttack* a = GetBossAttack()) a->Attack();
    }
  }
  if (status != EnemyStatus::Normal || !IsAhead(side)) return;
  if (EnemyMove* move = GetEnemyMove()) move->MoveBack();
  if (BossAttack* a = GetBossAttack()) a->BeforAttack();
}

}  // namespace game
