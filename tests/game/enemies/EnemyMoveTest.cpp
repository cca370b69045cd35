// An enemy on the move: walking, the chase and its dead zone, what it does when it loses
// sight of the ball or the ball is gone, and how the player's loss stops it for good.
#include "engine/render/FigureRenderer.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

// The floor is laid before each test because StandingEnemy puts enemies on y = 0. Some tests call
// the mover directly, so no physics step blurs the values; the others step the world and watch the
// status, mover speed and body velocity change together.
class EnemyMoveTest : public enemytest::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor();
  }
  static engine::Rigidbody2D& Body(game::EnemyBase& e) {
    return *e.gameObject().GetComponent<engine::Rigidbody2D>();
  }
};

// Rows that do not steer leave curSpeed at 0 as a filler; the test then expects the mover to keep
// its old value.
struct ChaseCase {
  float dx;  // ball x minus enemy x
  bool steers;
  float curSpeed;  // after the step, when it steers
};

TEST_F(EnemyMoveTest, AChaseSteersAtFullSpeedOnlyBeyondOneUnit) {
  auto& chaser = StandingEnemy("Chaser", 0.0f);
  game::EnemyMove& move = *chaser.GetEnemyMove();
  const float s = move.speed;
  const ChaseCase cases[] = {{0.0f, false, 0}, {0.9f, false, 0},   {1.0f, false, 0}, {-1.0f, false, 0},
                             {1.05f, true, s}, {-1.05f, true, -s}, {5.0f, true, s},  {-5.0f, true, -s}};
  for (const ChaseCase& c : cases) {
    // The two starting values differ, so a case inside the dead zone must show both unchanged. At
    // dx = 1.0 exactly they stay 0.7 and 0.3; at 1.05 both become s, at -1.05 both -s.
    Body(chaser).SetVelocity({0.3f, 0.0f});
    move.curSpeed = 0.7f;
    move.MoveTarget({chaser.transform().position().x + c.dx, 0.5f});
    EXPECT_FLOAT_EQ(move.curSpeed, c.steers ? c.curSpeed : 0.7f) << c.dx;
    EXPECT_FLOAT_EQ(Body(chaser).velocity().x, c.steers ? c.curSpeed : 0.3f) << c.dx;
  }
}

TEST_F(EnemyMoveTest, AChaseWithoutABallSteersNowhere) {
  auto& chaser = StandingEnemy("Chaser", 0.0f);
  Steps(1);
  // The chase is forced by hand in a world with no ball, and FixedUpdate is called alone, so the
  // 0.4 read back is what the mover left.
  chaser.status = Status::TargetPlayer;
  Body(chaser).SetVelocity({0.4f, 0.0f});
  chaser.GetEnemyMove()->FixedUpdate();
  EXPECT_FLOAT_EQ(Body(chaser).velocity().x, 0.4f);
}

TEST_F(EnemyMoveTest, LosingSightTheChaserWalksOnTheWayItRan) {
  game::Ball& ball = CodeBall({-4.0f, 0.5f});
  auto& chaser = StandingEnemy("Chaser", 0.0f);
  ASSERT_GT(chaser.GetEnemyMove()->curSpeed, 0.0f) << "it sets off to the right";
  Steps(3);
  ASSERT_EQ(chaser.status, Status::TargetPlayer);
  EXPECT_LT(chaser.GetEnemyMove()->curSpeed, 0.0f) << "towards the ball";
  EXPECT_EQ(sound->Count("enemy_alert"), 1);
  // The chaser set off to the right, so a negative speed after this jump can only be left over
  // from the chase.
  ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({-40.0f, 0.5f});
  Steps(2);
  EXPECT_EQ(chaser.status, Status::Normal);
  Steps(10);
  EXPECT_FLOAT_EQ(chaser.GetEnemyMove()->curSpeed, -chaser.GetEnemyMove()->speed);
  // The mover's own speed is compared exactly, the body's only to within a tenth, since physics
  // acts on the body between steps.
  EXPECT_LT(Body(chaser).velocity().x, -0.9f * chaser.GetEnemyMove()->speed);
}

