// Casts and overlaps against layer masks.
#include <array>
#include <cmath>

#include "PhysicsFixture.h"

using engine::RaycastHit2D;
using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

// Checks ray casts, circle casts and overlap queries against three static boxes in a row, with
// layer masks and the trigger flag deciding what is seen. SetUp builds the row before each test,
// so expected distances follow from centres at 2, 4 and 6 and a half width of 0.5. Zone and Wall
// share one layer, so only the trigger flag tells them apart. The queries run without a physics
// step first, except where a ball must come to rest.
class Queries : public bqtest::PhysicsTest {
 protected:
  void SetUp() override {
    // The shipped layers (settings/physics.json).
    ground = world.NameToLayer("Ground");
    // A fatal failure in SetUp makes gtest skip the test body, so no query runs with an unusable
    // layer index.
    ASSERT_GT(ground, 0);
    // Along +x from the origin: an enemy at 2, a trigger at 4, ground at 6.
    Box({2, 0}, {1, 1}, RigidbodyType2D::Static, "Enemy").SetLayer(world.NameToLayer("Enemy"));
    Box({4, 0}, {1, 1}, RigidbodyType2D::Static, "Zone", true).SetLayer(ground);
    Box({6, 0}, {1, 1}, RigidbodyType2D::Static, "Wall").SetLayer(ground);
  }
  int ground = -1;
};

TEST_F(Queries, CastsStopAtTheFirstColliderOfTheirMask) {
  struct Case {
    const char* what;
    float radius;
    engine::LayerMask mask;
    bool triggers;
    const char* first;
    // How far the cast shape's centre travels. Enemy's near face is at 1.5, so a ray reports 1.5
    // and a circle of radius 0.5 reports 1.0.
    float distance;
  };
  // A mask, hiding the fixture's member of the same name, which is a layer index.
  const engine::LayerMask ground = world.GetMask({"Ground"});
  const Case cases[] = {
      {"ray, all layers", 0.0f, engine::kAllLayers, true, "Enemy", 1.5f},
      {"ray, ground only", 0.0f, ground, true, "Zone", 3.5f},
      {"ray, ground without triggers", 0.0f, ground, false, "Wall", 5.5f},
      {"circle, all layers", 0.5f, engine::kAllLayers, true, "Enemy", 1.0f},
      {"circle, ground without triggers", 0.5f, ground, false, "Wall", 5.0f},
      {"ray, no layer", 0.0f, world.GetMask({"Water"}), true, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RaycastHit2D hit = c.radius > 0 ? world.CircleCast({0, 0}, c.radius, {1, 0}, 10, c.mask, c.triggers)
                                          : world.Raycast({0, 0}, {1, 0}, 10, c.mask, c.triggers);
    if (c.first == nullptr) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.first);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // The contact lies on the box face, one radius ahead of the circle's centre: 5.0 + 0.5 = 5.5
    // for Wall.
    EXPECT_NEAR(hit.point.x, c.distance + c.radius, 0.02f);
  }
}

TEST_F(Queries, RaycastAllIsOrderedByDistanceAndBounded) {
  std::array<RaycastHit2D, 8> buffer;
  EXPECT_EQ(world.RaycastAll({8, 0}, {-1, 0}, 10, buffer), 3);
  EXPECT_EQ(buffer[0].collider->gameObject().name(), "Wall");
  EXPECT_EQ(buffer[1].collider->gameObject().name(), "Zone");
  EXPECT_EQ(buffer[2].collider->gameObject().name(), "Enemy");
  std::array<RaycastHit2D, 2> small;
  // With room for two, the return value is the number written, not the three colliders crossed.
  EXPECT_EQ(world.RaycastAll({8, 0}, {-1, 0}, 10, small), 2);
  EXPECT_EQ(small[1].collider->gameObject().name(), "Zone");  // the nearest two
}

TEST_F(Queries, ShortProbeFindsTheGroundARestingBallStandsOn) {
  Box({0, -10}, {4, 1}, RigidbodyType2D::Static, "Floor").SetLayer(ground);
  engine::GameObject& ball = Ball({0, -8});
  loop.RunSeconds(1.5);
  const Vec2 c = ball.transform().position().xy();
  // The ball rests within Box2D's slop of the floor: the 0.02 probe starts overlapping.
  const RaycastHit2D hit = world.CircleCast(c, 0.5f, {0, -1}, 0.02f, world.GetMask({"Ground"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_LE(hit.distance, 0.02f);
  // Raised by 0.1, the circle has a gap wider than the 0.02 probe can cross.
  EXPECT_FALSE(world.CircleCast(c + Vec2{0, 0.1f}, 0.5f, {0, -1}, 0.02f, world.GetMask({"Ground"})));
}

TEST_F(Queries, OverlapCircleAndBadInputs) {
  // The circle spans x 2.4 to 3.2, so it reaches Enemy, which ends at 2.5, but not Zone, which
  // starts at 3.5.
  EXPECT_EQ(world.OverlapCircle({2.8f, 0}, 0.4f)->gameObject().name(), "Enemy");
  EXPECT_EQ(world.OverlapCircle({2.8f, 0}, 0.4f, world.GetMask({"Ground"})), nullptr);
  EXPECT_EQ(world.OverlapCircle({3.0f, 3.0f}, 0.4f), nullptr);
  // A zero direction, a negative or NaN distance and a NaN radius give a miss, while an infinite
  // distance is accepted.
  EXPECT_FALSE(world.Raycast({0, 0}, {0, 0}, 10));
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, -1));
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, std::nanf("")));
  EXPECT_TRUE(world.Raycast({0, 0}, {1, 0}, INFINITY));
  EXPECT_FALSE(world.CircleCast({0, 0}, std::nanf(""), {1, 0}, 10));
}

}  // namespace
