// The ball's status table: hits by status and hearts left (with the level controller's
// answers), the protection flash, falling out of bounds, winning and reviving.
#include <algorithm>

#include "game/ball/BoundCS.h"
#include "tests/game/ball/BallTestSupport.h"

namespace {

using balltest::BallWorld;
using game::Ball;
using Status = game::Ball::BallStatus;

TEST_F(BallWorld, HitByStatusAndHeartsLeft) {
  struct Case {
    Status from;
    int hearts;
    bool sound;
    Status to;
    int events;  // EventInGame GetAttack dispatched
    int hitSounds;
    const char* clip;
  };
  const Case cases[] = {
      {Status::Active, 3, true, Status::Protect, 1, 1, "Hit"},
      {Status::Active, 3, false, Status::Protect, 1, 0, "Hit"},
      {Status::Protect, 3, true, Status::Protect, 0, 0, "Idle"},
      {Status::Block, 3, false, Status::Protect, 1, 0, "Hit"},
      {Status::Active, 1, true, Status::Die, 1, 1, "Lose"},
      {Status::Block, 1, false, Status::Die, 1, 0, "Lose"},
      {Status::Win, 1, true, Status::Win, 0, 0, "Idle"},
      {Status::Die, 1, true, Status::Die, 0, 0, "Idle"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    Ball& ball = CodeBall({10.0f * static_cast<float>(i++), 50.0f});
    Steps(1);
    ball.status = c.from;
    level->hearts = c.hearts;
    level->attacks = 0;
    sound->Clear();
    ball.GetAttack(1, c.sound);
    EXPECT_EQ(ball.status, c.to);
    EXPECT_EQ(level->attacks, c.events);
    EXPECT_EQ(sound->Count("hit"), c.hitSounds);
    // A row that starts in Die expects no second death sound.
    EXPECT_EQ(sound->Count("die"), c.to == Status::Die && c.from != Status::Die ? 1 : 0);
    EXPECT_EQ(Clip(ball), c.clip);
    engine.Destroy(&ball.gameObject());
    Steps(1);
  }
}

TEST_F(BallWorld, ProtectionFlashesTenLegsAndEndsAfterTwoSeconds) {
  Ball& ball = CodeBall({0, 50.0f});
  world.SetGravity({0, 0});
  Steps(1);
  engine::FigureRenderer& fig = *ball.GetBallAnimation()->Skeleton();
  ball.GetProtect();
  // The two runs bracket the 2 s end: still protected at 1.99 s, Active at 2.02 s.
  Run(1.99);
  EXPECT_EQ(ball.status, Status::Protect);
  Run(0.03);
  EXPECT_EQ(ball.status, Status::Active);
  EXPECT_EQ(fig.alpha, 1.0f);

  // The shape of one flash, sampled every 0.01 s.
  ball.GetProtect();
  // A turn counts when alpha changes direction by more than 1e-6, so flat samples and rounding add
  // nothing. The flash starts downwards, hence `falling` begins true, and each turn upwards is
  // also a dip.
  int dips = 0, turns = 0;
  float prev = fig.alpha, minAlpha = 1.0f;
  bool falling = true;
  // 205 samples of 0.01 s cover 2.05 s, a little past the last leg.
  for (int s = 0; s < 205; ++s) {
    engine.Frame(0.01);
    const float a = fig.alpha;
    minAlpha = std::min(minAlpha, a);
    if (falling && a > prev + 1e-6f) {
      falling = false;
      ++turns;
      ++dips;
    } else if (!falling && a < prev - 1e-6f) {
      falling = true;
      ++turns;
    }
    prev = a;
  }
  EXPECT_EQ(dips, 5);   // 10 legs: down and up five times
  // Five turns at the bottoms and four at the tops; the last rise ends the flash without turning.
  EXPECT_EQ(turns, 9);  // 10 legs have 9 turns between them
  EXPECT_NEAR(minAlpha, 0.5f, 0.02f);
  EXPECT_EQ(ball.status, Status::Active);
}

TEST_F(BallWorld, ASecondProtectionRestartsTheFlashAndOnlyItsCallbackRuns) {
  Ball& ball = CodeBall({0, 50.0f});
  world.SetGravity({0, 0});
  Steps(1);
  game::BallAnimation& anim = *ball.GetBallAnimation();
  int first = 0, second = 0;
  anim.FlashAnim(10, [&] { ++first; });
  // Ten legs in 2 s are 0.2 s each, so 1.0 s ends the fifth leg, a downward one, and the restart
  // comes while the figure is dimmed.
  Run(1.0);
  const float mid = anim.Skeleton()->alpha;
  EXPECT_LT(mid, 1.0f);
  anim.FlashAnim(10, [&] { ++second; });
  // This is 2.95 s after the first call, whose callback would have been due at 2 s, so a zero sum
  // shows that the restart dropped it.
  Run(1.95);
  EXPECT_EQ(first + second, 0);
  Run(0.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Through the ball: Active again 2.0 s after the last GetProtect.
  ball.GetProtect();
  Run(1.0);
  ball.GetProtect();
  Run(1.95);
  EXPECT_EQ(ball.status, Status::Protect);
  Run(0.1);
  EXPECT_EQ(ball.status, Status::Active);
}

TEST_F(BallWorld, AWinOrAFallDuringTheFlashIsNotUndone) {
  for (Status later : {Status::Win, Status::Block, Status::Die}) {
    Ball& ball = CodeBall({0, 50.0f});
    Steps(1);
    ball.GetProtect();
    Run(0.5);
    // Set directly in mid-flash. The flash runs out 1.5 s later, and its end must not put Active
    // over a status that came after Protect.
    ball.status = later;
    Run(2.0);
    EXPECT_EQ(ball.status, later);
    engine.Destroy(&ball.gameObject());
    Steps(1);
  }
}

TEST_F(BallWorld, WinStopsTheBallAndItsControls) {
  Ground();
  Ball& ball = CodeBall({0, 3.0f});
  Steps(2);
  // At this speed a ball that was not stopped would drift about 1.2 units in the 20 steps below.
  ball.GetBallMove()->Rigi2D()->SetVelocity({3, -2});
  ball.SetUpBallWin();
  EXPECT_EQ(ball.status, Status::Win);
  EXPECT_EQ(Clip(ball), "Win");
  EXPECT_EQ(sound->Count("win"), 1);
  const engine::Vec3 p = ball.transform().position();
  ball.GetBallMove()->MoveRight();
  ball.GetBallMove()->Jump();
  Steps(20);
  EXPECT_NEAR(ball.transform().position().x, p.x, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, p.y, 1e-4f);  // weightless
  EXPECT_EQ(sound->Count("jump"), 0);
}

/// A platform marker, as the carrying platform is.
class Carrying : public engine::Component, public game::IMakeBallParent {};

TEST_F(BallWorld, FallingOutOfBoundsBlocksCostsAHeartAndRevivesAboveTheCheckpoint) {
  level->checkPoint = {0, 0};
  auto& zone = Box({0, -20.0f}, {40, 4}, engine::RigidbodyType2D::Static, "Bound");
  // As a trigger the zone reports the ball without holding it up, so the ball keeps falling while
  // blocked.
  zone.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  zone.AddComponent<game::BoundCS>();
  Ball& ball = CodeBall({0, -10.0f});
  // The cap of 200 steps ends the loop if the zone is missed, and the assert then reports it.
  for (int s = 0; s < 200 && ball.status != Status::Block; ++s) Steps(1);
  ASSERT_EQ(ball.status, Status::Block);
  EXPECT_EQ(Clip(ball), "Hit");
  EXPECT_EQ(sound->Count("hit"), 1);
  ball.GetBallMove()->MoveRight();  // no control while blocked
  const float vx = ball.GetBallMove()->CurVelocity().x;
  Steps(1);
  EXPECT_EQ(ball.GetBallMove()->CurVelocity().x, vx);
  ball.GetBallMove()->Stop();
  // The heart is taken about 2 s after the block, so nothing has been charged yet at roughly 1.9
  // s.
  Run(1.9);
  EXPECT_EQ(level->attacks, 0);
  EXPECT_EQ(ball.status, Status::Block);
  // Freeze the ball just before the revive so its velocity can be compared.
  world.SetGravity({0, 0});
  ball.GetBallMove()->Rigi2D()->SetVelocity({0.5f, -3.0f});
  Run(0.15);
  EXPECT_EQ(level->attacks, 1);
  EXPECT_EQ(level->hearts, 2);
  EXPECT_EQ(level->comeBacks, 1);
  EXPECT_EQ(ball.status, Status::Protect);
  // Put at checkpoint + 2 up within the last 0.15 s, then moved on by the kept velocity.
  EXPECT_LE(ball.transform().position().y, 2.0f + 1e-4f);
  // Lowest possible height: 0.15 s at -3 from a height of 2 gives 1.55.
  EXPECT_GT(ball.transform().position().y, 2.0f - 3.0f * 0.15f);
  EXPECT_NEAR(ball.GetBallMove()->CurVelocity().y, -3.0f, 1e-3f);  // the fall's velocity is kept
  EXPECT_EQ(Clip(ball), "Idle");
}

TEST_F(BallWorld, FallingOutWithTheLastHeartDiesWithoutRevive) {
  level->hearts = 1;
  auto& zone = Box({0, -5.0f}, {40, 4}, engine::RigidbodyType2D::Static, "Bound");
  zone.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  zone.AddComponent<game::BoundCS>();
  Ball& ball = CodeBall({0, 0.0f});
  for (int s = 0; s < 200 && ball.status != Status::Block; ++s) Steps(1);
  ASSERT_EQ(ball.status, Status::Block);
  Run(2.1);
  EXPECT_EQ(ball.status, Status::Die);
  EXPECT_EQ(level->comeBacks, 1);  // asked, and the level controller refused
  EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST_F(BallWorld, FallingOutWhileRidingAPlatformDoesNothing) {
  auto& zone = Box({0, -5.0f}, {40, 4}, engine::RigidbodyType2D::Static, "Bound");
  zone.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
  zone.AddComponent<game::BoundCS>();
  auto& carrier = engine.CreateObject("Carrier");
  carrier.AddComponent<Carrying>();
  Ball& ball = CodeBall({0, -5.0f});
  // The ball starts inside the zone, so it must be parented before the first step can report the
  // contact.
  ball.transform().SetParent(&carrier.transform(), true);
  world.SetGravity({0, 0});
  Steps(10);
  // Without gravity the ball stays in the zone, and 2.5 s outlasts the 2 s delay after which a
  // block would cost a heart.
  Run(2.5);
  EXPECT_EQ(ball.status, Status::Active);
  EXPECT_EQ(level->attacks, 0);
}

}  // namespace
