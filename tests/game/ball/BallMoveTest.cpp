// The control law: held moves re-applied every step, the air factor, the status gates,
// the jump only with ground under the ball (not from a jump marker, not off a wall), the
// idle settle thresholds, the carrier corner rule and riding a carrying platform.
#include <cmath>

#include "engine/core/Time.h"
#include "tests/game/ball/BallTestSupport.h"

namespace {

using balltest::BallWorld;
using game::Ball;
using Status = game::Ball::BallStatus;

/// The HUD's held buttons: each physics step, before every FixedUpdate, a held direction
/// calls its move again.
class HeldButtons final : public engine::EngineSystem {
 public:
  explicit HeldButtons(game::BallMove& m) : move(m) {}
  void OnFixedStepBegin(float) override {
    if (right) move.MoveRight();
    if (left) move.MoveLeft();
  }
  game::BallMove& move;
  bool right = false, left = false;
};

class Mushroom : public engine::Component, public game::Ijump {};
class Touched : public engine::Component, public game::ICollisionBall {
 public:
  int count = 0;
  void CollisionBall(Ball&) override { ++count; }
};

TEST_F(BallWorld, ReleasingLeftWhileRightIsHeldKeepsTheBallMovingRight) {
  Ground();
  Ball& ball = CodeBall({0, 0.5f}, 0.6f);
  game::BallMove& move = *ball.GetBallMove();
  HeldButtons hud(move);
  engine.AddSystem(&hud);
  Steps(5);
  hud.right = true;
  move.MoveRight();
  Steps(10);
  hud.left = true;  // both held: left was pressed last this step
  move.MoveLeft();
  Steps(1);
  hud.left = false;  // left released: its release calls Stop
  move.Stop();
  EXPECT_FALSE(move.IsMoving);
  const float vx = move.CurVelocity().x;
  Steps(5);
  EXPECT_TRUE(move.IsMoving);
  EXPECT_GT(move.curSpeed, 0.0f);
  EXPECT_GT(move.CurVelocity().x, vx);
  engine.RemoveSystem(&hud);
}

// One physics step with right held: the horizontal impulse (mass 1, no drag, no friction,
// so velocity change = impulse) by status and footing, and whether the run clip starts.
TEST_F(BallWorld, MoveImpulseByStatusAndFooting) {
  struct Case {
    Status status;
    bool grounded;
    float impulse;  // in units of speed
    bool runClip;
  };
  const Case cases[] = {
      {Status::Active, true, 1.0f, true},   {Status::Active, false, 0.5f, true},
      {Status::Protect, true, 1.0f, false}, {Status::Protect, false, 0.5f, false},
      {Status::Block, true, 0.0f, false},   {Status::Win, false, 0.0f, false},
      {Status::Die, true, 0.0f, false},
  };
  Ground();
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    Ball& ball = CodeBall({10.0f * static_cast<float>(i++), c.grounded ? 0.5f : 5.0f});
    ball.GetBallMove()->speed = 2.0f;
    Steps(3);  // Start ran, the grounded ball rests
    ball.status = c.status;
    const float vx = ball.GetBallMove()->CurVelocity().x;
    ball.GetBallMove()->MoveRight();
    EXPECT_TRUE(ball.GetBallMove()->IsMoving);  // the flags change in every status
    Steps(1);
    ball.GetBallMove()->Stop();
    EXPECT_NEAR(ball.GetBallMove()->CurVelocity().x - vx, 2.0f * c.impulse, 1e-3f);
    EXPECT_EQ(Clip(ball) == "Run", c.runClip);
    RemoveBall(ball);  // the ball is a scene singleton: one at a time
  }
}

