// Water floats bodies by their submerged part.
#include "PhysicsFixture.h"
#include "engine/physics/BuoyancyEffector2D.h"

using engine::RigidbodyType2D;

namespace {

// Builds the pool both tests float bodies in. The tests run the loop long enough for the drag to
// damp the bobbing, then compare the height of the body's centre with the one its mass predicts.
class Buoyancy : public bqtest::PhysicsTest {
 protected:
  engine::BuoyancyEffector2D& Water() {
    engine::GameObject& water = Box({0, -5}, {20, 10}, RigidbodyType2D::Static, "Water", true);
    auto& eff = water.AddComponent<engine::BuoyancyEffector2D>();
    // The level is measured from the object's centre: -5 + 5 = 0, the top edge of the 10 m high
    // box.
    eff.surfaceLevel = 5.0f;  // surface at y = 0
    eff.density = 1.0f;
    eff.linearDrag = 10.0f;
    return eff;
  }
};

TEST_F(Buoyancy, BoxFloatsAtTheDepthItsMassDisplacesAndFollowsTheSurface) {
  engine::BuoyancyEffector2D& water = Water();
  struct Case {
    float mass;
    float expectCentreY;
  };
  // A 1 x 1 box of mass m sinks until m / density of its area is under water.
  const Case cases[] = {{0.5f, 0.0f}, {0.25f, 0.25f}};
  std::vector<engine::GameObject*> boxes;
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& b =
        Box({-3.0f + 6.0f * static_cast<float>(i), -3}, {1, 1}, RigidbodyType2D::Dynamic, "Crate");
    b.GetComponent<engine::Rigidbody2D>()->SetMass(cases[i].mass);
    // An upright box has as much area under water as depth, so 0.25 kg puts 0.25 m under and the
    // centre at -0.25 + 0.5 = 0.25.
    b.GetComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
    boxes.push_back(&b);
  }
  loop.RunSeconds(8.0);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(boxes[static_cast<std::size_t>(i)]->transform().position().y, cases[i].expectCentreY, 0.05f);

  water.surfaceLevel = 4.0f;  // lower the surface by one metre
  loop.RunSeconds(6.0);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(boxes[static_cast<std::size_t>(i)]->transform().position().y, cases[i].expectCentreY - 1.0f,
                0.05f);
}

TEST_F(Buoyancy, BallFloatsHalfSubmergedWhenHalfItsAreaCarriesItsMass) {
  Water();
  engine::GameObject& ball = Ball({0, 2});
  // Half the area of a ball of radius 0.5, at density 1, so it floats with its centre on the
  // surface.
  ball.GetComponent<engine::Rigidbody2D>()->SetMass(0.5f * engine::kPi * 0.25f);
  loop.RunSeconds(8.0);
  EXPECT_NEAR(ball.transform().position().y, 0.0f, 0.05f);
}

}  // namespace
