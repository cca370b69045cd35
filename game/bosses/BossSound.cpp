/*
 * Ties the four clip strings to their names for field visitors.
 */
#include "game/bosses/BossSound.h"

namespace game {

void BossSound::Fields(engine::FieldVisitor& f) {
  f("soundAttack", soundAttack);
  f("soundGetHit", soundGetHit);
  f("soundShock", soundShock);
  f("soundDie", soundDie);
}

}  // namespace game
