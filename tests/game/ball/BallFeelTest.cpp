// The tuned ball from data/templates/Ball.json on flat edge ground, driven as the HUD
// drives it: how fast it gets going, how fast it goes, how high it jumps, and that it
// does not pass through thin terrain at its top speed. The figures are printed so
// docs/TUNING.md can quote them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "tests/game/ball/BallTestSupport.h"

namespace {

using balltest::BallWorld;

class HoldRight final : public engine::EngineSystem {
 public:
  explicit HoldRight(game::BallMove& m) : move(m) {}
  void OnFixedStepBegin(float) override {
    if (on) move.MoveRight();
  }
  game::BallMove& move;
  bool on = true;
};

struct Feel {
  float topSpeed = 0;       // m/s after 4 s of holding right
  float timeTo90 = 0;       // s from rest to 90 % of the top speed
  float stopTime = 0;       // s from top speed to below 10 % after letting go
  float apex = 0;           // m the ball's centre rises in a jump from rest
  float airTime = 0;        // s from the jump to landing
  float runJumpLength = 0;  // m covered in a jump at top speed
};

class BallFeel : public BallWorld {
 protected:
  Feel Measure(const std::function<void(game::Ball&)>& tweak = {}) {
    Feel f;
    Ground();
    game::Ball& ball = TemplateBall({0, 0.5f});
    game::BallMove& move = *ball.GetBallMove();
    if (tweak) tweak(ball);
    Steps(25);
    // Jump from rest.
    const float y0 = ball.transform().position().y;
    move.Jump();
    Steps(1);
    move.StopJump();
    float top = y0;
    int steps = 1;
    while (steps < 500) {
      Steps(1);
      ++steps;
      top = std::max(top, ball.transform().position().y);
      if (!move.isJumping) break;
    }
    f.apex = top - y0;
    f.airTime = static_cast<float>(steps) * 0.02f;
    Steps(50);
    // Run.
    HoldRight hud(move);
    engine.AddSystem(&hud);
    move.MoveRight();
    std::vector<float> speeds;
    for (int s = 0; s < 200; ++s) {
      Steps(1);
      speeds.push_back(move.CurVelocity().x);
    }
    f.topSpeed = speeds.back();
    for (std::size_t i = 0; i < speeds.size(); ++i)
      if (speeds[i] >= 0.9f * f.topSpeed) {
        f.timeTo90 = static_cast<float>(i + 1) * 0.02f;
        break;
      }
    // Running jump.
    const float x0 = ball.transform().position().x;
    move.Jump();
    Steps(1);
    move.StopJump();
    for (int s = 0; s < 500 && move.isJumping; ++s) Steps(1);
    f.runJumpLength = ball.transform().position().x - x0;
    Steps(100);
    // Let go.
    hud.on = false;
    move.Stop();
    const float v = move.CurVelocity().x;
    for (int s = 0; s < 500 && move.CurVelocity().x > 0.1f * v; ++s) {
      Steps(1);
      f.stopTime += 0.02f;
    }
    engine.RemoveSystem(&hud);
    std::printf(
        "[feel] top speed %.2f m/s, 90%% of it after %.2f s, stops (<10%%) %.2f s after letting go, "
        "jump apex %.2f m, air time %.2f s, running jump %.2f m\n",
        f.topSpeed, f.timeTo90, f.stopTime, f.apex, f.airTime, f.runJumpLength);
    return f;
  }
};

TEST_F(BallFeel, AcceleratesBrisklyToAReadableTopSpeedAndJumpsAboutTwoAndAHalfUnits) {
  const Feel f = Measure();
  EXPECT_GT(f.topSpeed, 5.5f);
  EXPECT_LT(f.topSpeed, 7.5f);
  EXPECT_LT(f.timeTo90, 0.8f);
  EXPECT_LT(f.stopTime, 0.8f);
  EXPECT_NEAR(f.apex, 2.5f, 0.15f);
}

}  // namespace

// Thin terrain (edges have no thickness) hit at and well above the top speed: from the
// side at 1x and 4x the running speed, and from above after a long fall at terminal speed.
TEST_F(BallFeel, DoesNotTunnelThroughThinTerrain) {
  Ground();
  struct Case {
    float speedFactor;  // times the measured top speed, horizontal
  };
  const Case cases[] = {{1.0f}, {4.0f}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedFactor);
    const float x = 40.0f * static_cast<float>(i++);
    auto& wall = engine.CreateObject("ThinWall");
    wall.AddComponent<engine::EdgeCollider2D>().SetPoints({{x + 3.0f, 0.0f}, {x + 3.0f, 3.0f}});
    game::Ball& ball = TemplateBall({x, 0.5f});
    Steps(5);
    ball.GetBallMove()->Rigi2D()->SetVelocity({6.46f * c.speedFactor, 0.0f});
    HoldRight hud(*ball.GetBallMove());
    engine.AddSystem(&hud);
    Steps(100);
    engine.RemoveSystem(&hud);
    EXPECT_LT(ball.transform().position().x, x + 3.0f - 0.45f);
    RemoveBall(ball);  // the ball is a scene singleton: one at a time
  }
  game::Ball& faller = TemplateBall({100.0f, 60.0f});
  Steps(400);  // 8 s: most of the fall at terminal speed
  EXPECT_GT(faller.transform().position().y, 0.45f);
  EXPECT_LT(faller.transform().position().y, 0.6f);
}
