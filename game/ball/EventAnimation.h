#pragma once
/// Holds the boss attack and the enemy that a figure's clip events belong to; the
/// receivers read these references, the component itself does nothing.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace game {

class EventAnimation : public engine::Component {
 public:
  engine::Ref<engine::Component> BossAttack;
  engine::Ref<engine::Component> EnemyBase;

  void Fields(engine::FieldVisitor& f) override {
    f("BossAttack", BossAttack);
    f("EnemyBase", EnemyBase);
  }
};

}  // namespace game
