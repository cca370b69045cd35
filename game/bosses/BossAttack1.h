#pragma once
/// Boss 1's attack. `BeforAttack`: upright in `kUprightSeconds` (still `Normal` meanwhile),
/// then `Attack`, rotation frozen, `anim_ATK_Start` once, then the idle loop and a jump.
/// `Attack` (its landing): `anim_ATK_End` once, then one bullet from `bulletPref` per fire
/// point, in list order, fired along the point's up axis, and the stun (`Block` for
/// `timeBlock`, then `Normal`).

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/bosses/BossAttack.h"

namespace engine {
class Transform;
}

namespace game {

class BossAttack1 : public BossAttack {
 public:
  std::vector<engine::Ref<engine::Transform>> lstFirePoint;
  /// A `BulletCS` template.
  engine::TemplateRef bulletPref{"templates/mechanisms/Bullet.json"};

  void Fields(engine::FieldVisitor& f) override;
  void BeforAttack() override;
  void Attack(std::function<void()> callback = {}) override;

  /// One bullet per fire point; returns how many were made.
  int FireVolley();
};

}  // namespace game
