// The carriers' rules for the ball: the platform parents it while touching and puts it down
// in its level (unit scale, z 0), never at the scene root, and never takes a ball that has
// moved on; the vessel moves only while the ball touches it, steers and no bound stops it.
#include "engine/core/Transform.h"
#include "engine/level/LevelRoot.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/AutoMove.h"
#include "game/mechanisms/DriverPerent.h"
#include "game/mechanisms/MakeBallParent.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

class Carriers : public switchtest::MechWorld {
 protected:
  void SetUp() override {
    MechWorld::SetUp();
    level = &engine.CreateObject("Level").AddComponent<engine::LevelRoot>();
  }
  engine::GameObject& Platform(engine::Vec2 at) {
    engine::GameObject& go = Make("MakeBallParent", at, &level->transform());
    go.transform().SetPosition({at.x, at.y, 0});
    go.GetComponent<game::AutoMove>()->MoveStart = false;
    return go;
  }
  engine::LevelRoot* level = nullptr;  // hides the ball world's level controller stand-in
};

TEST_F(Carriers, ThePlatformTakesTheBallAndPutsItDownInItsLevel) {
  engine::GameObject& platform = Platform({0, 0});
  game::Ball& ball = TemplateBall({0, 0.8f});
  ball.transform().SetParent(&level->transform());
  Run(0.5);
  ASSERT_EQ(ball.transform().parent(), &platform.transform());
  EXPECT_EQ(ball.transform().localPosition().z, 0.0f);
  // A scaled platform scales its rider; let go, the ball is itself again.
  platform.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
  ball.GetComponent<engine::Rigidbody2D>()->SetPosition({4, 3});
  Run(0.2);
  EXPECT_EQ(ball.transform().parent(), &level->transform()) << "the level's root, not the scene root";
  EXPECT_EQ(ball.transform().localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(ball.transform().localPosition().z, 0.0f);
}

TEST_F(Carriers, AJumpFromThePlatformLetsGoFirstAndKeepsUnitScale) {
  engine::GameObject& platform = Platform({0, 0});
  game::Ball& ball = TemplateBall({0, 0.8f});
  Run(0.5);
  ASSERT_EQ(ball.transform().parent(), &platform.transform());
  // The level controller names the map the ball goes back to.
  balltest::BallWorld::level->mapRoot = &level->transform();
  ball.GetBallMove()->JumpAddForce(1.0f);
  EXPECT_EQ(ball.transform().parent(), &level->transform());
  EXPECT_EQ(ball.transform().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Carriers, ABallThatMovedOnToAnotherCarrierIsNotTakenBack) {
  engine::GameObject& first = Platform({0, 0});
  engine::GameObject& second = Platform({3.05f, 0});
  game::Ball& ball = TemplateBall({0, 0.8f});
  Run(0.5);
  ASSERT_EQ(ball.transform().parent(), &first.transform());
  // Rolling over the join: the second takes it before the first's contact ends.
  for (int i = 0; i < 40 && ball.transform().position().x < 2.5f; ++i) {
    ball.GetBallMove()->MoveRight();
    Steps(1);
  }
  ball.GetBallMove()->Stop();
  Run(0.3);
  EXPECT_GT(ball.transform().position().x, 2.0f);
  EXPECT_LT(ball.transform().position().x, 4.0f) << "still on the second platform";
  EXPECT_EQ(ball.transform().parent(), &second.transform());
}

TEST_F(Carriers, TheVesselMovesOnlyWhileTheBallInItSteersAndNoBoundStopsIt) {
  engine::GameObject& vessel = Make("DriverPerent", {0, 0}, &level->transform());
  vessel.transform().SetPosition({0, 0, 0});
  auto* driver = vessel.GetComponent<game::DriverPerent>();
  Run(0.5);
  EXPECT_FALSE(driver->IsActivePerent()) << "empty";
  game::Ball& ball = TemplateBall({0, 0.9f});
  Run(0.5);
  EXPECT_TRUE(driver->isMoving);
  EXPECT_FALSE(driver->IsActivePerent()) << "the ball sits still";
  EXPECT_FLOAT_EQ(vessel.transform().position().x, 0.0f);
  for (int i = 0; i < 25; ++i) {
    ball.GetBallMove()->MoveLeft();  // whichever way: the vessel keeps its own direction
    Steps(1);
  }
  EXPECT_NEAR(vessel.transform().position().x, 25 * 0.02f * driver->direction.x, 0.05f);
  // A bound ahead stops it where its trigger meets the bound.
  auto& bound = Box({4.0f, 0.5f}, {0.5f, 2}, engine::RigidbodyType2D::Static, "Bound");
  bound.SetLayer(engine::LayerSettings::Current().Find("Bound"));
  bound.SetTag("Bound");
  for (int i = 0; i < 80; ++i) {
    ball.GetBallMove()->MoveRight();
    Steps(1);
  }
  EXPECT_TRUE(driver->isGround);
  const float stoppedAt = vessel.transform().position().x;
  EXPECT_NEAR(stoppedAt, 3.75f - 1.65f, 0.1f) << "where its trigger meets the bound (a step late at most)";
  for (int i = 0; i < 25; ++i) {
    ball.GetBallMove()->MoveRight();
    Steps(1);
  }
  EXPECT_FLOAT_EQ(vessel.transform().position().x, stoppedAt);
}

}  // namespace
