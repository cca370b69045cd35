// Movers that set or steer a body's velocity: the switchable drive, the cycling elevator
// (timed in real seconds), the shuttle, the cart pushed back from walls and the smoothed
// mover.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/level/LevelRoot.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/ElevatorVelocity.h"
#include "game/mechanisms/GroundMoveCS.h"
#include "game/mechanisms/MoveBackConner.h"
#include "game/mechanisms/MoveBase.h"
#include "game/mechanisms/MoveVelocity.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

using engine::RigidbodyType2D;
using engine::Vec2;

class VelocityMovers : public switchtest::MechWorld {};

// Checks that the running drive rewrites its velocity each step while Stop acts inside the call
// itself. With direction {0, 1} and speed 2, forward gives {0, 2} and back the negative, {0, -2}.
TEST_F(VelocityMovers, TheDriveSetsItsVelocityEveryStepForwardOrBackAndStops) {
  engine::GameObject& go = Make("MoveVelocity", {0, 0});
  auto* drive = go.GetComponent<game::MoveVelocity>();
  auto* body = go.GetComponent<engine::Rigidbody2D>();
  drive->direction = {0, 1};
  drive->speed = 2;
  Steps(2);
  EXPECT_EQ(body->velocity(), (Vec2{0, 0})) << "not driving yet";
  drive->MoveForward();
  Steps(1);
  body->SetVelocity({5, 5});  // knocked: the next step sets it again
  Steps(1);
  EXPECT_EQ(body->velocity(), (Vec2{0, 2}));
  drive->MoveBack();
  Steps(1);
  EXPECT_EQ(body->velocity(), (Vec2{0, -2}));
  drive->Stop();
  EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
  // Stop has already zeroed the body, so a non-zero velocity is needed here to tell "no longer
  // writing" from "writing zero every step".
  body->SetVelocity({1, 0});
  Steps(1);
  EXPECT_EQ(body->velocity(), (Vec2{1, 0})) << "stopped: left alone";
}

TEST_F(VelocityMovers, ADriveAskedForBeforeItsFirstFrameKeepsItsWay) {
  engine::GameObject& go = Make("MoveVelocity", {0, 0});
  auto* drive = go.GetComponent<game::MoveVelocity>();
  // No step has run yet, so the request arrives before the drive's first update. A negative x
  // afterwards shows that starting up does not wipe it.
  drive->MoveBack();  // a switch reached it in the frame it was made
  Steps(2);
  EXPECT_LT(go.GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f);
}

TEST_F(VelocityMovers, TheCyclingElevatorRestsRisesRestsAndFallsOnRealTime) {
  Ground(-1.0f);
  engine::GameObject& go = Make("ElevatorVelocity", {0, 0});
  auto* body = go.GetComponent<engine::Rigidbody2D>();
  // Half speed game time: the cycle does not care.
  engine.time().timeScale = 0.5f;
  struct Phase {
    double realSecond;
    RigidbodyType2D type;
    bool rising;
  };
  // One sample per two seconds of the cycle: rest, rise, rest, fall, rest, rise again. The fall is
  // the only phase with a Dynamic body, and the last entry shows the cycle repeating. Times must
  // ascend, because the clock is not reset between samples.
  const Phase phases[] = {{1.0, RigidbodyType2D::Kinematic, false}, {3.0, RigidbodyType2D::Kinematic, true},
                          {5.0, RigidbodyType2D::Kinematic, false}, {7.0, RigidbodyType2D::Dynamic, false},
                          {9.0, RigidbodyType2D::Kinematic, false}, {11.0, RigidbodyType2D::Kinematic, true}};
  // The target times are offsets from here, since the unscaled clock need not start at zero.
  const double t0 = engine.time().unscaledTime;
  for (const Phase& p : phases) {
    while (engine.time().unscaledTime - t0 < p.realSecond) engine.Frame(0.01f);
    SCOPED_TRACE("at " + std::to_string(p.realSecond) + " s");
    EXPECT_EQ(body->bodyType(), p.type);
    // Resting and falling both count as not rising; the body type above is what separates them.
    EXPECT_EQ(body->velocity().y > 0.1f, p.rising);
  }
}

TEST_F(VelocityMovers, TheShuttleTurnsOnlyForWhatIsTaggedGround) {
  auto& wall = Box({4, 0}, {0.2f, 3}, RigidbodyType2D::Static, "Wall");
  auto& post = Box({-4, 0}, {0.2f, 3}, RigidbodyType2D::Static, "Post");  // untagged
  wall.SetTag("Ground");
  engine::GameObject& go = Make("GroundMoveCS", {0, 0});
  auto* shuttle = go.GetComponent<game::GroundMoveCS>();
  Steps(1);
  EXPECT_EQ(shuttle->curDirection, (Vec2{1, 0}));
  EXPECT_FLOAT_EQ(shuttle->curSpeed, shuttle->speed);
  Steps(100);  // reaches the wall at x = 4 - 0.1 - 1.65 in about a second
  EXPECT_FLOAT_EQ(shuttle->curSpeed, -shuttle->speed) << "turned at the wall";
  Steps(200);
  // At contact the centre would be near -4 + 0.1 + 1.65 = -2.25, so a centre left of -4 means it
  // carried on past the post.
  EXPECT_LT(go.transform().position().x, -4.0f) << "the untagged post does not turn it";
  (void)post;
}

