// The combination lock and the two small receivers of switches: the drop block and the car.
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/EventDispatcher.h"
#include "game/mechanisms/CarSwitch.h"
#include "game/mechanisms/ComboSwitch.h"
#include "game/mechanisms/ItemDropSwitch.h"
#include "game/mechanisms/MoveVelocity.h"
#include "game/mechanisms/SwitchBase.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

// The lock tests wire two switches to one lock and record what it passes on: a switch calls its
// targets, and the lock then tests the status of its listed switches and hands the outcome to its
// own targets. The receiver tests work at the other end of such a chain, calling OnOff directly on
// a drop block and a car and stepping the physics world to see how their bodies respond.
class ComboLock : public switchtest::MechWorld {
 protected:
  void SetUp() override {
    MechWorld::SetUp();
    first = &engine.CreateObject("First").AddComponent<game::SwitchBase>();
    // The second switch sits on a child of the object the lock names.
    auto& holder = engine.CreateObject("Second holder");
    second = &engine.CreateObject("Second", &holder.transform()).AddComponent<game::SwitchBase>();
    lock = &engine.CreateObject("Lock").AddComponent<game::ComboSwitch>();
    target = &Recorder();
    lock->lstSwitchCode = {{&first->gameObject(), true}, {&holder, false}};
    lock->lstObj = {&target->gameObject()};
    // Each switch of the combination lists the lock among its targets.
    first->lstObj = second->lstObj = {&lock->gameObject()};
    engine.Frame(0.01f);
  }
  // Gives the value of the latest call the target received. back() needs at least one recorded
  // call, so the lock must have been triggered before this is used.
  bool Last() const { return target->calls.back().second; }

  game::SwitchBase* first = nullptr;
  game::SwitchBase* second = nullptr;
  game::ComboSwitch* lock = nullptr;
  switchtest::RecordingSwitch* target = nullptr;
};

// The first two fields are the positions the test sets, and open is the value the target should
// then receive. Of the four combinations, just first on with second off matches what the lock
// requires.
struct Positions {
  bool first, second, open;
};

class ComboCases : public ComboLock, public ::testing::WithParamInterface<Positions> {};

TEST_P(ComboCases, TargetsAreOnOnlyInTheRequiredPositions) {
  // Writing status directly notifies no target, so the single call counted below comes from the
  // lock itself.
  first->status = GetParam().first;
  second->status = GetParam().second;
  lock->OnOff(false);  // whatever it is called with, it tests the combination
  ASSERT_EQ(target->calls.size(), 1u);
  EXPECT_EQ(Last(), GetParam().open);
  // The positions are unchanged and only the argument differs. With first on and second off, both
  // OnOff(false) and OnOff(true) must give true; a lock that forwarded its argument would fail one
  // of the two checks.
  lock->OnOff(true);
  EXPECT_EQ(Last(), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(OnOff, ComboCases,
                         ::testing::Values(Positions{true, false, true}, Positions{true, true, false},
                                           Positions{false, false, false}, Positions{false, true, false}));

TEST_F(ComboLock, PressingTheFirstOpensItAndPressingTheSecondTooClosesIt) {
  // The lock reads status rather than the value it is called with, so the field has to be right
  // before TurnOn reaches the lock.
  first->status = true;
  first->TurnOn(true);
  ASSERT_EQ(target->calls.size(), 1u);
  EXPECT_TRUE(Last()) << "first on, second off";
  second->status = true;
  second->TurnOn(true);
  ASSERT_EQ(target->calls.size(), 2u);
  EXPECT_FALSE(Last()) << "the second must be off";
}

TEST_F(ComboLock, AnEntryWithoutASwitchAlwaysCounts) {
  lock->lstSwitchCode.push_back({&engine.CreateObject("Rock"), true});
  // Both added entries ask for "on", yet neither an object without a switch nor a null object may
  // hold the lock shut. If they counted as unmet, no press could ever open it.
  lock->lstSwitchCode.push_back({nullptr, true});
  first->status = true;
  lock->OnOff(true);
  EXPECT_TRUE(Last());
  EXPECT_TRUE(game::SwitchCode{}.Correct());
}

TEST_F(ComboLock, ALockListedAmongItsOwnTargetsDoesNotLoop) {
  // The lock would now call its own OnOff from inside OnOff, a recursion without end unless it is
  // cut off. The target must still be told exactly once.
  lock->lstObj.push_back(&lock->gameObject());
  first->status = true;
  lock->OnOff(true);
  EXPECT_EQ(target->calls.size(), 1u);
}

class Receivers : public switchtest::MechWorld {};

TEST_F(Receivers, TheDropBlockHangsLetsTheBallThroughOnceAndFallsWhenSwitchedOn) {
  Ground(0.0f);
  engine::GameObject& go = Make("ItemDropSwitch", {0, 1.1f});
  auto* block = go.GetComponent<game::ItemDropSwitch>();
  auto* body = go.GetComponent<engine::Rigidbody2D>();
  auto* box = go.GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static) << "it hangs still";
  EXPECT_TRUE(box->isTrigger());
  // The ball rolls through the hanging block and out of it.
  game::Ball& ball = TemplateBall({-2.5f, 0.5f});
  auto* ballBody = ball.GetComponent<engine::Rigidbody2D>();
  // The cap of 80 steps ends the loop even if the block holds the ball back, so the assertion
  // after it fails instead of the test hanging.
  for (int i = 0; i < 80 && ball.transform().position().x < 2.0f; ++i) {
    ball.GetBallMove()->MoveRight();
    Steps(1);
  }
  ASSERT_GT(ballBody->position().x, 1.2f) << "the ball passed through";
  Run(0.1);
  EXPECT_FALSE(box->isTrigger()) << "solid once the ball has left it";
  block->OnOff(false);
  Run(0.5);
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static) << "off does nothing";
  block->OnOff(true);
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
  Run(1.0);
  // The block started at 1.1 and the ground is at 0, so a resting height of 0.5 is half a unit for
  // the block's centre.
  EXPECT_NEAR(go.transform().position().y, 0.5f, 0.02f) << "it fell onto the ground";
  // The ball revives: the block hangs again (put back by its ListenToReLife), a ghost for a
  // ball behind it.
  game::EventDispatcher::Dispatch(engine, game::EventStruct::ReLife{});
  Steps(1);
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Static);
  EXPECT_TRUE(box->isTrigger());
}

TEST_F(Receivers, TheCarDrivesForwardWhenOnAndBackWhenOff) {
  Ground(0.0f);
  engine::GameObject& go = Make("CarSwitch", {0, 0.05f});
  auto* car = go.GetComponent<game::CarSwitch>();
  auto* drive = go.GetComponent<game::MoveVelocity>();
  Run(0.5);
  // The reference position is taken after half a second, so settling onto the ground is not
  // counted as driving.
  const float x0 = go.transform().position().x;
  car->OnOff(true);
  Run(1.0);
  EXPECT_NEAR(go.GetComponent<engine::Rigidbody2D>()->velocity().x, drive->speed, 1e-3f);
  EXPECT_NEAR(go.transform().position().x - x0, drive->speed, 0.1f);
  car->OnOff(false);
  Run(2.0);
  EXPECT_NEAR(go.GetComponent<engine::Rigidbody2D>()->velocity().x, -drive->speed, 1e-3f);
  // One second forward ends near x0 + speed, and two seconds back bring it to x0 + speed - 2 *
  // speed, which is x0 - speed.
  EXPECT_NEAR(go.transform().position().x - x0, -drive->speed, 0.15f);
}

}  // namespace
