// Named layers from settings/physics.json: the world takes the matrix when it is made, and a
// "Bound" marker stops a patrolling enemy while the ball rolls through it.
#include "PhysicsFixture.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"

using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

// Registers the physics types so that the marker can be loaded from its template, and compares the
// fixture's world with the current layer settings.
class Layers : public bqtest::PhysicsTest {
 protected:
  void SetUp() override { engine::RegisterPhysicsTypes(engine.types()); }
};

TEST_F(Layers, TheWorldStartsWithTheNamesAndMatrixOfTheSettings) {
  const engine::LayerSettings& s = engine::LayerSettings::Current();
  for (int a = 0; a < engine::kLayerCount; ++a) {
    EXPECT_EQ(world.LayerName(a), s.names[static_cast<std::size_t>(a)]);
    // Each row of the matrix is a bit mask: layers 2 and 5 collide if bit 5 of collides[2] is set.
    for (int b = 0; b < engine::kLayerCount; ++b)
      ASSERT_EQ(world.GetLayerCollision(a, b), ((s.collides[static_cast<std::size_t>(a)] >> b) & 1u) != 0)
          << a << " " << b;
  }
  // An unknown name adds no bit to the mask, so "Nope" leaves just the bits of the two known
  // layers.
  const std::vector<std::string> names{"Ground", "Enemy", "Nope"};
  EXPECT_EQ(world.GetMask(names), (1u << world.NameToLayer("Ground")) | (1u << world.NameToLayer("Enemy")));
}

// Sends two like balls at the marker that differ in layer, so a different outcome can only come
// from the layer matrix.
TEST_F(Layers, ABoundMarkerStopsAnEnemyButNotTheBall) {
  Box({0, -0.5f}, {40, 1}, RigidbodyType2D::Static, "Ground").SetLayer(world.NameToLayer("Ground"));
  const engine::InstantiateResult bound = engine::Templates::Instantiate(engine, "templates/Bound.json");
  ASSERT_TRUE(bound.ok()) << bound.ErrorText();
  bound.root->transform().SetPosition({3, 1, 0});
  EXPECT_EQ(bound.root->layer(), world.NameToLayer("Bound"));
  EXPECT_EQ(bound.root->tag(), "Bound");

  struct Runner {
    const char* layer;
    bool stopped;
  };
  for (const Runner r : {Runner{"Enemy", true}, Runner{"Ball", false}}) {
    SCOPED_TRACE(r.layer);
    engine::GameObject& go = Ball({0, 0.5f}, r.layer);
    go.SetLayer(world.NameToLayer(r.layer));
    auto& log = go.AddComponent<bqtest::ContactLog>();
    auto* rb = go.GetComponent<engine::Rigidbody2D>();
    rb->SetFreezeRotation(true);
    for (int i = 0; i < 100; ++i) {
      // Only x is set anew; y keeps its value so that gravity and the ground still act. 100 steps
      // at 3 m/s are 6 m, enough to pass the marker at x = 3 and reach 5.
      rb->SetVelocity({3, rb->velocity().y});  // a patrol walks at its speed every step
      Steps(1);
    }
    if (r.stopped) {
      // The centre has to stay below 2.3, well short of the marker's own centre at 3.
      EXPECT_LT(go.transform().position().x, 3.0f - 0.25f - 0.45f);
      EXPECT_EQ(log.Count("CollisionEnter:Bound"), 1);
    } else {
      EXPECT_GT(go.transform().position().x, 5.0f);
      EXPECT_EQ(log.Count("CollisionEnter:Bound"), 0);
    }
    // Must go before the next runner, which starts at the same spot.
    engine.DestroyImmediate(go);
  }
}

}  // namespace
