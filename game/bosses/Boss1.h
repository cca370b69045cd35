#pragma once
/// Boss 1, the cannon toad: walks, turns at a bound and jumps (`BossAttack1`); its hard
/// landing fires a volley and stuns it. Everything else is the framework's (`BossBase`).

#include "game/bosses/BossBase.h"

namespace game {

class Boss1 : public BossBase {};

}  // namespace game
