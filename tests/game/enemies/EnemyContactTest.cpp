// The ball against an enemy: a stomp from above takes a heart and bounces the ball; any other
// side hurts the ball; both push it away. The turn back at whatever the enemy walks into.
#include "engine/physics/BoxCollider2D.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

class EnemyContact : public enemytest::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor();
  }
  /// The code ball (mass 1, no drag, jump force 6) at `degrees` off straight up of the
  /// enemy's centre, weightless so its velocity stays what the contact made it. No step runs
  /// before the contact is called, so the angle is exactly the one asked.
  game::Ball& BallAt(game::EnemyBase& enemy, float degrees, float distance = 1.0f) {
    game::Ball& ball = CodeBall(AtAngle(enemy.transform().position().xy(), degrees, distance));
    ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    return ball;
  }
  static constexpr float kJump = 6.0f;  // the code ball's jump impulse
};

TEST_F(EnemyContact, AStompOnTheLastHeartKillsAndBouncesWithoutAPush) {
  auto& walker = StandingEnemy("Walker", 0.0f);
  game::Ball& ball = BallAt(walker, 0.0f);
  walker.CollisionBall(ball);
  EXPECT_FALSE(walker.gameObject().activeSelf());
  EXPECT_EQ(walker.curHeart, 0);
  EXPECT_EQ(level->attacks, 0);
  EXPECT_NEAR(Velocity(ball).y, kJump * walker.bounceBall, 1e-4f) << "the bounce alone";
  EXPECT_NEAR(Velocity(ball).x, 0.0f, 1e-5f);
  EXPECT_EQ(sound->Count("die"), 1);
  EXPECT_EQ(sound->Count("jump"), 1);
  EXPECT_EQ(sound->Count("enemy_stomp"), 0) << "the last heart: the death sound only";
  ASSERT_EQ(pool->Copies("EnemyBomb").size(), 1u);
  EXPECT_TRUE(pool->Copies("EnemyBomb")[0]->activeSelf());
}

TEST_F(EnemyContact, AStompThatLeavesAHeartBouncesAndPushesUp) {
  auto& chaser = StandingEnemy("Chaser", 0.0f);
  ASSERT_EQ(chaser.Heart(), 2);
  game::Ball& ball = BallAt(chaser, 10.0f);
  chaser.CollisionBall(ball);
  EXPECT_TRUE(chaser.gameObject().activeSelf());
  EXPECT_EQ(chaser.CurHeat(), 1);
  EXPECT_EQ(level->attacks, 0);
  EXPECT_NEAR(Velocity(ball).y, kJump * chaser.bounceBall + chaser.forceBall, 1e-4f);
  EXPECT_EQ(sound->Count("die"), 0);
  EXPECT_EQ(sound->Count("enemy_stomp"), 1);
}

struct SideCase {
  float degrees;  // of the ball off straight up, clockwise
  bool stomp;
  engine::Vec2 push;  // unit direction the ball is pushed in
};

TEST_F(EnemyContact, TheStompHoldsTo45DegreesInclusiveAndEverythingElseHurts) {
  const SideCase cases[] = {
      {0.0f, true, {0, 1}},    {45.0f, true, {0, 1}},    {-45.0f, true, {0, 1}},
      {45.5f, false, {1, 0}},  {-45.5f, false, {-1, 0}}, {90.0f, false, {1, 0}},
      {134.5f, false, {1, 0}}, {135.0f, false, {0, -1}}, {180.0f, false, {0, -1}},
  };
  for (const SideCase& c : cases) {
    auto& enemy = StandingEnemy("Chaser", 0.0f);
    enemy.heart = enemy.curHeart = 3;
    game::Ball& ball = BallAt(enemy, c.degrees, 1.2f);
    const int attacks = level->attacks;
    enemy.CollisionBall(ball);
    EXPECT_EQ(enemy.curHeart, c.stomp ? 2 : 3) << c.degrees;
    EXPECT_EQ(level->attacks - attacks, c.stomp ? 0 : 1) << c.degrees;
    const engine::Vec2 v = Velocity(ball);
    const engine::Vec2 push = v - engine::Vec2{0.0f, c.stomp ? kJump * enemy.bounceBall : 0.0f};
    EXPECT_NEAR(push.x, c.push.x * enemy.forceBall, 1e-4f) << c.degrees;
    EXPECT_NEAR(push.y, c.push.y * enemy.forceBall, 1e-4f) << c.degrees;
    RemoveBall(ball);
    engine.Destroy(&enemy.gameObject());
    level->hearts = 3;
    Steps(1);
  }
}

