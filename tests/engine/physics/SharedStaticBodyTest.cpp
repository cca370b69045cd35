// Colliders without a Rigidbody2D share one static body while they stay still; one whose
// object moves gets a body of its own, and what touches it notices no break.
#include "PhysicsFixture.h"
#include "engine/physics/PhysicsInternal.h"

using engine::RigidbodyType2D;

namespace {

class SharedStatic : public bqtest::PhysicsTest {
 protected:
  int Box2dBodies() const { return world.box2d()->GetBodyCount(); }
};

TEST_F(SharedStatic, StillCollidersShareOneBodyAndStillHoldTheBall) {
  for (int i = 0; i < 20; ++i) Box({static_cast<float>(i), -0.5f}, {1, 1}, RigidbodyType2D::Static, "Ground");
  Box({3, 2}, {1, 1}, RigidbodyType2D::Static, "Zone", true);
  EXPECT_EQ(Box2dBodies(), 1);
  EXPECT_EQ(world.ColliderCount(), 21);
  engine::GameObject& ball = Ball({3, 3});
  auto& log = ball.AddComponent<bqtest::ContactLog>();
  loop.RunSeconds(1.5);
  // Fell through the trigger onto the row: the shapes sit where their objects are.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(log.Count("TriggerEnter:Zone"), 1);
  EXPECT_EQ(log.Count("TriggerExit:Zone"), 1);
  EXPECT_GE(log.Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(Box2dBodies(), 2);
}

TEST_F(SharedStatic, AMovedColliderGetsItsOwnBodyWithoutAnExitOrAnEnter) {
  engine::GameObject& ground = Box({0, -0.5f}, {6, 1}, RigidbodyType2D::Static, "Ground");
  Box({10, -0.5f}, {2, 1}, RigidbodyType2D::Static, "Other");
  engine::GameObject& ball = Ball({0, 0.6f});
  auto& log = ball.AddComponent<bqtest::ContactLog>();
  loop.RunSeconds(1.0);
  ASSERT_EQ(log.Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(Box2dBodies(), 2);  // the shared one and the ball's
  // Lifted a little at a time: the ball rides up on it.
  for (int i = 0; i < 10; ++i) {
    ground.transform().SetPosition({0, -0.5f + 0.02f * static_cast<float>(i + 1), 0});
    Steps(1);
  }
  loop.RunSeconds(0.5);
  EXPECT_EQ(Box2dBodies(), 3);
  EXPECT_NEAR(ball.transform().position().y, 0.7f, 0.02f);
  EXPECT_EQ(log.Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(log.Count("CollisionExit:Ground"), 0);
  // The collider left behind on the shared body still stands where it was.
  auto hit = world.Raycast({10, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  // Disabled and enabled again on its own body, at its new place.
  ground.SetActive(false);
  ground.SetActive(true);
  auto under = world.Raycast({2, 5}, {0, -1}, 10);
  ASSERT_TRUE(under);
  EXPECT_NEAR(under.point.y, 0.2f, 0.02f);
}

TEST_F(SharedStatic, RemovedCollidersLeaveTheSharedBodyClean) {
  engine::GameObject& a = Box({0, 0}, {1, 1}, RigidbodyType2D::Static, "A");
  engine::GameObject& b = Box({4, 0}, {1, 1}, RigidbodyType2D::Static, "B");
  engine.DestroyImmediate(a);
  EXPECT_EQ(world.ColliderCount(), 1);
  EXPECT_FALSE(world.Raycast({0, 5}, {0, -1}, 10));
  EXPECT_TRUE(world.Raycast({4, 5}, {0, -1}, 10));
  // A body added later takes the collider off the shared body.
  b.AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  Steps(1);
  auto hit = world.Raycast({4, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.rigidbody, b.GetComponent<engine::Rigidbody2D>());
}

}  // namespace
