// The route field of a level: the distance to the gate falls along the way, the terrain and
// the fall zones have none.
#include <gtest/gtest.h>

#include "../frame/FrameTestSupport.h"
#include "engine/level/LevelLoader.h"
#include "game/play/GameManager.h"
#include "game/play/RouteField.h"

namespace {

class RouteFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gametest::EnsureAllTypes(engine);
    // Level 00: ground at y = 3 from x = 0 to 18 and from 21 on, the ball at (2, 3.5), the
    // gate at (37, 5.25), a fall zone below everything.
    plan = engine::PlanLevel(engine, "levels/grassfield/00.tmj", game::GameManager::LevelLoadOptions());
    ASSERT_TRUE(plan.ok()) << engine::LevelErrorText(plan.errors);
    field = game::RouteField::Build(plan, game::GameManager::LevelLoadOptions());
    ASSERT_TRUE(field.ok()) << field.error();
  }
  engine::Engine engine;
  engine::LevelPlan plan;
  game::RouteField field;
};

TEST_F(RouteFieldTest, TheDistanceFallsAlongTheWayToTheGate) {
  EXPECT_LT(field.Distance(field.gate()), 0.5f);
  float last = game::RouteField::kNoRoute;
  for (float x = 3; x < 36; x += 1.5f) {
    const float d = field.Distance({x, x < 30 ? 4.0f : 4.75f});
    ASSERT_TRUE(std::isfinite(d)) << "at x = " << x;
    EXPECT_LT(d, last) << "at x = " << x;
    last = d;
  }
  const float straight = field.gate().x - field.start().x;
  EXPECT_GT(field.RouteLength(), straight);
  EXPECT_LT(field.RouteLength(), straight * 1.2f);
}

TEST_F(RouteFieldTest, TheTerrainAndTheFallZonesHaveNoRoute) {
  EXPECT_EQ(field.Distance({10, 1.5f}), game::RouteField::kNoRoute) << "deep in the ground";
  EXPECT_TRUE(field.Solid({10, 2.9f}));
  EXPECT_FALSE(field.Solid({10, 4.0f}));
  EXPECT_TRUE(field.InFallZone({19.5f, -1.5f}));
  EXPECT_EQ(field.Distance({19.5f, -1.5f}), game::RouteField::kNoRoute);
  // In the gap above the fall zone the way out is up and over the edge: further than beside it.
  EXPECT_GT(field.Distance({19.5f, 1.0f}), field.Distance({19.5f, 4.0f}));
}

}  // namespace