// Jump pressed for one step over different footing: whether a jump impulse starts, the
// jump sound plays, and the object under the ball is told it was touched.
TEST_F(BallWorld, JumpNeedsGroundUnderTheBallAndNotAJumpMarker) {
  enum class Under { Nothing, Ground, Mushroom };
  struct Case {
    Under under;
    bool jumps;
  };
  const Case cases[] = {{Under::Nothing, false}, {Under::Ground, true}, {Under::Mushroom, false}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    const float x = 20.0f * static_cast<float>(i++);
    Touched* touched = nullptr;
    if (c.under != Under::Nothing) {
      auto& g = Box({x, -0.5f}, {4, 1}, engine::RigidbodyType2D::Static, "Floor");
      touched = &g.AddComponent<Touched>();
      if (c.under == Under::Mushroom) g.AddComponent<Mushroom>();
    }
    Ball& ball = CodeBall({x, c.under == Under::Nothing ? 50.0f : 0.5f}, 0.6f);
    Steps(5);
    sound->Clear();
    if (touched) touched->count = 0;
    ball.GetBallMove()->Jump();
    Steps(1);
    ball.GetBallMove()->StopJump();
    EXPECT_EQ(sound->Count("jump"), c.jumps ? 1 : 0);
    EXPECT_EQ(ball.GetBallMove()->isJumping, c.jumps);
    EXPECT_EQ(ball.GetBallMove()->CurVelocity().y > 4.0f, c.jumps);
    if (touched) {
      EXPECT_EQ(touched->count, 1);  // jumping off it counts as touching it
    }
    engine.Destroy(&ball.gameObject());
    Steps(1);
  }
}

TEST_F(BallWorld, PressingIntoAWallWithJumpHeldDoesNotClimbIt) {
  Box({1.0f, 5.0f}, {1, 20}, engine::RigidbodyType2D::Static, "Wall");  // face at x = 0.5
  Ball& ball = CodeBall({0.0f, 8.0f}, 0.6f);
  game::BallMove& move = *ball.GetBallMove();
  HeldButtons hud(move);
  engine.AddSystem(&hud);
  hud.right = true;
  move.Jump();
  Steps(40);
  engine.RemoveSystem(&hud);
  EXPECT_EQ(sound->Count("jump"), 0);
  EXPECT_GT(ball.transform().position().x, -0.05f);  // it was pressed against the wall
  EXPECT_LT(ball.transform().position().y, 6.0f);    // and slid down it
}

TEST_F(BallWorld, JumpHeldInTheAirStartsTheMomentTheBallLands) {
  Ground();
  Ball& ball = CodeBall({0, 3.0f}, 0.6f);
  game::BallMove& move = *ball.GetBallMove();
  Steps(1);
  move.Jump();
  int jumpsWhileFalling = 0;
  float landedY = 0;  // height at the start of the step that jumped
  for (int s = 0; s < 200 && sound->Count("jump") == 0; ++s) {
    landedY = ball.transform().position().y;
    Steps(1);
    if (sound->Count("jump") == 0 && move.CurVelocity().y > 0.1f) ++jumpsWhileFalling;
  }
  EXPECT_EQ(jumpsWhileFalling, 0);
  ASSERT_EQ(sound->Count("jump"), 1);
  EXPECT_LT(landedY, 0.55f);  // it jumped from the ground, not before
  EXPECT_GT(move.CurVelocity().y, 4.0f);
  // The impulse keeps percentJump of the horizontal speed and cancels the fall.
  move.StopJump();
}

TEST_F(BallWorld, JumpImpulseKeepsAShareOfHorizontalSpeedAndCancelsVertical) {
  Ball& ball = CodeBall({0, 10.0f});
  world.SetGravity({0, 0});
  Steps(2);
  game::BallMove& move = *ball.GetBallMove();
  move.Rigi2D()->SetVelocity({4.0f, -3.0f});
  move.JumpAddForce(0.5f);
  EXPECT_FLOAT_EQ(move.CurVelocity().x, 4.0f * move.percentJump);
  EXPECT_FLOAT_EQ(move.CurVelocity().y, move.force * 0.5f);
  EXPECT_TRUE(move.isJumping);
  EXPECT_EQ(sound->Count("jump"), 1);
}

