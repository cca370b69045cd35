// The general ray fan: at most four hits a ray, nearest first, an ignored collider, world-right
// rays from origins along the object's own up axis, and what the queries return.
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/Raycaster2D.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

class Marker : public engine::Component {};

class Raycaster2DTest : public enemytest::EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    engine.types().add<Marker>("Marker");
  }
  game::Raycaster2D& Fan(engine::Vec2 at, int count, float spacing, int distance = 10, float degrees = 0.0f) {
    auto& go = engine.CreateObject("Fan");
    go.transform().SetPosition({at.x, at.y, 0});
    go.transform().SetEulerAngles({0, 0, degrees});
    auto& fan = go.AddComponent<game::Raycaster2D>();
    fan.rayCount = count;
    fan.raySpacing = spacing;
    fan.distance = distance;
    return fan;
  }
  /// A thin static post at x, 4 units tall around y = 0.
  engine::Collider2D& Post(float x, const char* name = "Post") {
    return *Box({x, 0.0f}, {0.2f, 4.0f}, engine::RigidbodyType2D::Static, name)
                .GetComponent<engine::BoxCollider2D>();
  }
};

TEST_F(Raycaster2DTest, ARayKeepsTheFourNearestHitsNearestFirst) {
  std::vector<engine::Collider2D*> posts;
  for (float x : {6.0f, 2.0f, 5.0f, 3.0f, 4.0f}) posts.push_back(&Post(x));
  Steps(1);
  game::Raycaster2D& fan = Fan({0, 0}, 1, 0.5f);
  fan.Cast();
  const game::Raycaster2D::Raycaster& ray = fan.raycasters[0];
  ASSERT_EQ(ray.hit, 4) << "the fifth post is beyond the cache";
  const float expected[] = {1.9f, 2.9f, 3.9f, 4.9f};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(ray.cacheRaycastHits[static_cast<std::size_t>(i)].distance, expected[i], 1e-4f) << i;
  EXPECT_EQ(ray.currentSelect, 0);
  EXPECT_EQ(ray.GetRaycastHit().collider, posts[1]);
}

TEST_F(Raycaster2DTest, TheIgnoredColliderIsNeverTheHit) {
  engine::Collider2D& near = Post(2.0f, "Near");
  Steps(1);
  game::Raycaster2D& fan = Fan({0, 0}, 1, 0.5f);
  fan.Cast(&near);
  EXPECT_FALSE(fan.raycasters[0].IsHit()) << "its only hit is the ignored one";
  EXPECT_EQ(fan.raycasters[0].hit, 1);
  EXPECT_EQ(fan.raycasters[0].currentSelect, -1);

  engine::Collider2D& far = Post(4.0f, "Far");
  Steps(1);
  fan.Cast(&near);
  ASSERT_TRUE(fan.raycasters[0].IsHit());
  EXPECT_EQ(fan.raycasters[0].currentSelect, 1);
  EXPECT_EQ(fan.raycasters[0].GetRaycastHit().collider, &far);
  fan.Cast(nullptr);
  EXPECT_EQ(fan.raycasters[0].GetRaycastHit().collider, &near);
}

TEST_F(Raycaster2DTest, ATurnedFanSpreadsAlongItsUpAxisAndStillLooksRight) {
  // Turned a quarter: its up axis is world left, so the three origins lie on one line
  // across the ray direction's path, and every ray still runs to the right.
  game::Raycaster2D& fan = Fan({0, 0}, 3, 0.5f, 10, 90.0f);
  Post(5.0f);
  Steps(1);
  fan.Cast();
  const float xs[] = {0.5f, 0.0f, -0.5f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(fan.RayOrigin(i).x, xs[i], 1e-5f) << i;
    EXPECT_NEAR(fan.RayOrigin(i).y, 0.0f, 1e-5f) << i;
    ASSERT_TRUE(fan.raycasters[static_cast<std::size_t>(i)].IsHit()) << i;
    EXPECT_NEAR(fan.raycasters[static_cast<std::size_t>(i)].GetRaycastHit().distance, 4.9f - xs[i], 1e-4f)
        << i;
  }
}

TEST_F(Raycaster2DTest, TargetsComeFromTheBodyWhenTheHitHasOne) {
  // A body on a parent with the marker, its collider on a child without: found through the
  // body. A body whose parent lacks the marker: the collider's own marker is not tried.
  auto& carrier = engine.CreateObject("Carrier");
  carrier.transform().SetPosition({3.0f, 0.5f, 0});
  carrier.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
  carrier.AddComponent<Marker>();
  auto& part = engine.CreateObject("Part", &carrier.transform());
  part.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});

  auto& plain = engine.CreateObject("Plain");
  plain.transform().SetPosition({3.0f, -0.5f, 0});
  plain.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto& tagged = engine.CreateObject("Tagged", &plain.transform());
  tagged.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
  tagged.AddComponent<Marker>();

  game::Raycaster2D& fan = Fan({0, 0}, 3, 1.0f);  // rays at y = -1, 0, 1
  auto targets = fan.GetTargets<Marker>();        // lazy: made before the cast, read after
  Steps(1);
  fan.Cast();
  std::vector<engine::Collider2D*> colliders;
  for (engine::Collider2D* c : fan.GetHitColliders()) colliders.push_back(c);
  EXPECT_EQ(colliders.size(), 0u) << "the rays pass between the boxes";

  fan.raySpacing = 0.5f;  // rays at y = -0.5, 0, 0.5
  fan.Cast();
  colliders.clear();
  for (engine::Collider2D* c : fan.GetHitColliders()) colliders.push_back(c);
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_EQ(&colliders[0]->gameObject(), &tagged);
  EXPECT_EQ(&colliders[1]->gameObject(), &part);
  std::vector<Marker*> found;
  for (Marker* m : targets) found.push_back(m);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), &carrier);
}

TEST_F(Raycaster2DTest, NothingIsCastWithoutRaysLengthOrDirection) {
  Post(2.0f);
  Steps(1);
  for (int count : {0, -2}) {
    game::Raycaster2D& fan = Fan({0, 0}, count, 0.5f);
    fan.Cast();
    EXPECT_TRUE(fan.raycasters.empty()) << count;
  }
  game::Raycaster2D& fan = Fan({0, 0}, 1, 0.5f, 0);
  fan.Cast();
  EXPECT_EQ(fan.raycasters[0].hit, 0) << "a length of 0";
  game::Raycaster2D::Raycaster ray;
  ray.Cast(world, {0, 0}, {0, 0}, 10.0f, engine::kAllLayers, nullptr);
  EXPECT_EQ(ray.hit, 0) << "a zero direction";
  EXPECT_FALSE(ray.IsHit());
}

TEST_F(Raycaster2DTest, TriggersAreNotHitAndAColliderGoneSinceTheCastIsNoHit) {
  engine::Collider2D& zone = Post(2.0f, "Zone");
  zone.SetTrigger(true);
  engine::Collider2D& wall = Post(3.0f, "Wall");
  Steps(1);
  game::Raycaster2D& fan = Fan({0, 0}, 1, 0.5f);
  fan.Cast();
  ASSERT_EQ(fan.raycasters[0].hit, 1);
  EXPECT_EQ(fan.raycasters[0].GetRaycastHit().collider, &wall);
  engine.Destroy(&wall.gameObject());
  loop.RunFrames(1);
  EXPECT_FALSE(fan.raycasters[0].IsHit());
  EXPECT_TRUE(fan.GetHitColliders().empty());
}

}  // namespace