TEST_F(VelocityMovers, TheShuttlePutsItsRiderDownInItsLevelNotAtTheSceneRoot) {
  auto& levelObject = engine.CreateObject("Level");
  levelObject.AddComponent<engine::LevelRoot>();
  engine::GameObject& go = Make("GroundMoveCS", {0, 0}, &levelObject.transform());
  // Standing still keeps the ball's landing and take-off independent of the shuttle's own travel.
  go.GetComponent<game::GroundMoveCS>()->speed = 0.0f;
  game::Ball& ball = TemplateBall({0, 0.8f});
  // Long enough for the ball to drop onto the shuttle and become its child, which the parent check
  // confirms before the ball is sent off again.
  Run(0.5);
  ASSERT_EQ(ball.transform().parent(), &go.transform());
  ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({0, 8});  // off it
  Run(0.3);
  EXPECT_EQ(ball.transform().parent(), &levelObject.transform());
}

TEST_F(VelocityMovers, TheCartSlidesAwayFromTheWallTheBallPushesFromOnTop) {
  Ground(0.0f);
  Box({2.0f, 1.5f}, {0.2f, 3}, RigidbodyType2D::Static, "Wall");
  engine::GameObject& cart = Make("MoveBackConner", {0.6f, 0});
  auto* conner = cart.GetComponent<game::MoveBackConner>();
  game::Ball& ball = TemplateBall({1.3f, 1.5f});
  Run(1.0);
  // Taken after a second of settling, so only the push is measured and not the drop onto the
  // ground.
  const float x0 = cart.transform().position().x;
  // The push is asked for again before every step, so the ball is still pressing when the cart's
  // velocity is read.
  for (int i = 0; i < 25; ++i) {
    ball.GetBallMove()->MoveRight();
    Steps(1);
  }
  // Set each step to -percent; the ground's friction takes a little off within the step.
  EXPECT_NEAR(cart.GetComponent<engine::Rigidbody2D>()->velocity().x, -conner->percent, 0.15f);
  EXPECT_LT(cart.transform().position().x, x0 - 0.2f) << "pushed back from the wall";
  EXPECT_NEAR(ball.transform().position().x, 1.4f, 0.1f) << "the ball rolls in place against the wall";
  conner->MoveBack({0, 0});  // no way to go: left alone
}

TEST_F(VelocityMovers, TheSmoothedMoverEasesToItsSpeedJumpsTurnsAndStops) {
  Ground(0.0f);
  engine::GameObject& go = Make("MoveBase", {0, 0.05f});
  auto* m = go.GetComponent<game::MoveBase>();
  auto* body = go.GetComponent<engine::Rigidbody2D>();
  Run(0.5);
  // Five steps are few enough to catch the mover in between: already above 0.2 but still under 80%
  // of its top speed.
  for (int i = 0; i < 5; ++i) {
    m->Move(1.0f);
    Steps(1);
  }
  EXPECT_GT(body->velocity().x, 0.2f);
  EXPECT_LT(body->velocity().x, m->maxSpeed * 0.8f) << "eased, not set";
  for (int i = 0; i < 60; ++i) {
    m->Move(1.0f);
    Steps(1);
  }
  EXPECT_NEAR(body->velocity().x, m->maxSpeed, 0.05f);
  // Unlike Move, MoveBack and Stop show their full effect with no step in between, so both are
  // read straight after the call.
  m->MoveBack();
  EXPECT_FLOAT_EQ(body->velocity().x, -m->maxSpeed);
  m->Stop();
  EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
  m->Jump(1.0f);
  Steps(3);
  EXPECT_GT(body->velocity().y, 0.0f);
  Run(1.0);
  // Heading for a point: moves while more than a unit away.
  m->MoveTarget(go.transform().position().xy() + Vec2{0.5f, 0});
  // The point is 0.5 away, inside the one-unit limit, so no horizontal speed is set.
  EXPECT_FLOAT_EQ(body->velocity().x, 0.0f);
  m->OnOff(true);  // a switch drives it
  // OnOff(true) is called once and no Move follows, so the switched-on state itself must keep
  // driving through all 60 steps.
  Steps(60);
  EXPECT_NEAR(body->velocity().x, m->maxSpeed, 0.05f);
  m->OnOff(false);
  Steps(2);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
}

}  // namespace
