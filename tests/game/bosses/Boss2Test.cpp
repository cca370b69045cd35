// Boss 2, the hopper: it hops on every landing while it walks, the first landing after its
// turn stuns it even when soft (and a soft one does not shake), a stomp then costs a heart
// and it walks on with a hop; stomping it while it walks costs nobody anything.
#include "game/bosses/Boss2.h"
#include "tests/game/bosses/BossTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

class Boss2World : public bosstest::BossWorld {
 protected:
  static constexpr float kHalfHeight = 0.95f;
  game::Boss2& Hopper(float x = 0.0f, float height = 0.0f) {
    game::Boss2& b = Boss<game::Boss2>("Boss2", {x, kHalfHeight + height});
    Floor();
    return b;
  }
  /// Runs until `done` or `seconds` pass; returns whether `done` came.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (double t = 0; t < seconds; t += 0.01) {
      if (done()) return true;
      engine.Frame(0.01);
    }
    return done();
  }
};

TEST_F(Boss2World, AfterItsStartItHopsOnEveryLandingWithoutShaking) {
  game::Boss2& boss = Hopper(0.0f, 0.05f);
  Steps(1);
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Normal; }, 3.0));
  int airborne = 0;
  bool wasUp = false;
  for (double t = 0; t < 3.0; t += 0.01) {
    engine.Frame(0.01);
    const bool up = boss.transform().position().y > kHalfHeight + 0.2f;
    if (up && !wasUp) ++airborne;
    wasUp = up;
  }
  EXPECT_GE(airborne, 3) << "hop after hop";
  EXPECT_EQ(boss.status, Status::Normal);
  EXPECT_EQ(events->shakes, 0) << "its hops land soft";
}

TEST_F(Boss2World, TheFirstLandingAfterTheTurnStunsItEvenSoftThenItHopsOn) {
  game::Boss2& boss = Hopper(0.0f, 0.05f);
  engine::GameObject& bound = Box({3.0f, 1.5f}, {0.5f, 3.0f}, engine::RigidbodyType2D::Static, "Bound");
  bound.SetTag("Bound");
  bound.SetLayer(engine::LayerSettings::Current().Find("Bound"));
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Attack; }, 8.0)) << "turned at the bound";
  EXPECT_LT(boss.GetEnemyMove()->curSpeed, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Block; }, 2.0));
  EXPECT_EQ(events->shakes, 0) << "a soft landing stuns without a shake";
  EXPECT_EQ(sound->Count("boss2_shock"), 1);
  const float x = boss.transform().position().x;
  Run(1.0);
  EXPECT_NEAR(boss.transform().position().x, x, 0.05f) << "stunned in place";
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Normal; }, 3.0));
  Run(0.15);
  EXPECT_GT(boss.transform().position().y, kHalfHeight + 0.1f) << "walks on with a hop";
}

TEST_F(Boss2World, AStompWhileStunnedCostsAHeartAndItHopsOnAfterItsHitClip) {
  game::Boss2& boss = Hopper();
  Steps(2);
  boss.status = Status::Normal;
  game::Ball& walking = CodeBall({0.0f, 3.0f});
  walking.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  boss.CollisionBall(walking);
  EXPECT_EQ(boss.curHeart, 3) << "a stomp while it walks costs nothing";
  EXPECT_EQ(level->attacks, 0);
  RemoveBall(walking);
  Steps(5);
  boss.EnterBlock();
  game::Ball& ball = CodeBall({0.0f, 3.0f});
  ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  boss.CollisionBall(ball);
  EXPECT_EQ(boss.curHeart, 2);
  EXPECT_EQ(boss.status, Status::Hit);
  EXPECT_EQ(events->changes, 1);
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Normal; }, 1.0));
  Run(0.15);
  EXPECT_GT(boss.transform().position().y, kHalfHeight + 0.1f) << "the hop after the hit";
}

TEST_F(Boss2World, ALateStartTimerDoesNotSetNormalMidAttackOrStackHops) {
  game::Boss2& boss = Hopper(0.0f, 0.05f);
  Steps(1);
  // Two timers pending, as two landings while waiting leave them.
  boss.StartBeforRun();
  Run(1.0);
  boss.StartBeforRun();
  ASSERT_TRUE(RunUntil([&] { return boss.status == Status::Normal; }, 1.5));
  boss.status = Status::Attack;
  Run(1.2);  // the second timer fires in here
  EXPECT_NE(boss.status, Status::Normal) << "attacking, or stunned by its landing";
}

}  // namespace
