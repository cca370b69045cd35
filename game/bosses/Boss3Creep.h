#pragma once
/// Boss 3's creep: a walking enemy whose death (the walker's: gone, its sound, the puff)
/// stuns the boss that summoned it.

#include "engine/core/Ref.h"
#include "game/enemies/EnemyNormal.h"

namespace game {

class Boss3;

class Boss3Creep : public EnemyNormal {
 public:
  /// The boss; set when it is summoned.
  engine::Ref<Boss3> boss3;

  void Die() override;
};

}  // namespace game
