#pragma once
/// Boss 2's attack: `BeforAttack` (the turn at a bound) only sets `Attack`; `Attack` (the
/// next landing) stuns it for `timeBlock`, then it walks on with a hop.

#include <functional>

#include "game/bosses/BossAttack.h"

namespace game {

class BossAttack2 : public BossAttack {
 public:
  void BeforAttack() override;
  void Attack(std::function<void()> callback = {}) override;
};

}  // namespace game
