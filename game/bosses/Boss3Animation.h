#pragma once
/// Boss 3's clip names: the boss set and its summons (arms up, the held shake, the slam).

#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/bosses/BossAnimBase.h"

namespace game {

class Boss3Animation : public BossAnimBase {
 public:
  std::string anim_ATK_Start_II = "ATK_Start_II";
  std::string anim_ATK_II = "ATK_II";
  std::string anim_ATK_End_II = "ATK_End_II";

  void Fields(engine::FieldVisitor& f) override {
    BossAnimBase::Fields(f);
    f("anim_ATK_Start_II", anim_ATK_Start_II);
    f("anim_ATK_II", anim_ATK_II);
    f("anim_ATK_End_II", anim_ATK_End_II);
  }

  const std::string& Anim_ATK_Start_II() const { return anim_ATK_Start_II; }
  const std::string& Anim_ATK_II() const { return anim_ATK_II; }
  const std::string& Anim_ATK_End_II() const { return anim_ATK_End_II; }
};

}  // namespace game
