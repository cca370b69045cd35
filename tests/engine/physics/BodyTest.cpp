// Bodies: type switches, transforms in step with bodies, forces, determinism.
#include <cstring>

#include "PhysicsFixture.h"
#include "engine/tween/Tweens.h"

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

class Bodies : public bqtest::PhysicsTest {};

TEST_F(Bodies, SwitchingFromStaticToDynamicMakesABlockFall) {
  engine::GameObject& block = Box({0, 5}, {1, 1}, RigidbodyType2D::Static, "Block");
  auto& rb = block.AddComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Static);
  loop.RunSeconds(1.0);
  // A second of simulation must leave the static block in place, so the fall measured below can
  // come from the switch alone.
  EXPECT_FLOAT_EQ(block.transform().position().y, 5.0f);

  rb.SetBodyType(RigidbodyType2D::Dynamic);
  loop.RunSeconds(1.0);
  // Free fall for about one second: y = 5 - g t^2 / 2.
  EXPECT_NEAR(block.transform().position().y, 5.0f - 0.5f * 9.81f, 0.25f);
  // A second of gravity gives about -9.81 m/s. The bound leaves room for a few steps of 0.2 m/s
  // each.
  EXPECT_LT(rb.velocity().y, -9.0f);
}

TEST_F(Bodies, DynamicChildIsCarriedByATweenedParent) {
  engine::GameObject& platform = Box({0, 0}, {3, 0.5f}, RigidbodyType2D::Kinematic, "Platform");
  engine::GameObject& ball = Ball({0, 0.76f});
  loop.RunSeconds(0.5);  // settle on the platform
  ASSERT_TRUE(ball.transform().SetParent(&platform.transform()));
  // The tween takes 2 s and the loop runs 2.5 s, so the platform is at rest at its goal when the
  // checks read it.
  engine::Tweens::Move(platform.transform(), {6, 2, 0}, 2.0f);
  loop.RunSeconds(2.5);
  const engine::Vec3 p = ball.transform().position();
  EXPECT_NEAR(platform.transform().position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(p.x, 6.0f, 0.3f);
  // The ball began at 0.76 and the platform rose by 2. The height is held tighter than x, where
  // the ball has room to roll a little.
  EXPECT_NEAR(p.y, 2.76f, 0.05f);
  EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->position().x, p.x, 1e-4f);
}

TEST_F(Bodies, TransformMovedByCodeMovesTheBodyAndTheBodyWritesTheTransform) {
  engine::GameObject& ball = Ball({0, 0});
  auto* rb = ball.GetComponent<Rigidbody2D>();
  // Without gravity the y of 4 must stay as it was set, which the last check relies on.
  rb->SetGravityScale(0);
  ball.transform().SetPosition({3, 4, 0});
  // One step is enough for the body to take over a position set on the transform.
  Steps(1);
  EXPECT_NEAR(rb->position().x, 3.0f, 1e-6f);
  rb->SetVelocity({1, 0});
  Steps(50);
  // 50 steps of 0.02 s at 1 m/s carry the ball from x 3 to x 4, this time from body to transform.
  EXPECT_NEAR(ball.transform().position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 4.0f, 1e-6f);
}

TEST_F(Bodies, ForcesAndImpulsesChangeVelocityByMass) {
  struct Case {
    ForceMode2D mode;
    float mass;
    Vec2 push;
    float expectVx;
  };
  // One 0.02 s step of a 10 N force on 2 kg gives 0.1 m/s; an impulse of 10 N*s gives 5.
  const Case cases[] = {{ForceMode2D::Force, 2.0f, {10, 0}, 0.1f},
                        {ForceMode2D::Impulse, 2.0f, {10, 0}, 5.0f},
                        {ForceMode2D::Impulse, 0.5f, {1, 0}, 2.0f}};
  for (const Case& c : cases) {
    engine::GameObject& ball = Ball({0, 10});
    auto* rb = ball.GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetMass(c.mass);
    EXPECT_FLOAT_EQ(rb->mass(), c.mass);
    rb->AddForce(c.push, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectVx, 1e-4f);
    // Removed at once, because the next case puts its ball in the same place and the two would
    // collide.
    engine.DestroyImmediate(ball);
  }
}

