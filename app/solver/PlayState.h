#pragma once
/// What a level in play has come to, in a few plain numbers: the solver compares runs by
/// them and passes them between processes (trivially copyable, no pointers).
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/level/Replay.h"

namespace game {
class GameManager;
}

namespace app {

struct PlayState {
  std::uint64_t step = 0;  ///< physics steps run
  float x = 0, y = 0;      ///< ball position, world units
  float vx = 0, vy = 0;    ///< ball velocity, units per second
  int hearts = 0;          ///< the level's hearts left
  int coinsLeft = 0;       ///< coins still lying in the level
  int coinInGame = 0;      ///< coins credited so far (`CoinInGame`)
  int ballStatus = -1;     ///< `Ball::BallStatus` as a number, -1 without a ball
  engine::ReplayOutcome outcome = engine::ReplayOutcome::Playing;
  /// The ball is drawn into the gate (status `Win`): the level is as good as won.
  bool AtGate() const;
};

/// Reads the state of the level `manager` plays in `engine` after `step` physics steps.
PlayState ReadPlayState(engine::Engine& engine, const game::GameManager& manager, std::uint64_t step);
/// Coins lying in the level of `engine` (active `CoinCS`).
int CountCoins(engine::Engine& engine);

}  // namespace app