// The settle at rest, called as the physics step calls it: at or below 0.05 m/s the
// velocity becomes exactly zero and the rest timer runs; above, the timer resets.
TEST_F(BallWorld, IdleSettleThresholds) {
  Ground();
  Ball& ball = CodeBall({0, 0.5f}, 0.6f);
  game::BallMove& move = *ball.GetBallMove();
  Steps(20);
  struct Case {
    engine::Vec2 v;
    bool settles;
  };
  const Case cases[] = {
      {{0.05f, 0}, true}, {{0, -0.04f}, true}, {{0.06f, 0}, false}, {{-0.03f, 0.05f}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v.x);
    move._isIdleTimer = 0.3f;
    move.Rigi2D()->SetVelocity(c.v);
    move.FixedUpdate();
    if (c.settles) {
      EXPECT_EQ(move.CurVelocity().x, 0.0f);
      EXPECT_EQ(move.CurVelocity().y, 0.0f);
      EXPECT_FLOAT_EQ(move._isIdleTimer, 0.32f);
    } else {
      EXPECT_EQ(move._isIdleTimer, 0.0f);
      EXPECT_FLOAT_EQ(move.CurVelocity().x, c.v.x);
    }
  }
}

TEST_F(BallWorld, RestingHalfASecondTurnsTheBallUprightAndIdle) {
  Ground();
  Ball& ball = CodeBall({0, 0.5f}, 0.6f);
  Steps(2);
  // The run clip without a press (a tap would now nudge the ball for one step).
  ball.GetBallAnimation()->SetAnim(0, ball.GetBallAnimation()->run_Play, true);
  ball.GetBallMove()->Rigi2D()->SetRotation(40.0f);
  ASSERT_EQ(Clip(ball), "Run");
  Steps(20);  // 0.4 s of rest: not yet
  EXPECT_EQ(Clip(ball), "Run");
  Steps(15);
  EXPECT_EQ(Clip(ball), "Idle");
  EXPECT_NEAR(ball.transform().rotation(), 0.0f, 0.01f);
}

TEST_F(BallWorld, AHitClipWhileRestingGivesWayToIdleAgain) {
  Ground();
  Ball& ball = CodeBall({0, 0.5f}, 0.6f);
  Steps(40);  // at rest for more than half a second
  ASSERT_EQ(Clip(ball), "Idle");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 0) {
      ball.GetAttack(1, false);
    } else {  // the hit after it lands in the protection; ask for its clip as a hit does
      game::BallAnimation* anim = ball.GetBallAnimation();
      anim->SetAnim(0, anim->hit_Play, true);
    }
    ASSERT_EQ(Clip(ball), "Hit");
    Steps(10);  // the turn upright started on one of these steps has ended
    EXPECT_EQ(Clip(ball), "Idle");
  }
}

// A press and its release both before the next physics step (a quick tap of a key, a
// click, a finger): the step still acts on the press once, and only once.
TEST_F(BallWorld, ATapBetweenTwoStepsCountsForTheNextStep) {
  Ground();
  Ball& ball = CodeBall({0, 0.5f}, 0.6f);
  game::BallMove& move = *ball.GetBallMove();
  move.speed = 2.0f;
  Steps(40);
  sound->Clear();
  move.Jump();
  move.StopJump();
  EXPECT_FALSE(move.IsJumping) << "the flag follows the control";
  Steps(1);
  EXPECT_EQ(sound->Count("jump"), 1);
  EXPECT_GT(move.CurVelocity().y, 4.0f);
  Steps(60);  // up, down and settled: no second jump from the same tap
  EXPECT_EQ(sound->Count("jump"), 1);

  Steps(40);
  const float vx = move.CurVelocity().x;
  move.MoveLeft();
  move.Stop();
  Steps(1);
  EXPECT_LT(move.CurVelocity().x, vx - 1.0f) << "one step of the left impulse";
  const float after = move.CurVelocity().x;
  Steps(1);
  EXPECT_GE(move.CurVelocity().x, after) << "and no more";
}