TEST_F(EnemyMoveTest, TheAlertSoundsWhenAChaseStartsNotEachTimeTheBallFlickersInSight) {
  game::Ball& ball = CodeBall({-4.0f, 0.5f});
  auto& ballBody = *ball.gameObject().GetComponent<engine::Rigidbody2D>();
  auto& chaser = StandingEnemy("Chaser", 0.0f);
  auto inSight = [&](bool seen) {
    // The ball is placed relative to where the chaser is now, because it keeps moving between
    // calls: 4 units to its left is in sight, 40 is not.
    const float x = chaser.transform().position().x;
    ballBody.SetPosition({seen ? x - 4.0f : x - 40.0f, 0.5f});
    ballBody.SetVelocity({});
    Steps(3);
  };
  Steps(3);
  ASSERT_EQ(chaser.status, Status::TargetPlayer);
  EXPECT_EQ(sound->Count("enemy_alert"), 1);
  inSight(false);
  inSight(true);
  ASSERT_EQ(chaser.status, Status::TargetPlayer);
  EXPECT_EQ(sound->Count("enemy_alert"), 1) << "back in sight at once";
  inSight(false);
  // The first gap lasted three steps, 0.06 s at 0.02 s a step; this one lasts over 1.2 s, long
  // enough to count as a new chase.
  Run(1.2);
  inSight(true);
  ASSERT_EQ(chaser.status, Status::TargetPlayer);
  EXPECT_EQ(sound->Count("enemy_alert"), 2) << "a new chase after walking a while";
}

TEST_F(EnemyMoveTest, AfterThePlayersLossNothingMovesTurnsOrSensesFor50Steps) {
  game::Ball& ball = CodeBall({-3.0f, 0.5f});
  auto& chaser = StandingEnemy("Chaser", 0.0f);
  Steps(5);
  ASSERT_EQ(chaser.status, Status::TargetPlayer);
  game::EventDispatcher::Dispatch(engine, game::EventStruct::PlayerLoser{});
  // No step runs between the dispatch and these checks, so the loss has to take effect inside the
  // dispatch itself.
  EXPECT_EQ(chaser.status, Status::Happy);
  EXPECT_FLOAT_EQ(Body(chaser).velocity().x, 0.0f);
  const float x = chaser.transform().position().x;
  const float curSpeed = chaser.GetEnemyMove()->curSpeed;
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    ASSERT_EQ(chaser.status, Status::Happy) << "step " << i << ": the ball is in sight";
    ASSERT_NEAR(chaser.transform().position().x, x, 1e-4f) << "step " << i;
    ASSERT_FLOAT_EQ(chaser.GetEnemyMove()->curSpeed, curSpeed) << "step " << i;
  }
  // The ball is still there, so the enemy stayed Happy by ignoring it, not for want of a target.
  EXPECT_TRUE(ball.gameObject().activeSelf());
  auto* fig = chaser.gameObject().GetComponentInChildren<engine::FigureRenderer>();
  EXPECT_EQ(fig->current(0)->name(), "Happy");
}

TEST_F(EnemyMoveTest, ThePlayersLossStopsAnEnemyWithoutAMoverThroughItsOwnBody) {
  auto& go = Box({0.0f, 3.0f}, {1.0f, 1.0f}, engine::RigidbodyType2D::Dynamic, "Plain enemy");
  auto& body = *go.GetComponent<engine::Rigidbody2D>();
  body.SetGravityScale(0.0f);
  auto& enemy = go.AddComponent<game::EnemyBase>();
  ASSERT_EQ(enemy.GetEnemyMove(), nullptr);
  // Movement on both axes is set so the check covers a full stop, not just the horizontal one a
  // walker would need.
  body.SetVelocity({3.0f, 1.0f});
  game::EventDispatcher::Dispatch(engine, game::EventStruct::PlayerLoser{});
  EXPECT_EQ(enemy.status, Status::Happy);
  EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);
}

TEST_F(EnemyMoveTest, KilledEnemiesAreDeactivatedAndHearNoMoreOfTheLoss) {
  auto& walker = StandingEnemy("Walker", 0.0f);
  Steps(1);
  walker.Die();
  game::EventDispatcher::Dispatch(engine, game::EventStruct::PlayerLoser{});
  // An enemy still listening would have turned Happy here, as the live ones do in the tests above.
  EXPECT_EQ(walker.status, Status::Normal) << "a killed enemy keeps its last status";
}

}  // namespace
