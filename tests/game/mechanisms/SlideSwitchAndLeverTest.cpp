// The slide switch follows the last marker of its handle that passed its detector; the lever
// throws its object out and home from fixed places, so throwing it during a move never
// carries the object further.
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/Lever.h"
#include "game/mechanisms/SwitchDrag.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

// Fixture with one shipped slide switch driving one recording target. Tests push the handle with
// Slide() and read the outcome from sw->Status() and Values().
class SlideSwitch : public switchtest::MechWorld {
 protected:
  void SetUp() override {
    MechWorld::SetUp();
    Ground(0.0f);
    engine::GameObject& go = Make("SwitchDrag", {0, 0});
    sw = go.GetComponent<game::SwitchDrag>();
    handle = go.transform().Find("Handle");
    target = &Recorder();
    sw->lstObj = {&target->gameObject()};
    // Gives the handle time to settle on the ground before a test reads its start position.
    Run(0.2);
  }
  // Drops the call times and keeps the values in call order, so tests can compare a whole history
  // at once.
  std::vector<bool> Values() const {
    std::vector<bool> v;
    for (const auto& c : target->calls) v.push_back(c.second);
    return v;
  }
  /// Pushes the handle along the track at `speed` for `seconds`.
  void Slide(float speed, float seconds) {
    auto* body = handle->gameObject().GetComponent<engine::Rigidbody2D>();
    for (float t = 0; t < seconds; t += 0.02f) {
      // Set again before each step, so friction or a marker contact cannot slow the handle down
      // between steps. At speed 3 for 1.5 s the push could cover about 4.5 units, which is enough
      // to reach the end of the track.
      body->SetVelocity({speed, 0});
      Steps(1);
    }
  }

  game::SwitchDrag* sw = nullptr;
  engine::Transform* handle = nullptr;
  switchtest::RecordingSwitch* target = nullptr;
};