TEST_F(Bodies, MovePositionMovesAKinematicBodyThatPushesWhatIsInItsWay) {
  engine::GameObject& pusher = Box({0, 0.5f}, {1, 1}, RigidbodyType2D::Kinematic, "Pusher");
  Box({0, -0.5f}, {20, 1}, RigidbodyType2D::Static, "Ground");
  engine::GameObject& crate = Box({1.2f, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, "Crate");
  auto* rb = pusher.GetComponent<Rigidbody2D>();
  for (int i = 1; i <= 50; ++i) {
    // Each call sets a goal 0.04 further on and the step after it carries the body there, so 50
    // rounds end at x 2.0. A single call with the final goal would make it one large jump.
    rb->MovePosition({0.04f * i, 0.5f});
    Steps(1);
  }
  EXPECT_FLOAT_EQ(rb->position().x, 2.0f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);  // the step's velocity is not kept
  // The pusher's right face ends at 2.5 and the crate is half a unit from face to centre, so the
  // crate must be near 3.0. The bound allows for a slight overlap.
  EXPECT_GT(crate.transform().position().x, 2.9f);
}

// Scripted run: a ball with impulses on terrain with a pile of boxes.
std::vector<float> ScriptedRun() {
  // Each run builds its own engine, world and loop. The latter two are declared after the engine
  // they were given, so they are destroyed before it.
  engine::Engine engine;
  engine::PhysicsWorld world(engine);
  engine::HeadlessLoop loop(engine);
  engine::GameObject& ground = engine.CreateObject("Ground");
  auto& edge = ground.AddComponent<engine::EdgeCollider2D>();
  edge.SetPoints({{-20, 0}, {-5, 0}, {0, -1}, {5, 0}, {20, 2}});
  std::vector<engine::GameObject*> bodies;
  // Two rows of six boxes. Box 7, for example, starts at x -2.45 and y 2. A spacing of 0.55 for
  // boxes 0.5 wide leaves small gaps, so they do not start overlapped.
  for (int i = 0; i < 12; ++i) {
    engine::GameObject& b = engine.CreateObject("B" + std::to_string(i));
    b.transform().SetPosition(
        {-3.0f + 0.55f * static_cast<float>(i % 6), 1.0f + static_cast<float>(i / 6), 0});
    b.AddComponent<Rigidbody2D>();
    b.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
    bodies.push_back(&b);
  }
  engine::GameObject& ball = engine.CreateObject("Ball");
  ball.transform().SetPosition({-8, 2, 0});
  auto& rb = ball.AddComponent<Rigidbody2D>();
  ball.AddComponent<engine::CircleCollider2D>();
  // Added last, so the ball's pose is the last three floats of the result. The determinism test
  // counts on this.
  bodies.push_back(&ball);
  for (int frame = 0; frame < 600; ++frame) {
    // Pushes right in the first 12 of every 20 frames and kicks upward on frames 0, 90, 180 and so
    // on. The input depends on the frame number alone, so it is the same in each run.
    if (frame % 20 < 12) rb.AddForce({0.4f, 0}, ForceMode2D::Impulse);
    if (frame % 90 == 0) rb.AddForce({0, 5}, ForceMode2D::Impulse);
    loop.RunFrames(1);
  }
  std::vector<float> out;
  for (engine::GameObject* b : bodies) {
    const engine::Vec3 p = b->transform().position();
    out.insert(out.end(), {p.x, p.y, b->transform().eulerAngles().z});
  }
  return out;
}

TEST(PhysicsDeterminism, TheSameTenSecondRunGivesBitIdenticalPoses) {
  const std::vector<float> first = ScriptedRun();
  const std::vector<float> second = ScriptedRun();
  // Must hold before memcmp, which reads the first run's size from both buffers.
  ASSERT_EQ(first.size(), second.size());
  // Compares bits, not values, so even 0.0 against -0.0 counts as a difference.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The third float from the end is the ball's x. It started at -8 and must have passed -7, as two
  // runs in which nothing moved would match as well.
  EXPECT_GT(first[first.size() - 3], -8.0f + 1.0f);  // the ball did travel
}

}  // namespace
