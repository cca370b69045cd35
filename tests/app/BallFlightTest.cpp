// Where the solver expects a ball in the air to come down.
#include <gtest/gtest.h>

#include "../game/frame/FrameTestSupport.h"
#include "app/solver/BallFlight.h"
#include "engine/level/LevelLoader.h"
#include "game/play/GameManager.h"

namespace {

class BallFlight : public ::testing::Test {
 protected:
  void SetUp() override {
    gametest::EnsureAllTypes(engine);
    // Level 00: ground at y = 3 up to x = 18, a gap to 21, a fall zone below.
    const auto plan =
        engine::PlanLevel(engine, "levels/grassfield/00.tmj", game::GameManager::LevelLoadOptions());
    ASSERT_TRUE(plan.ok());
    field = game::RouteField::Build(plan, game::GameManager::LevelLoadOptions());
    model = app::BallModel::FromTemplate("templates/Ball.json");
  }
  engine::Engine engine;
  game::RouteField field;
  app::BallModel model;
};

TEST_F(BallFlight, TheBallTemplatesNumbersAreRead) {
  EXPECT_FLOAT_EQ(model.gravityScale, 3.5f);
  EXPECT_FLOAT_EQ(model.drag, 3.5f);
  EXPECT_FLOAT_EQ(model.airImpulse, 0.65f * 0.7f);
  // The measured top speed in the air (docs/TUNING.md): about 6.5 m/s.
  EXPECT_NEAR(model.AirTopSpeed(), 6.5f, 0.1f);
}

TEST_F(BallFlight, ABallOnTheGroundIsNotInTheAir) {
  EXPECT_FALSE(app::PredictLanding(model, field, {10, 3.5f}, {0, 0}, 0).airborne);
}

TEST_F(BallFlight, ADropLandsOnTheGroundBelowAndAFallInAGapIsAFall) {
  const app::Landing onGround = app::PredictLanding(model, field, {10, 8}, {0, 0}, 0);
  EXPECT_TRUE(onGround.airborne);
  EXPECT_FALSE(onGround.fell);
  EXPECT_NEAR(onGround.at.y, 3.5f, 0.4f);
  EXPECT_NEAR(onGround.at.x, 10.0f, 0.01f);
  const app::Landing inGap = app::PredictLanding(model, field, {19.5f, 8}, {0, 0}, 0);
  EXPECT_TRUE(inGap.fell);
}

TEST_F(BallFlight, ARunningJumpFromTheEdgeClearsTheGap) {
  // Top speed and the jump impulse (20 N s on 1 kg): up at 20 m/s less a step of gravity.
  const app::Landing jump = app::PredictLanding(model, field, {17.0f, 3.5f + 0.3f}, {6.5f, 19.0f}, 1);
  EXPECT_FALSE(jump.fell);
  EXPECT_GT(jump.at.x, 21.0f);
  const app::Landing early = app::PredictLanding(model, field, {11.0f, 3.8f}, {6.5f, 19.0f}, 1);
  EXPECT_LT(early.at.x, 18.0f) << "a jump well before the gap comes down before it";
}

}  // namespace
