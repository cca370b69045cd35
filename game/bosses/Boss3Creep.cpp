/*
 * The walker's death runs first; a boss already gone is simply not stunned.
 */
#include "game/bosses/Boss3Creep.h"

#include "game/bosses/Boss3.h"
#include "game/bosses/BossAttack3.h"

namespace game {

void Boss3Creep::Die() {
  EnemyNormal::Die();
  if (Boss3* b = boss3.Get())
    if (BossAttack3* a = b->GetBossAttack3()) a->GetShock();
}

}  // namespace game
