/*
 * Visits the controller's own fields first, then the boss clip names, each under a key equal to
 * its member's name.
 */
#include "game/bosses/BossAnimBase.h"

namespace game {

void BossAnimBase::Fields(engine::FieldVisitor& f) {
  AnimationController::Fields(f);
  f("anim_defaul", anim_defaul);
  f("anim_Idel", anim_Idel);
  f("anim_Shock", anim_Shock);
  f("anim_Hit", anim_Hit);
  f("anim_Die", anim_Die);
  f("anim_ATK_Start", anim_ATK_Start);
  f("anim_ATK", anim_ATK);
  f("anim_ATK_End", anim_ATK_End);
}

}  // namespace game
