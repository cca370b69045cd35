// The bomb: hurt from a side it lights its fuse and explodes at the end of the fuse clip; the
// explosion hurts a ball inside it and the bomb is gone 0.2 s later. Stomped to death it
// bounces the ball and walks on while the fuse burns.
#include "engine/render/FigureRenderer.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

class EnemyBoomTest : public enemytest::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    Floor();
  }
  game::EnemyBoom& Bomb(float x = 0.0f) {
    auto& bomb = StandingEnemy<game::EnemyBoom>("Bomb", x);
    bomb.GetEnemyMove()->SetSpeed(0.0f);  // stands where it is put
    bomb.enemyFinePlayer->SetEnabled(false);
    return bomb;
  }
  /// Runs physics steps until `done` or `seconds` of game time; returns the game time then.
  double RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine.time().time + seconds;
    while (!done() && engine.time().time < end) Steps(1);
    return engine.time().time;
  }
  static float FuseSeconds() { return 1.0f; }  // the bomb figure's Attack clip
  static bool FigureShown(game::EnemyBoom& b) { return b.anim->Skeleton()->gameObject().activeSelf(); }
};

TEST_F(EnemyBoomTest, ASideHitExplodesAtTheEndOfTheFuseAndTheBombIsGoneAFifthOfASecondLater) {
  auto& bomb = Bomb();
  game::Ball& ball = CodeBall(AtAngle(bomb.transform().position().xy(), 90.0f, 1.0f));
  Steps(1);
  const double t0 = engine.time().time;
  bomb.CollisionBall(ball);
  EXPECT_EQ(level->attacks, 1);
  EXPECT_EQ(bomb.status, Status::Block);
  EXPECT_FALSE(bomb.Exploding());
  EXPECT_EQ(bomb.anim->Skeleton()->current(0)->name(), "Attack");
  EXPECT_EQ(sound->Count("bomb_fuse"), 1);

  const double bang = RunUntil([&] { return bomb.Exploding(); }, 2.0) - t0;
  EXPECT_NEAR(bang, FuseSeconds(), 0.05);
  EXPECT_FALSE(FigureShown(bomb));
  EXPECT_TRUE(bomb.gameObject().activeSelf());
  EXPECT_EQ(sound->Count("die"), 1) << "the bang";
  ASSERT_EQ(pool->Copies("BombExplosion").size(), 1u);

  const double gone = RunUntil([&] { return !bomb.gameObject().activeSelf(); }, 1.0) - t0;
  EXPECT_NEAR(gone, FuseSeconds() + game::EnemyBoom::kVanishDelay, 0.05);
  EXPECT_EQ(bomb.status, Status::Block) << "it keeps its last status";
}

TEST_F(EnemyBoomTest, AStompKillsItBouncesTheBallAndItWalksOnUntilTheBang) {
  auto& bomb = StandingEnemy<game::EnemyBoom>("Bomb", 0.0f);
  bomb.enemyFinePlayer->SetEnabled(false);
  game::Ball& ball = CodeBall({-6.0f, 0.5f});
  ball.gameObject().GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
  Steps(1);
  Place(ball, AtAngle(bomb.transform().position().xy(), 0.0f, 1.0f));
  bomb.CollisionBall(ball);
  EXPECT_EQ(level->attacks, 0);
  EXPECT_NEAR(Velocity(ball).y, 6.0f * bomb.bounceBall, 1e-4f) << "bounced, no push";
  EXPECT_EQ(bomb.status, Status::Normal);
  const float x0 = bomb.transform().position().x;
  Steps(25);
  EXPECT_FALSE(bomb.Exploding());
  // The ball's landing turned it back; it walks on either way.
  EXPECT_GT(std::fabs(bomb.transform().position().x - x0), 0.4f) << "walking while the fuse burns";
  EXPECT_EQ(bomb.anim->Skeleton()->current(0)->name(), "Attack") << "the walk does not replace the fuse";
  RunUntil([&] { return !bomb.gameObject().activeSelf(); }, 2.0);
  EXPECT_FALSE(bomb.gameObject().activeSelf());
}

TEST_F(EnemyBoomTest, TheExplosionHurtsABallInsideItAndOneTouchingItEvenFromAbove) {
  auto& bomb = Bomb();
  game::Ball& ball = CodeBall({1.3f, 0.5f});  // inside the blast, not touching
  Steps(1);
  bomb.BoomDestroy();
  RunUntil([&] { return bomb.Exploding(); }, 2.0);
  Steps(2);
  EXPECT_EQ(level->attacks, 1) << "caught in the blast";

  ball.status = game::Ball::BallStatus::Active;
  Place(ball, AtAngle(bomb.transform().position().xy(), 0.0f, 1.0f));
  bomb.CollisionBall(ball);
  EXPECT_EQ(level->attacks, 2) << "landing on a bomb that is going off";
}

TEST_F(EnemyBoomTest, AnotherSideHitDuringTheFuseLightsItAgain) {
  auto& bomb = Bomb();
  game::Ball& ball = CodeBall(AtAngle(bomb.transform().position().xy(), -90.0f, 1.0f));
  Steps(1);
  const double t0 = engine.time().time;
  bomb.CollisionBall(ball);
  Run(0.5);
  ball.status = game::Ball::BallStatus::Active;
  Place(ball, AtAngle(bomb.transform().position().xy(), -90.0f, 1.0f));
  const double t1 = engine.time().time;
  bomb.CollisionBall(ball);
  EXPECT_EQ(level->attacks, 2);
  const double bang = RunUntil([&] { return bomb.Exploding(); }, 3.0);
  EXPECT_GT(bang - t0, FuseSeconds() + 0.4);
  EXPECT_NEAR(bang - t1, FuseSeconds(), 0.05);
}

TEST_F(EnemyBoomTest, WithoutAFuseClipItExplodesAtOnce) {
  auto& bomb = Bomb();
  bomb.Anim_Attack.clear();
  bomb.BoomDestroy();
  EXPECT_TRUE(bomb.Exploding());
}

}  // namespace
