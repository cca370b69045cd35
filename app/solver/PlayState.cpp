/*
 * Condenses a running level into a flat PlayState, taking hearts and coins from the manager and
 * motion from the ball.
 */
#include "app/solver/PlayState.h"

#include <vector>

#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/objects/CoinCS.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"

namespace app {

using game::Ball;
using game::BallMove;
using game::CoinCS;
using game::GameManager;
using game::LevelOutcome;

// Looks at the ball's status, not at outcome, so the two can differ.
bool PlayState::AtGate() const { return ballStatus == static_cast<int>(Ball::BallStatus::Win); }

int CountCoins(engine::Engine& engine) {
  std::vector<CoinCS*> coins;
  engine.FindObjectsOfType(coins);
  return static_cast<int>(coins.size());
}

PlayState ReadPlayState(engine::Engine& engine, const GameManager& manager, std::uint64_t step) {
  PlayState s;
  s.step = step;
  s.hearts = manager.CurHeart;
  s.coinInGame = manager.CoinInGame;
  s.coinsLeft = CountCoins(engine);
  s.outcome = LevelOutcome(manager);
  // Without a ball, position and velocity stay 0 and ballStatus stays -1; a ball without a
  // BallMove still gives its position and status.
  if (Ball* ball = manager.GetBall()) {
    const engine::Vec3 p = ball->transform().position();
    s.x = p.x;
    s.y = p.y;
    s.ballStatus = static_cast<int>(ball->status);
    if (BallMove* move = ball->GetBallMove()) {
      const engine::Vec2 v = move->CurVelocity();
      s.vx = v.x;
      s.vy = v.y;
    }
  }
  return s;
}

}  // namespace app
