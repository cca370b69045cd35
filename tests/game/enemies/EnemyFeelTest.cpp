// What an enemy's contact does to the shipped ball (templates/Ball.json), against the ball's
// own feel (docs/TUNING.md): a side knock moves it a few units, a stomp bounces it a little
// higher than a jump. Prints the figures.
#include <cstdio>

#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

class EnemyFeel : public enemytest::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor();
  }
  /// A template ball settled on the floor at x.
  game::Ball& RestingBall(float x) {
    game::Ball& ball = TemplateBall({x, 0.5f});
    Run(1.5);  // the level-start hop is not made here; just let it settle
    return ball;
  }
  /// Highest rise of the ball's centre after `kick`, metres.
  float Apex(game::Ball& ball, const std::function<void()>& kick) {
    const float y0 = ball.transform().position().y;
    kick();
    float top = y0;
    for (int i = 0; i < 150; ++i) {
      Steps(1);
      top = std::max(top, ball.transform().position().y);
    }
    return top - y0;
  }
};

TEST_F(EnemyFeel, ASideKnockMovesTheBallAFewUnits) {
  auto& walker = StandingEnemy("Walker", -30.0f);
  game::Ball& ball = RestingBall(0.0f);
  const float x0 = ball.transform().position().x;
  ball.GetBallMove()->AddForce({walker.forceBall, 0.0f});
  int steps = 0;
  while (steps < 500 && (steps < 5 || Velocity(ball).Length() > 0.05f)) {
    Steps(1);
    ++steps;
  }
  const float knock = ball.transform().position().x - x0;
  std::printf("side knock: forceBall %.1f N*s moves the resting ball %.2f m in %.2f s\n", walker.forceBall,
              knock, steps * 0.02);
  EXPECT_GT(knock, 2.0f);
  EXPECT_LT(knock, 4.0f);
}

TEST_F(EnemyFeel, AStompBouncesALittleHigherThanAJump) {
  auto& walker = StandingEnemy("Walker", -30.0f);
  game::Ball& ball = RestingBall(0.0f);
  game::BallMove& move = *ball.GetBallMove();
  const float jump = Apex(ball, [&] { move.JumpAddForce(1.0f); });
  Run(1.0);
  const float bounce = Apex(ball, [&] { move.JumpAddForce(walker.bounceBall); });
  Run(1.0);
  // A stomp that leaves a heart: the bounce and an upward push together.
  const float bouncePushed = Apex(ball, [&] {
    move.JumpAddForce(walker.bounceBall);
    move.AddForce({0.0f, walker.forceBall});
  });
  std::printf("jump apex %.2f m, stomp bounce %.2f m (x%.2f), bounce with the push %.2f m\n", jump, bounce,
              bounce / jump, bouncePushed);
  EXPECT_GT(bounce, jump * 1.05f);
  EXPECT_LT(bounce, jump * 1.4f);
  EXPECT_GT(bouncePushed, bounce) << "an enemy that survives throws the ball higher";
}

}  // namespace