TEST_F(EnemyContact, OneLandingWithJumpHeldCountsOnce) {
  // The ball reports a landing and, the next step, the jump's probe off the same enemy.
  auto& chaser = StandingEnemy("Chaser", 0.0f);
  game::Ball& ball = BallAt(chaser, 0.0f);
  chaser.CollisionBall(ball);
  Steps(1);
  chaser.CollisionBall(ball);
  EXPECT_EQ(chaser.curHeart, 1);
  Steps(game::EnemyBase::kContactGuardSteps + 1);
  chaser.CollisionBall(ball);
  EXPECT_EQ(chaser.curHeart, 0) << "a later landing is a new stomp";
}

struct TurnCase {
  float degrees;  // of the contact point off straight up, clockwise
  float curSpeed;
  bool turns;
};

TEST_F(EnemyContact, TheTurnBackHoldsTo55DegreesFromUpAndOnlyAhead) {
  auto& walker = StandingEnemy("Walker", 0.0f);
  const engine::Vec2 c = walker.transform().position().xy();
  const TurnCase cases[] = {
      {0.0f, 1.0f, true},  {55.0f, -1.0f, true},  {-55.0f, 1.0f, true},  {30.0f, 0.0f, false},
      {56.0f, 1.0f, true}, {56.0f, -1.0f, false}, {-56.0f, -1.0f, true}, {-56.0f, 1.0f, false},
      {90.0f, 1.0f, true}, {124.0f, 1.0f, true},  {125.0f, 1.0f, false}, {180.0f, -1.0f, false},
  };
  for (const TurnCase& t : cases)
    EXPECT_EQ(walker.TurnsBackAt(AtAngle(c, t.degrees, 0.6f), t.curSpeed), t.turns)
        << t.degrees << " degrees at " << t.curSpeed;
}

struct WallCase {
  const char* tag;
  bool turns;
};

TEST_F(EnemyContact, AWalkerTurnsAtBoundsAndThingsButNotAtGround) {
  const WallCase cases[] = {{"Bound", true}, {"Untagged", true}, {"Ground", false}};
  for (const WallCase& w : cases) {
    auto& walker = StandingEnemy("Walker", 0.0f);
    engine::GameObject& wall = Box({2.0f, 1.0f}, {0.5f, 2.0f}, engine::RigidbodyType2D::Static, "Wall");
    wall.SetTag(w.tag);
    if (std::string(w.tag) == "Bound") wall.SetLayer(engine::LayerSettings::Current().Find("Bound"));
    Steps(80);  // 1.2 m/s: the wall is reached within a second
    game::EnemyMove* move = walker.GetEnemyMove();
    EXPECT_EQ(move->curSpeed < 0.0f, w.turns) << w.tag;
    if (!w.turns)
      EXPECT_NEAR(walker.transform().position().x, 2.0f - 0.25f - 0.525f, 0.05f) << "pressed on the wall";
    engine.Destroy(&walker.gameObject());
    engine.Destroy(&wall);
    Steps(1);
  }
}

TEST_F(EnemyContact, AWalkerBumpingIntoTheBallHurtsItAndTurns) {
  game::Ball& ball = CodeBall({2.0f, 0.5f});
  auto& walker = StandingEnemy("Walker", 0.0f);
  walker.enemyFinePlayer->SetEnabled(false);  // walking, not chasing
  Steps(60);
  EXPECT_EQ(level->attacks, 1);
  EXPECT_LT(walker.GetEnemyMove()->curSpeed, 0.0f);
  EXPECT_GT(Velocity(ball).x, 0.0f) << "pushed away";
}

}  // namespace