TEST_F(SlideSwitch, TheHandlesMarkersSwitchItOnOffAndPlayItsSound) {
  ASSERT_NE(handle, nullptr);
  const float start = handle->position().x;
  Slide(3.0f, 1.5f);  // left end to right end: "Off" passes, then "Sound", then "On"
  EXPECT_GT(handle->position().x, start + 2.9f);
  EXPECT_TRUE(sw->Status());
  EXPECT_EQ(Values(), (std::vector<bool>{false, true}));
  EXPECT_EQ(clips->Count("mech_slide"), 1);
  Slide(-3.0f, 1.5f);  // back: "On" again, "Sound", then "Off"
  EXPECT_FALSE(sw->Status()) << "the last marker that passed was Off";
  // The "On" marker passes again at the start of the way back, while the switch is already on, and
  // the target is still called. A repeated value is therefore expected here, not filtered out.
  EXPECT_EQ(Values(), (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(clips->Count("mech_slide"), 2);
}

TEST_F(SlideSwitch, LeavingTheDetectorDoesNothing) {
  engine::Transform* on = handle->Find(game::SwitchDrag::kMarkerOn);
  ASSERT_NE(on, nullptr);
  auto* marker = on->gameObject().GetComponent<engine::Collider2D>();
  ASSERT_NE(marker, nullptr);
  // The handlers are called directly, so the exit follows the enter with no movement between them.
  // A single recorded true shows that the exit made no call.
  sw->OnTriggerEnter2D(*marker);
  sw->OnTriggerExit2D(*marker);
  EXPECT_TRUE(sw->Status());
  EXPECT_EQ(Values(), std::vector<bool>{true});
}

TEST_F(SlideSwitch, TheDetectorStaysWhereTheLevelPutIt) {
  const engine::Vec3 home = sw->transform().localPosition();
  sw->transform().SetLocalPosition(home + engine::Vec3{0.7f, 0.2f, 0.0f});  // knocked by something
  Run(0.05);
  // An exact comparison: the detector is put back to its stored place, not eased towards it.
  EXPECT_EQ(sw->transform().localPosition(), home);
}

// Fixture for a bare lever moving a door from y = 1 to y = 4 (dir adds 3). Strike() stands in for
// the handle reaching a stop.
class LeverThrow : public switchtest::MechWorld {
 protected:
  void SetUp() override {
    MechWorld::SetUp();
    lever = &engine.CreateObject("Lever").AddComponent<game::Lever>();
    door = &Box({5, 1}, {0.5f, 2}, engine::RigidbodyType2D::Kinematic, "Door").transform();
    lever->ob = door;
    lever->dir = {0, 3, 0};
    out.SetTag(game::Lever::kTagOut);
    home.SetTag(game::Lever::kTagHome);
    // The lever takes its home position from the door on this first frame, so ob, dir and the
    // door's place must be set before it.
    engine.Frame(0.01f);
  }
  /// A collision of the lever with an object of that tag beginning.
  void Strike(engine::GameObject& part) {
    engine::Collision2D c;
    c.gameObject = &part;
    lever->OnCollisionEnter2D(c);
  }
  float DoorY() const { return door->position().y; }

  game::Lever* lever = nullptr;
  engine::Transform* door = nullptr;
  engine::GameObject& out = engine.CreateObject("HoldLeft part");
  engine::GameObject& home = engine.CreateObject("HoldRight part");
};

TEST_F(LeverThrow, ThrowsOutAndHomeAndIgnoresAStrikeOfTheSideItIsOn) {
  EXPECT_EQ(lever->oldDir, (engine::Vec3{5, 1, 0})) << "home is where the object stood on the first frame";
  Strike(home);  // home already
  Run(0.5);
  EXPECT_FLOAT_EQ(DoorY(), 1.0f);
  Strike(out);
  EXPECT_TRUE(lever->onRight);
  Run(0.2);
  EXPECT_GT(DoorY(), 1.5f);
  Run(0.25);
  EXPECT_NEAR(DoorY(), 4.0f, 1e-4f) << "0.4 s to home + dir";
  Strike(out);  // out already
  Run(0.5);
  EXPECT_NEAR(DoorY(), 4.0f, 1e-4f);
  Strike(home);
  EXPECT_FALSE(lever->onRight);
  Run(0.45);
  EXPECT_NEAR(DoorY(), 1.0f, 1e-4f);
}

TEST_F(LeverThrow, ThrownAgainDuringTheReturnItGoesOutNoFurtherThanBefore) {
  for (int round = 0; round < 4; ++round) {
    Strike(out);
    Run(0.45);
    Strike(home);
    // Shorter than the 0.4 s move, so the door is still above y = 1 when it is thrown out again. A
    // target measured from that place would lie above 4, and the error would add up over the
    // rounds.
    Run(0.15);  // on its way home
    Strike(out);
    Run(0.45);
    EXPECT_NEAR(DoorY(), 4.0f, 1e-4f) << "round " << round << ": out is home + dir, wherever it was";
    Strike(home);
    Run(0.45);
    EXPECT_NEAR(DoorY(), 1.0f, 1e-4f);
  }
}

TEST_F(LeverThrow, TheShippedLeverIsThrownByTheBall) {
  Ground(0.0f);
  engine::GameObject& go = Make("Lever", {0, 0});
  auto* shipped = go.GetComponent<game::Lever>();
  // The shipped lever takes over the fixture's door. The fixture's own lever is not struck in this
  // test, so it does not compete for it.
  shipped->ob = door;
  shipped->dir = {0, 3, 0};
  game::Ball& ball = TemplateBall({-2.5f, 0.5f});
  Run(0.3);
  EXPECT_FALSE(shipped->onRight) << "resting on its home stop does nothing";
  // The push is renewed before each step and ends as soon as the lever turns, or after 100 steps
  // if it never does.
  for (int i = 0; i < 100 && !shipped->onRight; ++i) {
    ball.GetBallMove()->MoveRight();
    Steps(1);
  }
  EXPECT_TRUE(shipped->onRight) << "the ball pushed the handle over onto the other stop";
  Run(0.5);
  EXPECT_NEAR(DoorY(), 4.0f, 1e-3f);
}

}  // namespace
