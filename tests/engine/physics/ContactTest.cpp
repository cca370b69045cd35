// Collision and trigger hooks: when they come, to whom, and with what.
#include "PhysicsFixture.h"

using bqtest::ContactLog;
using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

class Contacts : public bqtest::PhysicsTest {};

// The ball falls 2 m in about 0.64 s, so at 50 steps a second some 68 of the 100 steps are left
// for Stay, well above the 50 asked for below.
TEST_F(Contacts, BallRestsOnBoxWithOneEnterThenStaysAndExitsWhenItRollsOff) {
  Box({0, 0}, {4, 1}, RigidbodyType2D::Static, "Ground");
  engine::GameObject& ball = Ball({0, 3});
  auto& log = ball.AddComponent<ContactLog>();
  loop.RunSeconds(2.0);

  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);  // half box + radius
  EXPECT_EQ(log.Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(log.events.front(), "CollisionEnter:Ground");
  const int stays = log.Count("CollisionStay:Ground");
  EXPECT_GT(stays, 50);  // every step after the landing
  // One Enter plus the Stays make up the whole log, so no Exit and no second Enter came while the
  // ball lay still.
  EXPECT_EQ(stays + 1, static_cast<int>(log.events.size()));
  const engine::Collision2D& c = log.lastCollision;
  ASSERT_GE(log.lastContactCount, 1);
  EXPECT_NEAR(log.lastContact.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(log.lastContact.point.y, 0.5f, 0.02f);
  // Seen from the ball's hook, rigidbody is the other side's, null for this static ground, and
  // otherRigidbody is the listener's own.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, ball.GetComponent<engine::Rigidbody2D>());

  // At 6 m/s the ball passes the edge at x = 2 after about a third of a second, which leaves more
  // than a second to fall below y = 0.
  ball.GetComponent<engine::Rigidbody2D>()->SetVelocity({6, 0});
  loop.RunSeconds(1.5);
  EXPECT_LT(ball.transform().position().y, 0.0f);
  EXPECT_EQ(log.Count("CollisionExit:Ground"), 1);
  EXPECT_EQ(log.Count("CollisionEnter:Ground"), 1);
}

TEST_F(Contacts, BothObjectsHearTheCollision) {
  engine::GameObject& ground = Box({0, 0}, {4, 1}, RigidbodyType2D::Static, "Ground");
  auto& groundLog = ground.AddComponent<ContactLog>();
  Ball({0, 2});
  loop.RunSeconds(1.0);
  EXPECT_EQ(groundLog.Count("CollisionEnter:Ball"), 1);
  ASSERT_GE(groundLog.lastContactCount, 1);
  // The same contact as heard by the ground: the normal points from the other object towards the
  // listener, so its sign is the reverse of what the ball gets.
  EXPECT_NEAR(groundLog.lastContact.normal.y, -1.0f, 1e-3f);
}

struct TriggerCase {
  const char* name;
  RigidbodyType2D moverType;  // the body that passes the trigger
  bool moverIsTrigger;        // the mover carries the trigger, the still box is solid
};

// Runs one pass for different body types and for the trigger on either side, because the hooks
// have to come out the same in all of these cases.
class TriggerPass : public bqtest::PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerPass, EnterOnceStayWhileInsideExitOnce) {
  const TriggerCase& tc = GetParam();
  // The flag is inverted so that exactly one of the two boxes is a trigger; two solid boxes could
  // block each other.
  Box({0, 0}, {2, 2}, RigidbodyType2D::Static, "Zone", !tc.moverIsTrigger);
  engine::GameObject& mover = Box({-4, 0}, {0.5f, 0.5f}, tc.moverType, "Mover", tc.moverIsTrigger);
  auto* rb = mover.GetComponent<engine::Rigidbody2D>();
  // Without gravity a dynamic mover keeps to y = 0 and crosses the zone like a kinematic one.
  rb->SetGravityScale(0);
  rb->SetVelocity({4, 0});
  auto& log = mover.AddComponent<ContactLog>();
  loop.RunSeconds(2.5);
  EXPECT_GT(mover.transform().position().x, 3.0f);  // passed through unhindered
  EXPECT_EQ(log.Count("TriggerEnter:Zone"), 1);
  EXPECT_EQ(log.Count("TriggerExit:Zone"), 1);
  // The boxes overlap from x = -1.25 to 1.25, which is 2.5 m at 4 m/s or about 31 steps; 20 leaves
  // a margin.
  EXPECT_GT(log.Count("TriggerStay:Zone"), 20);
  EXPECT_EQ(log.Count("CollisionEnter:Zone"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPass,
    ::testing::Values(TriggerCase{"DynamicThroughStaticTrigger", RigidbodyType2D::Dynamic, false},
                      TriggerCase{"KinematicTriggerOverStaticBox", RigidbodyType2D::Kinematic, true},
                      TriggerCase{"KinematicBoxThroughStaticTrigger", RigidbodyType2D::Kinematic, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, DeactivatingOrDestroyingAnObjectEndsItsContactsWithExit) {
  engine::GameObject& ground = Box({0, 0}, {4, 1}, RigidbodyType2D::Static, "Ground");
  auto& groundLog = ground.AddComponent<ContactLog>();
  engine::GameObject& a = Ball({-1, 1}, "A");
  engine::GameObject& b = Ball({1, 1}, "B");
  loop.RunSeconds(0.5);
  ASSERT_EQ(groundLog.Count("CollisionEnter:A"), 1);
  ASSERT_EQ(groundLog.Count("CollisionEnter:B"), 1);

  a.SetActive(false);
  EXPECT_EQ(groundLog.Count("CollisionExit:A"), 1);  // at once, while A still exists
  engine.Destroy(&b);
  // Destroy only queues the object, so the Exit for B is due once a frame has run, unlike the one
  // for A above.
  loop.RunFrames(1);
  EXPECT_EQ(groundLog.Count("CollisionExit:B"), 1);
  EXPECT_EQ(world.ContactPairCount(), 0);

  a.SetActive(true);  // comes back where it was and touches again
  loop.RunSeconds(0.2);
  EXPECT_EQ(groundLog.Count("CollisionEnter:A"), 2);
}

TEST_F(Contacts, ATriggerSwitchedOnBetweenRestingBodiesIsEntered) {
  // Both bodies asleep on the ground: Box2D makes no contact between them by itself.
  Box({0, -0.5f}, {20, 1}, RigidbodyType2D::Static, "Ground");
  engine::GameObject& bomb = Box({0, 0.5f}, {1, 1}, RigidbodyType2D::Dynamic, "Bomb");
  auto& blast = bomb.AddComponent<engine::CircleCollider2D>();
  blast.SetTrigger(true);
  blast.SetRadius(2.0f);
  // Kept off until both bodies sleep; otherwise the ball, 1.8 m away and inside the 2 m radius,
  // would be entered early.
  blast.SetEnabled(false);
  engine::GameObject& ball = Ball({1.8f, 0.5f});
  auto& log = ball.AddComponent<ContactLog>();
  loop.RunSeconds(2.0);
  // Both must really be asleep, or the test would pass without covering the case it is for.
  ASSERT_FALSE(bomb.GetComponent<engine::Rigidbody2D>()->IsAwake());
  ASSERT_FALSE(ball.GetComponent<engine::Rigidbody2D>()->IsAwake());
  blast.SetEnabled(true);
  Steps(2);
  EXPECT_EQ(log.Count("TriggerEnter:Bomb"), 1);
}

TEST_F(Contacts, ChildColliderReportsToItsObjectAndToTheBodyObject) {
  engine::GameObject& ground = Box({0, 0}, {6, 1}, RigidbodyType2D::Static, "Ground");
  (void)ground;
  engine::GameObject& cart = engine.CreateObject("Cart");
  cart.transform().SetPosition({0, 2, 0});
  cart.AddComponent<engine::Rigidbody2D>();
  auto& cartLog = cart.AddComponent<ContactLog>();
  engine::GameObject& wheel = engine.CreateObject("Wheel", &cart.transform());
  // The wheel has no Rigidbody2D of its own, so its collider attaches to the cart's body, and the
  // cart falls and lands on its child's shape.
  wheel.AddComponent<engine::CircleCollider2D>();
  auto& wheelLog = wheel.AddComponent<ContactLog>();
  loop.RunSeconds(1.0);
  EXPECT_EQ(wheel.GetComponent<engine::CircleCollider2D>()->attachedRigidbody(),
            cart.GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(cartLog.Count("CollisionEnter:Ground"), 1);
  EXPECT_EQ(wheelLog.Count("CollisionEnter:Ground"), 1);
  EXPECT_NEAR(cart.transform().position().y, 1.0f, 0.02f);
}

TEST_F(Contacts, LayersThatDoNotCollidePassThrough) {
  world.SetLayerName(20, "Ghost");  // a layer the settings leave unnamed
  // Only the pair 20 and 0 is switched off. The second ball stays off layer 20 and shows that the
  // ground still holds other bodies.
  world.SetLayerCollision(20, 0, false);
  Box({0, 0}, {4, 1}, RigidbodyType2D::Static, "Ground");
  engine::GameObject& ghost = Ball({0, 2}, "Ghost");
  ghost.SetLayer(world.NameToLayer("Ghost"));
  engine::GameObject& solid = Ball({1.5f, 2}, "Solid");
  loop.RunSeconds(1.0);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(solid.transform().position().y, 1.0f, 0.02f);
}

}  // namespace
