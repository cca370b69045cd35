#pragma once
/// The clip names of a boss's figure, played through the animation controller it is. The
/// property `Anim_ATK` yields `anim_ATK_Start` (the attack's held pose is its start clip
/// looped); `anim_Idel` and `anim_ATK` are kept for the editor but no boss reads them.

#include <string>

#include "engine/core/FieldVisitor.h"
#include "game/ball/AnimationController.h"

namespace game {

class BossAnimBase : public AnimationController {
 public:
  /// The idle loop (also walking and in the air).
  std::string anim_defaul = "Idle";
  std::string anim_Idel = "Idle";
  /// The stunned loop: the stomp window.
  std::string anim_Shock = "Shock";
  std::string anim_Hit = "Hit";
  std::string anim_Die = "Die";
  std::string anim_ATK_Start = "ATK_Start";
  std::string anim_ATK = "ATK";
  std::string anim_ATK_End = "ATK_End";

  void Fields(engine::FieldVisitor& f) override;

  const std::string& Anim_Idel() const { return anim_defaul; }
  const std::string& Anim_Shock() const { return anim_Shock; }
  const std::string& Anim_Hit() const { return anim_Hit; }
  const std::string& Anim_Die() const { return anim_Die; }
  const std::string& Anim_ATK_Start() const { return anim_ATK_Start; }
  const std::string& Anim_ATK() const { return anim_ATK_Start; }
  const std::string& Anim_ATK_End() const { return anim_ATK_End; }
};

}  // namespace game
