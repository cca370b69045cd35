// Shapes Box2D would assert or crash on are refused with an error instead: a loop whose
// closing pair collapses after scaling, shapes beyond the world's bounds, and more
// overlapping shapes than its broad-phase can pair.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/BroadPhaseBudget.h"
#include "engine/platform/Log.h"

namespace {

using bqtest::PhysicsTest;
using engine::Vec2;

// Before: the neighbour check skipped the pair that closes the loop, and Box2D asserted
// when it copied the chain into its fixture.
TEST_F(PhysicsTest, ALoopWhoseClosingPairCollapsesAfterScalingIsSkipped) {
  engine::LogCapture log;
  engine::GameObject& go = engine.CreateObject("Ground");
  go.transform().SetLocalScale({1, 0.3f, 1});
  auto& edge = go.AddComponent<engine::EdgeCollider2D>();
  edge.SetLoop(true);
  // 11 mm apart before scaling (valid), 3.3 mm after: only the closing pair.
  edge.SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 0.011f}});
  EXPECT_FALSE(edge.hasShapes());
  EXPECT_TRUE(log.Contains("closer than 5 mm after scaling")) << log.Text();
  Ball({0.5f, 3});
  Steps(5);
  // The same outline unscaled is fine.
  go.transform().SetLocalScale({1, 1, 1});
  edge.SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 0.011f}});
  EXPECT_TRUE(edge.hasShapes());
}

TEST_F(PhysicsTest, ShapesBeyondTheWorldsBoundsAreSkipped) {
  struct Case {
    Vec2 at;
    float scale;
    bool made;
  };
  const Case cases[] = {
      {{99999, 0}, 1, true},    // inside
      {{100001, 0}, 1, false},  // the body is out
      {{0, -3e38f}, 1, false},  // a finite float, far beyond
      {{0, 0}, 3e6f, false},    // scaled far out of the world
  };
  for (const Case& c : cases) {
    engine::LogCapture log;
    engine::GameObject& go = Box(c.at, {1, 1}, engine::RigidbodyType2D::Static);
    go.transform().SetLocalScale({c.scale, c.scale, 1});
    auto* box = go.GetComponent<engine::BoxCollider2D>();
    box->SetSize({1, 1});
    EXPECT_EQ(box->hasShapes(), c.made) << c.at.x << ", " << c.at.y << " x" << c.scale;
    if (!c.made) EXPECT_TRUE(log.Contains("beyond the world's bounds")) << log.Text();
    Steps(1);
    engine.DestroyImmediate(go);
  }
}

// Box2D's pair buffer grows by half from 16 and sizes its bytes in an int32.
TEST(BroadPhaseBudget, TheLimitsAreBox2DsOwn) {
  EXPECT_EQ(engine::MaxBroadPhasePairs(), 262343953);
  EXPECT_EQ(engine::MaxBroadPhaseProxies(), 16777216);
}

std::vector<engine::Box2> Stacked(std::int64_t pairs) {
  // n boxes on one spot make n(n-1)/2 pairs; the rest come from pairs of boxes apart.
  std::int64_t n = 1;
  while ((n + 1) * n / 2 <= pairs) ++n;
  std::vector<engine::Box2> boxes(static_cast<std::size_t>(n), engine::Box2{{0, 0}, {1, 1}});
  for (std::int64_t i = 0, extra = pairs - n * (n - 1) / 2; i < extra; ++i) {
    const Vec2 at{10.0f + 3.0f * static_cast<float>(i % 1000), 10.0f + 3.0f * static_cast<float>(i / 1000)};
    boxes.push_back({at, at + Vec2{1, 1}});
    boxes.push_back({at + Vec2{1, 1}, at + Vec2{2, 2}});  // touching counts, as in Box2D
  }
  return boxes;
}

TEST(BroadPhaseBudget, CountsPairsExactlyAtTheLimitAndStopsJustPast) {
  const std::int64_t limit = engine::MaxBroadPhasePairs();
  auto at = Stacked(limit);
  EXPECT_EQ(engine::CountOverlappingPairs(at, limit), limit);
  auto past = Stacked(limit + 1);
  EXPECT_EQ(engine::CountOverlappingPairs(past, limit), limit + 1);
}

TEST_F(PhysicsTest, TheMeasureSeesBox2DsOwnBoxes) {
  for (int i = 0; i < 30; ++i) Box({0, 0}, {1, 1}, engine::RigidbodyType2D::Static);
  Box({50, 0}, {1, 1}, engine::RigidbodyType2D::Static);
  Box({51.15f, 0}, {1, 1}, engine::RigidbodyType2D::Static);  // 15 cm apart: their fattened boxes meet
  Box({80, 0}, {1, 1}, engine::RigidbodyType2D::Static);
  const engine::BroadPhaseLoad load = engine::MeasureBroadPhase(world);
  EXPECT_EQ(load.proxies, 33);
  EXPECT_EQ(load.pairs, 30 * 29 / 2 + 1);
  EXPECT_TRUE(load.fits());
}

}  // namespace
