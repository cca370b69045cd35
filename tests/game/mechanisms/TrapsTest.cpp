// Traps on the ball's headless world: the hearts a resting contact costs, saws on rails,
// planks and blocks that give way (and come back on a revive), spears, presses, bounce pads,
// pushers and rotators, each made from its shipped template.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/EventDispatcher.h"
#include "game/mechanisms/AddForceAuto.h"
#include "game/mechanisms/AutoRotation.h"
#include "game/mechanisms/DropItem.h"
#include "game/mechanisms/DropWooden.h"
#include "game/mechanisms/LaserItem.h"
#include "game/mechanisms/MushRoom.h"
#include "game/mechanisms/SawCS.h"
#include "game/mechanisms/Sawblade.h"
#include "game/mechanisms/Spear.h"
#include "game/mechanisms/SpearCS.h"
#include "game/mechanisms/stamping.h"
#include "tests/game/mechanisms/MechanismsTestSupport.h"

namespace {

using mechtest::MechWorld;
using mechtest::Status;
using Body = engine::RigidbodyType2D;

// Checks that each template can be built, not how it behaves: no step is run, and a rise in the
// object count is enough because the exact number of objects is not fixed here.
TEST_F(MechWorld, EveryTrapTemplateMakesItsObject) {
  for (const char* name :
       {"Sawblade", "SawCS", "SawArm", "Spear", "SpearCS", "SpearStop", "Press", "DropWooden", "DropItem",
        "Laser", "LaserItem", "MushRoom", "MushroomCS", "Balloon", "Marker"}) {
    SCOPED_TRACE(name);
    const std::size_t before = engine.ObjectCount();
    Make(name, {0, 50});
    EXPECT_GT(engine.ObjectCount(), before);
  }
}

// A ball resting on a hazard that hurts on every step of contact: the protection after
// each hit spaces the hits 2 s apart, instead of one hit per physics step.
TEST_F(MechWorld, RestingOnASawOrASpearCostsAHeartEveryTwoSeconds) {
  for (const bool saw : {true, false}) {
    SCOPED_TRACE(saw ? "SawCS" : "Spear");
    // The top of the hazard lies at 0.25 + 0.25 = 0.5, wide enough for the ball dropped from 1.2
    // to stay on it.
    auto& hazard = Box({0, 0.25f}, {6, 0.5f}, Body::Static, "Hazard");
    if (saw)
      hazard.AddComponent<game::SawCS>();
    else
      hazard.AddComponent<game::Spear>();
    // More hearts than the run can cost, so the ball does not run out of them while the hits are
    // being timed.
    level->hearts = 10;
    level->attacks = 0;
    game::Ball& ball = TemplateBall({0, 1.2f});
    std::vector<double> hits;
    // Long enough for the hits at about t, t + 2 and t + 4, and too short for a fourth at t + 6,
    // whenever the ball lands.
    for (int s = 0; s < 290; ++s) {  // 5.8 s
      const int before = level->attacks;
      Steps(1);
      // A hit is timed by the step on which the attack count rose, so the times are exact to one
      // step of 0.02 s.
      if (level->attacks > before) hits.push_back(Now());
    }
    ASSERT_EQ(hits.size(), 3u) << "one hit, then one each time the protection ends";
    EXPECT_NEAR(hits[1] - hits[0], 2.0, 0.05);
    EXPECT_NEAR(hits[2] - hits[0], 4.0, 0.05);
    EXPECT_EQ(level->hearts, 7);
    EXPECT_LT(std::fabs(ball.transform().position().x), 0.5f) << "the ball stayed on it";
    RemoveBall(ball);
    engine.Destroy(&hazard);
    Steps(1);
  }
}

TEST_F(MechWorld, SawbladeRunsToItsEndAndBackAtAnEvenSpeed) {
  auto& saw = Make("Sawblade", {0, 5});
  auto& blade = *saw.GetComponent<game::Sawblade>();
  blade.endPoint = &Point({4, 5});
  // The time is for one way: 4 units in 2 s is 2 units a second, or 0.04 a step. That gives x = 2
  // and 4 on the way out, then 2 and 0 on the way back.
  blade.time = 2.0f;
  Steps(1);
  const double t0 = Now();
  const float expected[] = {2, 4, 2, 0};  // at 1, 2, 3 and 4 s
  for (int i = 0; i < 4; ++i) {
    // Waits on the game clock instead of counting steps, so a late stop in one round does not
    // shift the next. The 1e-6 keeps rounding from costing an extra step.
    StepsUntil([&] { return Now() - t0 >= 1.0 * (i + 1) - 1e-6; }, 100);
    EXPECT_NEAR(saw.transform().position().x, expected[i], 0.1f) << "at " << i + 1 << " s";
    EXPECT_FLOAT_EQ(saw.transform().position().y, 5.0f);
  }
}

TEST_F(MechWorld, ASawbladeRunningIntoTheBallCostsOneHeart) {
  Ground();
  auto& saw = Make("Sawblade", {-4, 1.0f});
  saw.GetComponent<game::Sawblade>()->endPoint = &Point({4, 1.0f});
  saw.GetComponent<game::Sawblade>()->time = 1.0f;
  game::Ball& ball = TemplateBall({0, 0.5f});
  // At 8 units a second the saw crosses the ball after about half a second. The 1.2 s run covers
  // the whole pass and the start of the return, yet stays inside the 2 s protection.
  Steps(60);
  EXPECT_EQ(level->attacks, 1) << "the protection covers the rest of the pass";
  EXPECT_EQ(ball.status, Status::Protect);
}

struct PlankCase {
  const char* name;
  bool ball;          // the ball lands, else a box
  bool fromTop;       // dropped on its top, else rolled into its side
  bool supportAngle;  // the template's split, else 45 / 45
  // Expected result, compared both with IsDrop and with the body having turned dynamic.
  bool gives;
};

// The plank gives way only under the ball landing on top; with or without its split.
TEST_F(MechWorld, PlankGivesWayOnlyUnderTheBallLandingOnTop) {
  const PlankCase cases[] = {{"ball on top", true, true, true, true},
                             {"ball on top, no split", true, true, false, true},
                             {"ball into its side", true, false, true, false},
                             {"ball into its side, no split", true, false, false, false},
                             {"box on top", false, true, true, false}};
  Ground();
  for (const PlankCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A raised plank to land on, or one lying on the ground in the ball's way.
    auto& go = Make("DropWooden", c.fromTop ? engine::Vec2{0, 2.0f} : engine::Vec2{3, 0.35f});
    auto& plank = *go.GetComponent<game::DropWooden>();
    // Takes the split object away from the plank, so it has to judge the contact by its own
    // default angles.
    if (!c.supportAngle) plank.supperAngle.Reset();
    auto* sprite = go.GetComponent<engine::SpriteRenderer>();
    engine::GameObject* dropped = nullptr;
    game::Ball* ball = nullptr;
    if (c.ball) {
      // Without the split only a landing near the middle of this flat plank reads as its top.
      const float x = c.supportAngle ? 0.4f : 0.1f;
      ball = &TemplateBall(c.fromTop ? engine::Vec2{x, 3.5f} : engine::Vec2{0, 0.5f});
      dropped = &ball->gameObject();
      // Rolls the ball into the plank lying at x = 3; without this it would stay where it was
      // made.
      if (!c.fromTop) ball->GetBallMove()->Rigi2D()->SetVelocity({5, 0});
    } else {
      dropped = &Box({0.3f, 3.5f}, {0.8f, 0.8f}, Body::Dynamic, "Crate");
    }
    float dimmest = 1.0f;
    // Times of the first step on which each event was seen; -1 means it has not happened.
    double gaveWay = -1.0, landed = -1.0;
    // 2.4 s in all: the fall onto the plank, the blinking, and the plank's own fall have to fit
    // in.
    for (int s = 0; s < 120; ++s) {
      Steps(1);
      if (plank.IsDrop && landed < 0) landed = Now();
      // Sampled on each step because the blinking ends opaque, so the final alpha alone would not
      // show that it happened.
      dimmest = std::min(dimmest, sprite->color.a);
      if (gaveWay < 0 && go.GetComponent<engine::Rigidbody2D>()->isDynamic()) gaveWay = Now();
    }
    EXPECT_EQ(plank.IsDrop, c.gives);
    EXPECT_EQ(gaveWay >= 0, c.gives);
    if (c.gives) {
      EXPECT_NEAR(gaveWay - landed, plank.timeDrop, 0.06) << "it blinks for timeDrop, then falls";
      EXPECT_LT(dimmest, 0.5f) << "it blinked";
      EXPECT_FLOAT_EQ(sprite->color.a, 1.0f) << "opaque again when it falls";
      // Started at 2.0, so the plank has really moved and did not merely change its body type.
      EXPECT_LT(go.transform().position().y, 1.9f);
    } else {
      EXPECT_FLOAT_EQ(dimmest, 1.0f);
    }
    engine.Destroy(dropped);
    engine.Destroy(&go);
    Steps(1);
  }
}

TEST_F(MechWorld, ARevivePutsTheFallenPlankBackReadyToGiveWayAgain) {
  Ground();
  auto& go = Make("DropWooden", {0, 2.0f});
  auto& plank = *go.GetComponent<game::DropWooden>();
  auto* body = go.GetComponent<engine::Rigidbody2D>();
  game::Ball* ball = &TemplateBall({0, 3.5f});
  Steps(100);
  ASSERT_TRUE(body->isDynamic());
  // Removed before the revive, so that this ball cannot land on the restored plank and set it off
  // at once.
  RemoveBall(*ball);
  Steps(30);  // the plank lies on the ground
  ASSERT_LT(go.transform().position().y, 1.0f);

  game::EventDispatcher::Dispatch(engine, game::EventStruct::ReLife{});
  Steps(1);
  // All three must be reset together: the flag lets the plank react to a landing again, the static
  // body holds it up, and the position puts it back at its height of 2.
  EXPECT_FALSE(plank.IsDrop);
  EXPECT_EQ(body->bodyType(), Body::Static);
  EXPECT_NEAR(go.transform().position().y, 2.0f, 1e-4f);
  ball = &TemplateBall({0.5f, 3.5f});
  // The same 2 s as the first drop. Giving way a second time shows that no state from the first
  // drop was left behind.
  Steps(100);
  EXPECT_TRUE(plank.IsDrop);
  EXPECT_TRUE(body->isDynamic()) << "it gives way again";
}

TEST_F(MechWorld, ABlockDropsOnceAfterItsDelayAndARevivePutsItBack) {
  Ground();
  auto& go = Make("DropItem", {0, 1.5f});
  auto& block = *go.GetComponent<game::DropItem>();
  auto* body = go.GetComponent<engine::Rigidbody2D>();
  game::Ball& ball = TemplateBall({0, 3.0f});
  // The block's tween is its waiting time, so the step on which it starts playing marks the first
  // touch.
  const int toTouch = StepsUntil([&] { return block.tween.IsPlaying(); }, 100);
  ASSERT_LT(toTouch, 100);
  const double touched = Now();
  StepsUntil([&] { return body->isDynamic(); }, 100);
  EXPECT_NEAR(Now() - touched, block.timeDelay, 0.04);
  Steps(50);
  EXPECT_LT(go.transform().position().y, 1.0f) << "it fell";
  // Calls the contact handler by hand on a block that has already dropped; a new tween here would
  // mean a second drop.
  block.CollisionBall(ball);
  EXPECT_FALSE(block.tween.IsPlaying()) << "a falling block ignores contacts";
  RemoveBall(ball);
  Steps(1);

  game::EventDispatcher::Dispatch(engine, game::EventStruct::ReLife{});
  Steps(1);
  EXPECT_EQ(body->bodyType(), Body::Static);
  EXPECT_NEAR(go.transform().position().y, 1.5f, 1e-4f);
  // A revive also cancels a drop that still waits.
  game::Ball& far = TemplateBall({20, 0.5f});
  // The ball stands 20 units away, so no real contact can restart the wait. The direct call starts
  // the delay, and the revive below comes before any step is run.
  block.CollisionBall(far);
  ASSERT_TRUE(block.tween.IsPlaying());
  game::EventDispatcher::Dispatch(engine, game::EventStruct::ReLife{});
  Steps(40);
  EXPECT_EQ(body->bodyType(), Body::Static);
}

TEST_F(MechWorld, AHeldSpearDropsWhicheverWayItsSwitchTurns) {
  for (const bool on : {true, false}) {
    // Made turned by 180 degrees, the way a held spear hangs; it must stay kinematic until the
    // switch calls it.
    auto& go = Make("Spear", {0, 5}, 180);
    auto* body = go.GetComponent<engine::Rigidbody2D>();
    Steps(1);
    EXPECT_TRUE(body->isKinematic());
    // Called through the interface that switch targets implement. Both values must release the
    // spear, so the value itself carries no meaning for it.
    static_cast<game::IOnOffSwitch*>(go.GetComponent<game::Spear>())->OnOff(on);
    Steps(20);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_LT(go.transform().position().y, 4.5f);
    engine.Destroy(&go);
  }
}

TEST_F(MechWorld, ASpearShaftStopsAtGroundWaitsAndRunsBackAtTheSameSpeed) {
  auto& shaft = Make("SpearCS", {0, 5});
  auto& spear = *shaft.GetComponent<game::SpearCS>();
  // The length of dir is the speed: 2 units a second, or 0.04 a step. The shaft needs about 1.4 s
  // to reach the stop, well within the 200 steps allowed.
  spear.dir = {2, 0};
  spear.delay = 1.0f;
  Make("SpearStop", {4, 5});
  Steps(1);
  const int toStop = StepsUntil([&] { return !spear.move; }, 200);
  ASSERT_LT(toStop, 200);
  const double stopped = Now();
  const float stopX = shaft.transform().position().x;
  // Its trigger (2.0 long) meets the stop's side (at 3.75) with its end.
  EXPECT_NEAR(stopX, 3.75f - 1.0f, 0.06f);
  StepsUntil([&] { return spear.move; }, 100);
  EXPECT_NEAR(Now() - stopped, 1.0, 0.03);
  EXPECT_NEAR(shaft.transform().position().x, stopX, 0.01f) << "it waited where it stopped";
  Steps(25);
  // The return is made by reversing dir, so the speed stays the same. After 25 steps, half a
  // second, the shaft is 1 unit back from where it stopped.
  EXPECT_FLOAT_EQ(spear.dir.x, -2.0f);
  EXPECT_NEAR(shaft.transform().position().x, stopX - 2.0f * 0.5f, 0.06f) << "back at 2 units a second";
}

TEST_F(MechWorld, APressFallsRestsTwoSecondsRisesAndFallsAgain) {
  Ground();
  auto& press = Make("Press", {0, 4});
  auto& cycle = *press.GetComponent<game::stamping>();
  // The moving head has a body of its own, and its body type shows the phase: dynamic while it
  // falls and rests, kinematic while it is lifted.
  engine::Rigidbody2D& head = *cycle.rg2DTop;
  Steps(60);  // 1.2 s: down
  EXPECT_TRUE(head.isDynamic());
  EXPECT_NEAR(head.transform().position().y, 0.7f, 0.05f) << "resting on the ground";
  EXPECT_EQ(sound->Count("press_slam"), 1);
  const int toRise = StepsUntil([&] { return head.isKinematic(); }, 100);
  // Read straight from the game clock, with no start time subtracted, because the press begins its
  // fall as the test begins. Any steps added before it would break this check.
  EXPECT_NEAR(Now(), 2.0, 0.05) << "after 2 s down it rises";
  ASSERT_LT(toRise, 100);
  // The lift time converted to steps, plus two to allow for rounding and the step on which the
  // lift began.
  Steps(static_cast<int>(cycle.timeMoveTop / 0.02f) + 2);
  EXPECT_NEAR(head.transform().position().y, 4.0f, 0.1f) << "at the top";
  Steps(40);
  EXPECT_TRUE(head.isDynamic()) << "and falls again";
  EXPECT_NEAR(head.transform().position().y, 0.7f, 0.05f);
  EXPECT_EQ(sound->Count("press_slam"), 2);
}

TEST_F(MechWorld, ALaserItemIsOffWhileItsSwitchIsOn) {
  auto& go = Make("LaserItem", {0, 5});
  auto& item = *go.GetComponent<game::LaserItem>();
  game::Laser& laser = *item.laser;
  EXPECT_TRUE(laser.TurnOn);
  // The value is inverted: true darkens the laser and false lights it. Both take effect within the
  // call, without a step.
  item.OnOff(true);
  EXPECT_FALSE(laser.TurnOn);
  item.OnOff(false);
  EXPECT_TRUE(laser.TurnOn);
}

// Tuned against the ball's jump (2.5 units, docs/TUNING.md): both pads throw about twice as
// high, 4 to 6 units, not the 21 units a fixed impulse of 100 gave.
TEST_F(MechWorld, TheBouncePadsThrowTheBallFourToSixUnitsUp) {
  Ground();
  {
    Make("MushRoom", {0, 0});
    game::Ball& ball = TemplateBall({0, 3.0f});
    auto* rb = ball.GetBallMove()->Rigi2D();
    // The ball comes down on the pad, so an upward speed above 10 can only come from the throw; a
    // small rebound does not count.
    const float rise = Rise(ball, [&] { return rb->velocity().y > 10.0f; });
    std::printf("MushRoom: the ball rises %.2f units\n", rise);
    EXPECT_GT(rise, 4.0f);
    EXPECT_LT(rise, 6.0f);
    EXPECT_GE(sound->Count("bounce"), 1);
    RemoveBall(ball);
    Steps(1);
  }
  {
    // Placed 10 units away from the first pad, which is still there, so this ball meets only the
    // second one.
    Make("MushroomCS", {10, 0.375f});
    game::Ball& ball = TemplateBall({10, 2.0f});
    auto* rb = ball.GetBallMove()->Rigi2D();
    const float rise = Rise(ball, [&] { return rb->velocity().y > 10.0f; });
    std::printf("MushroomCS: the ball rises %.2f units\n", rise);
    EXPECT_GT(rise, 4.0f);
    EXPECT_LT(rise, 6.0f);
  }
}

TEST_F(MechWorld, ABoxOnAMushroomOnlyPlaysTheBounce) {
  Ground();
  Make("MushRoom", {0, 0});
  auto& box = Box({0, 3.0f}, {0.8f, 0.8f}, Body::Dynamic, "Crate");
  float fastestUp = 0;
  for (int s = 0; s < 80; ++s) {
    Steps(1);
    // Keeps the highest upward speed of the whole run, since a throw would be over again by the
    // last step. A throw counts as more than 10 in the test above; here even 1 is too much.
    fastestUp = std::max(fastestUp, box.GetComponent<engine::Rigidbody2D>()->velocity().y);
  }
  EXPECT_EQ(sound->Count("bounce"), 1);
  EXPECT_LT(fastestUp, 1.0f) << "not thrown";
}

TEST_F(MechWorld, APusherPushesEveryStepAndARotatorTurnsAtItsRate) {
  world.SetGravity({0, 0});
  auto& go = Box({0, 0}, {1, 1}, Body::Dynamic, "Pushed");
  auto& rb = *go.GetComponent<engine::Rigidbody2D>();
  // With gravity and drag gone, the push is the only thing that changes the speed, so the sum
  // below is exact.
  rb.SetLinearDrag(0);
  auto& push = go.AddComponent<game::AddForceAuto>();
  push.direction = {0.1f, 0};
  Steps(50);
  // Each step adds direction / mass to the speed, without scaling by the step time. With a mass of
  // 1, 50 steps of 0.1 give 5 units a second; a continuous force would give 0.1.
  EXPECT_NEAR(rb.velocity().x, 50 * 0.1f / rb.mass(), 1e-3f);
  push.Add = false;
  Steps(10);
  // Switching Add off ends the pushing but does not brake: the speed already gained is kept.
  EXPECT_NEAR(rb.velocity().x, 50 * 0.1f / rb.mass(), 1e-3f);

  auto& wheel = engine.CreateObject("Wheel").AddComponent<game::AutoRotation>();
  // Degrees a second, so 50 steps of 0.02 s make a quarter turn.
  wheel.angle = 90;
  Steps(50);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 90.0f, 0.01f);
  wheel.CanRotate = false;
  Steps(10);
  EXPECT_NEAR(wheel.transform().localEulerAngles().z, 90.0f, 0.01f);
}

TEST_F(MechWorld, TheBalloonPullsItsStringTight) {
  Ground();
  auto& balloon = Make("Balloon", {0, 3.0f});
  // 3 s for the balloon to come to rest. The speed is checked as well as the height, so a balloon
  // merely passing 3.0 does not count.
  Steps(150);
  // The string holds it 3 units above where it is tied (its knot 0.62 below its centre).
  EXPECT_NEAR(balloon.transform().position().y, 3.0f, 0.1f);
  EXPECT_NEAR(balloon.GetComponent<engine::Rigidbody2D>()->velocity().y, 0.0f, 0.05f);
}

}  // namespace