/// A carrier that records how it was asked to slide.
class Carrier : public engine::Component, public game::IMoveBackConner {
 public:
  std::vector<engine::Vec2> asked;
  void MoveBack(engine::Vec2 d) override {
    asked.push_back(d);
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(d.Normalized() * 2.0f);
  }
};

TEST_F(BallWorld, PushingAWallFromACarrierSlidesTheCarrierBackAndSpinsTheBall) {
  auto& carrierGo = Box({0, -0.5f}, {6, 1}, engine::RigidbodyType2D::Kinematic, "Carrier");
  Carrier& carrier = carrierGo.AddComponent<Carrier>();
  Box({1.0f, 1.0f}, {1, 2}, engine::RigidbodyType2D::Static, "Wall");  // wall face at x = 0.5
  Ball& ball = CodeBall({0.0f, 0.5f}, 0.6f);
  ball.GetBallMove()->Rigi2D()->SetFreezeRotation(true);
  Steps(3);
  game::BallMove& move = *ball.GetBallMove();
  const float rot = move.Rigi2D()->rotation();
  const float vx = move.CurVelocity().x;
  move.MoveRight();
  move.FixedUpdate();  // one physics step's worth of the law
  ASSERT_EQ(carrier.asked.size(), 1u);
  EXPECT_EQ(carrier.asked[0], engine::Vec2(-move.speed, 0.0f));
  EXPECT_NEAR(move.Rigi2D()->rotation(), rot - 5.0f, 1e-3f);
  EXPECT_FLOAT_EQ(move.CurVelocity().x, vx);  // no impulse on the ball
  move.MoveLeft();                            // away from the wall: an ordinary push
  move.FixedUpdate();
  EXPECT_EQ(carrier.asked.size(), 1u);
  EXPECT_NEAR(move.CurVelocity().x, vx - move.speed, 1e-4f);
}

/// A platform that carries the ball as its child from the first touch.
/// Moves its transform every step, as a tweened mover does.
class Platform : public engine::Component, public game::ICollisionBall, public game::IMakeBallParent {
 public:
  float speed = 0;  // m/s
  void CollisionBall(Ball& ball) override { ball.transform().SetParent(&transform(), true); }
  void FixedUpdate() override {
    const engine::Vec3 p = transform().position();
    transform().SetPosition({p.x + speed * gameObject().engine().time().fixedDeltaTime, p.y, p.z});
  }
};

TEST_F(BallWorld, RidesAMovingPlatformAndJumpsOffItIntoTheMap) {
  auto& map = engine.CreateObject("Map");
  level->mapRoot = &map.transform();
  auto& pf = Box({0, -0.25f}, {4, 0.5f}, engine::RigidbodyType2D::Kinematic, "Platform");
  Platform& mover = pf.AddComponent<Platform>();
  Ball& ball = CodeBall({0, 0.6f}, 0.6f);
  Steps(10);
  ASSERT_EQ(ball.transform().parent(), &pf.transform());
  mover.speed = 1.5f;
  const float bx = ball.transform().position().x, px = pf.transform().position().x;
  Steps(50);  // 1 s
  const float carried = ball.transform().position().x - bx;
  EXPECT_NEAR(carried, pf.transform().position().x - px, 0.05f);
  EXPECT_NEAR(carried, 1.5f, 0.05f);
  ball.GetBallMove()->Jump();
  Steps(1);
  ball.GetBallMove()->StopJump();
  EXPECT_EQ(ball.transform().parent(), &map.transform());
  EXPECT_EQ(ball.transform().localScale(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(ball.transform().localPosition().z, 0.0f);
  EXPECT_GT(ball.GetBallMove()->CurVelocity().y, 4.0f);
}

}  // namespace
