// Joints: each kind holds what it should, drives and stops where asked, loads from templates,
// and goes away cleanly whichever of its parts goes first (run under the address sanitizer).
#include <box2d/box2d.h>

#include <cmath>
#include <functional>
#include <memory>

#include "PhysicsFixture.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SliderJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/platform/Log.h"

using engine::RigidbodyType2D;
using engine::Vec2;

namespace {

// Shared base of the joint tests. It supplies a bar whose left end serves as the pivot, so a test
// can hang it there and measure how far that end strays.
class Joints : public bqtest::PhysicsTest {
 protected:
  /// A 2 x 0.2 m bar lying along +x from `left`, 1 kg.
  engine::GameObject& Bar(Vec2 left, const char* name = "Bar") {
    // Box takes the centre, so the bar is placed half its length to the right of the wanted left
    // end.
    engine::GameObject& bar = Box({left.x + 1, left.y}, {2, 0.2f}, RigidbodyType2D::Dynamic, name);
    // Angular drag would slow the swing and the motor turn, and the expected angles do not allow
    // for it.
    bar.GetComponent<engine::Rigidbody2D>()->SetAngularDrag(0);
    return bar;
  }
  static Vec2 LeftEnd(const engine::GameObject& bar) { return bar.transform().TransformPoint({-1, 0}); }
};

// One way to set up a hinge, with the angles expected from it. A bar starts at 0 degrees and
// gravity turns it towards negative angles.
struct HingeCase {
  const char* name;
  std::function<void(engine::HingeJoint2D&)> setUp;
  float gravity;     // scale on the bar
  float reaches;     // the angle gets at least this low (degrees)
  float lowest;      // but never below this
  float highest;     // nor above this
  float finalAngle;  // after 1 s, within 6 degrees (NAN: not checked)
};

class Hinge : public Joints, public ::testing::WithParamInterface<HingeCase> {};

// Steps a bar hung by its left end for one second, recording the extremes of the angle and the
// largest pivot error on the way, so a brief overshoot fails even if the final pose is right.
TEST_P(Hinge, HoldsThePivotAndTurnsAsSet) {
  const HingeCase& c = GetParam();
  engine::GameObject& bar = Bar({0, 5});
  bar.GetComponent<engine::Rigidbody2D>()->SetGravityScale(c.gravity);
  auto& hinge = bar.AddComponent<engine::HingeJoint2D>();
  hinge.SetAnchor({-1, 0});  // the left end, in the bar's space
  c.setUp(hinge);
  // The extremes start beyond any real angle, so the first step replaces both.
  float low = 1e9f, high = -1e9f, pivotError = 0;
  for (int i = 0; i < 50; ++i) {
    Steps(1);
    // The joint must exist from the first step on; the angles read below would mean nothing
    // without it.
    ASSERT_TRUE(hinge.isConnected());
    low = std::min(low, hinge.jointAngle());
    high = std::max(high, hinge.jointAngle());
    pivotError = std::max(pivotError, (LeftEnd(bar) - Vec2{0, 5}).Length());
  }
  EXPECT_LT(pivotError, 0.01f) << "the bar stays on its pivot";
  // Two bounds on the lowest angle: it has to get down to reaches, which proves that the bar
  // moved, but not past lowest, which proves that it was held.
  EXPECT_LE(low, c.reaches);
  EXPECT_GE(low, c.lowest);
  EXPECT_LE(high, c.highest);
  if (!std::isnan(c.finalAngle)) EXPECT_NEAR(hinge.jointAngle(), c.finalAngle, 6.0f);
  // No connected body is set, so the joint measures against the fixed world and its angle has to
  // equal the bar's own rotation.
  EXPECT_NEAR(hinge.jointAngle(), bar.transform().eulerAngles().z, 0.01f) << "held to the world";
}

INSTANTIATE_TEST_SUITE_P(Cases, Hinge,
                         ::testing::Values(HingeCase{"SwingsFreely", [](engine::HingeJoint2D&) {}, 1.0f,
                                                     -80.0f, -185.0f, 0.5f, NAN},
                                           HingeCase{"StopsAtItsLimits",
                                                     [](engine::HingeJoint2D& h) {
                                                       // Gravity pulls the bar onto the lower stop. The
                                                       // bounds of -29 and -32.5 around -30 leave room for
                                                       // the overshoot on impact.
                                                       h.SetLimits(-30, 20);
                                                       h.SetUseLimits(true);
                                                     },
                                                     1.0f, -29.0f, -32.5f, 0.5f, -30.0f},
                                           HingeCase{"TurnsByItsMotor",
                                                     [](engine::HingeJoint2D& h) {
                                                       // 90 degrees a second turns 1.8 degrees in the first
                                                       // of 50 steps. The lowest recorded angle is
                                                       // therefore 1.8, not 0, which is why reaches is 2,
                                                       // and the bar ends near 90.
                                                       h.SetMotorSpeed(90);
                                                       h.SetUseMotor(true);
                                                     },
                                                     0.0f, 2.0f, -0.5f, 91.0f, 90.0f}),
                         [](const ::testing::TestParamInfo<HingeCase>& info) { return info.param.name; });

TEST_F(Joints, SliderKeepsItsTrackStopsAtItsLimitsAndDrives) {
  engine::GameObject& block = Box({0, 5}, {1, 1}, RigidbodyType2D::Dynamic, "Block");
  auto& slider = block.AddComponent<engine::SliderJoint2D>();
  // The length of the axis does not scale the travel: a translation of -1 is one metre along the
  // track, or -sqrt(0.5) in x and in y.
  slider.SetAxis({1, 1});  // a 45 degree track up to the right
  // The block starts at translation 0, which is the upper limit, so it can only slide down, and
  // gravity takes it to -1 within the second.
  slider.SetLimits(-1, 0);
  slider.SetUseLimits(true);
  loop.RunSeconds(1.0);
  const Vec2 p = block.transform().position().xy();
  EXPECT_NEAR(slider.jointTranslation(), -1.0f, 0.01f) << "slid down to the lower limit";
  EXPECT_NEAR(p.x, -std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(p.y, 5 - std::sqrt(0.5f), 0.01f);
  EXPECT_NEAR(block.transform().eulerAngles().z, 0.0f, 0.01f) << "and did not turn";

  // The upper limit has to move first: the motor brings the block back to about 0 in one second,
  // and with the old limit it would be stopped there instead of still moving at 1 m/s.
  slider.SetLimits(-1, 1);
  // Enough force to carry the block against gravity, whose pull along a 45 degree track is about 7
  // N per kilogram.
  slider.SetMaxMotorForce(100);
  slider.SetMotorSpeed(1.0f);
  slider.SetUseMotor(true);
  loop.RunSeconds(1.0);
  EXPECT_NEAR(slider.jointSpeed(), 1.0f, 0.02f);
  EXPECT_NEAR(slider.jointTranslation(), 0.0f, 0.05f);
}

// Start, lengths and outcome of one rod, rope or spring. A length of -1 takes the starting
// distance, and a frequency of 0 means no spring.
struct DistanceCase {
  const char* name;
  Vec2 start;  // where the ball starts; the hook is at (0, 5)
  float length, minLength, maxLength, frequency;
  float lowest, highest;  // the distance stays within
  float final;            // and ends at, within 2 cm
};

class Distance : public Joints, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(Distance, KeepsTheBallWithinItsLengths) {
  const DistanceCase& c = GetParam();
  engine::GameObject& ball = Ball(c.start);
  // The drag takes energy out of the swing without shortening the radius, so the rod case can
  // still check the distance throughout.
  ball.GetComponent<engine::Rigidbody2D>()->SetLinearDrag(0.5f);  // a pendulum that settles
  engine::GameObject& hook = engine.CreateObject("Hook");
  hook.transform().SetPosition({0, 5, 0});
  auto& rope = hook.AddComponent<engine::DistanceJoint2D>();
  // The hook has no Rigidbody2D, so the joint is told which body to hold. With no connected body,
  // its other end stays fixed in the world at the hook.
  rope.SetBody(ball.GetComponent<engine::Rigidbody2D>());
  rope.SetLengths(c.length, c.minLength, c.maxLength);
  rope.SetSpring(c.frequency, 0.3f);
  float low = 1e9f, high = 0;
  // 400 steps are 8 seconds, time for the rope to go taut and the spring to come to rest before
  // the final length is read.
  for (int i = 0; i < 400; ++i) {
    Steps(1);
    const float d = (ball.transform().position().xy() - Vec2{0, 5}).Length();
    low = std::min(low, d);
    high = std::max(high, d);
  }
  EXPECT_GE(low, c.lowest);
  EXPECT_LE(high, c.highest);
  EXPECT_NEAR(rope.currentLength(), c.final, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Distance,
                         ::testing::Values(
                             // A rod of the starting distance: a pendulum from the side keeps its radius.
                             DistanceCase{"Rod", {3, 5}, -1, -1, -1, 0, 2.98f, 3.02f, 3.0f},
                             // A 2 m rope, the ball 1 m under the hook: it falls slack, then hangs at 2 m.
                             DistanceCase{"Rope", {0, 4}, -1, 0, 2, 0, 0.99f, 2.02f, 2.0f},
                             // A 1 m spring between 0.2 and 3 m: it stretches under the 1 kg ball and settles
                             // at 1 + g / (2 pi f)^2 = 1.06 m.
                             DistanceCase{"Spring", {0, 4}, 1, 0.2f, 3, 2, 0.99f, 1.2f, 1.062f}),
                         [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

TEST_F(Joints, AWheeledCartDrivesOnItsMotorsAndRestsOnItsSprings) {
  Box({0, -0.5f}, {60, 1}, RigidbodyType2D::Static, "Ground");
  engine::GameObject& cart = Box({0, 1.2f}, {2, 0.4f}, RigidbodyType2D::Dynamic, "Cart");
  std::vector<engine::WheelJoint2D*> axles;
  // Wheels at equal distances from the cart's centre carry equal loads, which is why both springs
  // should be compressed alike after the first second.
  for (float x : {-0.8f, 0.8f}) {
    engine::GameObject& wheel = Ball({x, 0.5f}, "Wheel");
    wheel.GetComponent<engine::CircleCollider2D>()->SetRadius(0.4f);
    wheel.GetComponent<engine::CircleCollider2D>()->SetMaterial({1.0f, 0.0f});
    auto& axle = wheel.AddComponent<engine::WheelJoint2D>();
    // The joint sits on the wheel and the cart is the connected body, so the motor turns the wheel
    // relative to the cart.
    axle.SetConnectedBody(cart.GetComponent<engine::Rigidbody2D>());
    axle.SetSpring(5, 0.7f);
    axles.push_back(&axle);
  }
  loop.RunSeconds(1.0);
  const float rest = cart.transform().position().y;
  EXPECT_LT(rest, 1.2f) << "the springs give under the cart";
  EXPECT_GT(rest, 0.9f);
  EXPECT_NEAR(axles[0]->jointTranslation(), axles[1]->jointTranslation(), 0.01f);

  for (engine::WheelJoint2D* axle : axles) {
    axle->SetMaxMotorTorque(50);
    // One turn a second on a 0.4 m wheel is about 2.5 m/s at the rim, so 2 seconds could cover 5
    // m; the 3 m asked for allows for speeding up.
    axle->SetMotorSpeed(-360);  // clockwise: rolls to the right
    axle->SetUseMotor(true);
  }
  loop.RunSeconds(2.0);
  EXPECT_GT(cart.transform().position().x, 3.0f);
  EXPECT_NEAR(axles[0]->jointSpeed(), -360.0f, 20.0f);
  EXPECT_NEAR(cart.transform().eulerAngles().z, 0.0f, 10.0f) << "the cart stays upright";
}

// ------------------------------------------------------------------------- lifetimes

struct Ending {
  const char* name;
  // What goes: given the bar (body), the anchor post (connected body) and the joint.
  std::function<void(engine::Engine&, engine::GameObject&, engine::GameObject&, engine::HingeJoint2D&)> end;
  // False also where the bar survives but the hinge component is destroyed, since the checks
  // behind this flag read the hinge as well as the bar.
  bool barFallsFree;  // the bar is still there and no longer held
};

class JointEnding : public Joints, public ::testing::WithParamInterface<Ending> {};

// Makes a working joint, applies one ending and steps on. The world must then count no joint,
// whichever of the body, the connected body or the joint component went first.
TEST_P(JointEnding, TakesTheJointDownWithoutATrace) {
  engine::GameObject& post = Box({0, 5}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic, "Post");
  engine::GameObject& bar = Bar({0, 5});
  auto& hinge = bar.AddComponent<engine::HingeJoint2D>();
  hinge.SetAnchor({-1, 0});
  hinge.SetConnectedBody(post.GetComponent<engine::Rigidbody2D>());
  Steps(5);
  // Without a joint in place beforehand, a count of zero at the end would prove nothing.
  ASSERT_TRUE(hinge.isConnected());
  ASSERT_EQ(world.JointCount(), 1);
  GetParam().end(engine, bar, post, hinge);
  // Queued destruction is carried out during these steps. They last 0.4 seconds, in which a free
  // body drops about 0.78 m, more than the 0.5 m checked below.
  Steps(20);
  EXPECT_EQ(world.JointCount(), 0);
  // In the other cases the bar or the hinge may already be destroyed, and these references must
  // not be touched.
  if (GetParam().barFallsFree) {
    EXPECT_FALSE(hinge.isConnected());
    EXPECT_LT(LeftEnd(bar).y, 4.5f) << "nothing holds the bar now";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JointEnding,
    ::testing::Values(
        Ending{"BodyDestroyed", [](engine::Engine& e, auto& bar, auto&, auto&) { e.Destroy(&bar); }, false},
        Ending{"ConnectedBodyDestroyed",
               [](engine::Engine& e, auto&, auto& post, auto&) { e.Destroy(&post); }, true},
        Ending{"ConnectedObjectDeactivated",
               [](engine::Engine&, auto&, auto& post, auto&) { post.SetActive(false); }, true},
        Ending{"BodyComponentDisabled",
               [](engine::Engine&, auto& bar, auto&, auto&) {
                 // The bar is an auto parameter, so its type is dependent and the template keyword
                 // is needed for the call to parse.
                 bar.template GetComponent<engine::Rigidbody2D>()->SetEnabled(false);
               },
               false},
        Ending{"JointComponentDisabled", [](engine::Engine&, auto&, auto&, auto& j) { j.SetEnabled(false); },
               true},
        Ending{"JointComponentDestroyed", [](engine::Engine& e, auto&, auto&, auto& j) { e.Destroy(&j); },
               false},
        Ending{"EverythingInOneFrame",
               [](engine::Engine& e, auto& bar, auto& post, auto& j) {
                 // All three are queued in one frame with the joint ahead of both its bodies, so
                 // each removal meets parts that are already on their way out.
                 e.Destroy(&j);
                 e.Destroy(&post);
                 e.Destroy(&bar);
               },
               false},
        Ending{"BodyDestroyedAtOnce",
               [](engine::Engine& e, auto& bar, auto&, auto&) { e.DestroyImmediate(bar); }, false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(Joints, AJointWaitsForItsBodyAndIsMadeAgainWhenItComesBack) {
  engine::GameObject& post = Box({0, 5}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic, "Post");
  post.SetActive(false);
  engine::GameObject& bar = Bar({0, 5});
  // The bar is unheld while the post is away. Without gravity it stays put, so its left end is
  // still at (0, 5) when the joint is made again.
  bar.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  auto& hinge = bar.AddComponent<engine::HingeJoint2D>();
  hinge.SetAnchor({-1, 0});
  hinge.SetConnectedBody(post.GetComponent<engine::Rigidbody2D>());
  Steps(3);
  EXPECT_FALSE(hinge.isConnected()) << "the post is not in the world";
  post.SetActive(true);
  Steps(1);
  EXPECT_TRUE(hinge.isConnected());
  // Away and back: made again from the poses it finds.
  post.GetComponent<engine::Rigidbody2D>()->SetEnabled(false);
  // Checked without a step in between: disabling the body takes the joint away at once, while
  // making it again waits for the next step.
  EXPECT_FALSE(hinge.isConnected());
  post.transform().SetPosition({0, 8, 0});
  post.GetComponent<engine::Rigidbody2D>()->SetEnabled(true);
  Steps(1);
  ASSERT_TRUE(hinge.isConnected());
  // The pivot is the bar's left end, where it is now, though the post moved meanwhile.
  EXPECT_NEAR(hinge.joint()->GetAnchorA().x, 0.0f, 1e-4f);
  // Both values are world coordinates. Had the joint kept its old place on the post, this anchor
  // would have moved up with it to y = 8.
  EXPECT_NEAR(hinge.joint()->GetAnchorA().y, 5.0f, 1e-4f);
  // The connected body is Box2D's body A; code that reads anchors or angles from the raw joint
  // depends on this order.
  EXPECT_EQ(hinge.joint()->GetBodyA(), post.GetComponent<engine::Rigidbody2D>()->body());
}

// Does without the fixture, because the world has to be deleted while the engine and its objects
// live on; a unique_ptr allows that in the middle of the test.
TEST(JointWorld, AWorldThatGoesFirstLeavesItsJointsEmpty) {
  engine::Engine engine;
  auto world = std::make_unique<engine::PhysicsWorld>(engine);
  engine::HeadlessLoop loop(engine);
  engine::GameObject& bar = engine.CreateObject("Bar");
  bar.AddComponent<engine::Rigidbody2D>();
  bar.AddComponent<engine::BoxCollider2D>();
  auto& hinge = bar.AddComponent<engine::HingeJoint2D>();
  loop.RunFrames(3);
  ASSERT_TRUE(hinge.isConnected());
  world.reset();
  // The world's end also frees the Box2D joint, so the component must have dropped its pointer by
  // now.
  EXPECT_FALSE(hinge.isConnected());
  engine.Destroy(&bar);
  loop.RunFrames(2);  // the joint's OnDisable runs without a world
}

TEST_F(Joints, DebugDrawingShowsEachJointFromBodyToAnchorsToBody) {
  // Counts segments and ignores the other shapes, so the totals below depend on the joint lines
  // alone.
  class Segments final : public engine::PhysicsDebugDraw {
   public:
    int count = 0;
    void DrawPolygon(const Vec2*, int, engine::Color) override {}
    void DrawCircle(Vec2, float, engine::Color) override {}
    void DrawSegment(Vec2, Vec2, engine::Color) override { ++count; }
    void DrawPoint(Vec2, engine::Color) override {}
  };
  engine::GameObject& post = Box({0, 5}, {0.2f, 0.2f}, RigidbodyType2D::Kinematic, "Post");
  engine::GameObject& bar = Bar({0, 5});
  bar.AddComponent<engine::HingeJoint2D>().SetConnectedBody(post.GetComponent<engine::Rigidbody2D>());
  engine::GameObject& hung = Bar({4, 5}, "Hung");
  hung.AddComponent<engine::HingeJoint2D>();  // to the world: no segment from the ground
  Segments before;
  world.DrawDebug(before, engine::kDrawJoints);
  // Before the first step there is no Box2D joint yet. The pair of bodies gives two lines and the
  // bar hung on the world gives one; once made, they give three and two.
  EXPECT_EQ(before.count, 2 + 1) << "not made yet: drawn where they will hold";
  Steps(1);
  Segments draw;
  world.DrawDebug(draw, engine::kDrawJoints);
  EXPECT_EQ(draw.count, 3 + 2);
}

// ------------------------------------------------------------------------- from data

class JointData : public Joints {
 protected:
  // Templates name their components by type, so the physics types have to be registered before a
  // test instantiates one.
  void SetUp() override { engine::RegisterPhysicsTypes(engine.types()); }
};

// Loads a cart with a hinged lid, then describes it and loads that description again, so reading
// and writing of the joint fields are checked against each other.
TEST_F(JointData, ATemplateDeclaresAJointBetweenItsParts) {
  const char* doc = R"({"root": {"id": "cart", "name": "Cart", "position": [0, 3],
      "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [2, 0.4]}}],
      "children": [{"id": "lid", "name": "Lid", "position": [1, 0.3],
        "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [2, 0.1]}},
                       {"type": "HingeJoint2D", "fields": {"connectedBody": {"ref": "cart"}, "anchor": [-1, 0],
                        "useLimits": true, "lowerAngle": 0, "upperAngle": 120}}]}]}})";
  const engine::InstantiateResult r = engine::Templates::InstantiateText(engine, doc, "cart.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  auto* hinge = r.root->transform().GetChild(0)->gameObject().GetComponent<engine::HingeJoint2D>();
  ASSERT_NE(hinge, nullptr);
  // The document refers to the object by its id, and the loader turns that into the Rigidbody2D on
  // the object, as the field requires.
  EXPECT_EQ(hinge->connectedBody(), r.root->GetComponent<engine::Rigidbody2D>());
  EXPECT_EQ(hinge->upperAngle(), 120.0f);
  Steps(1);
  EXPECT_TRUE(hinge->isConnected());
  // Fields are declared once: the written document makes the same joint.
  const nlohmann::json described = engine::Templates::Describe(*r.root);
  const engine::InstantiateResult again =
      engine::Templates::InstantiateDocument(engine, described, "described");
  ASSERT_TRUE(again.ok()) << again.ErrorText();
  // Compared before any further step, since a step would move the new objects and change the
  // positions written out.
  EXPECT_EQ(engine::Templates::Describe(*again.root), described);
}

// A bad value must not fail the whole template: it loads, the log names object and field, and no
// joint is made.
TEST_F(JointData, BadJointFieldsAreLoggedWithObjectAndFieldAndSkipped) {
  struct Case {
    const char* joint;
    const char* expect;
  };
  // Covers a zero axis, a negative frequency, limits in the wrong order and a bad length. A length
  // of -5 is refused although -1 is accepted as the starting distance.
  const Case cases[] = {
      {R"({"type": "SliderJoint2D", "fields": {"axis": [0, 0]}})", "field 'SliderJoint2D.axis'"},
      {R"({"type": "WheelJoint2D", "fields": {"frequency": -1}})", "field 'WheelJoint2D.frequency'"},
      {R"({"type": "HingeJoint2D", "fields": {"lowerAngle": 10, "upperAngle": -10}})",
       "field 'HingeJoint2D.lowerAngle'"},
      {R"({"type": "DistanceJoint2D", "fields": {"minLength": 3, "maxLength": 1}})",
       "field 'DistanceJoint2D.minLength'"},
      {R"({"type": "DistanceJoint2D", "fields": {"length": -5}})", "field 'DistanceJoint2D.length'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joint);
    // A new capture for each case, so that a message from an earlier one cannot satisfy the
    // checks.
    engine::LogCapture log;
    // The object gets a Rigidbody2D ahead of the joint, so the missing joint is down to the bad
    // field and not to a missing body.
    const std::string doc =
        std::string(R"({"root": {"name": "Level", "children": [{"name": "Bad", "components": [)") +
        R"({"type": "Rigidbody2D"}, )" + c.joint + R"(]}]}})";
    const engine::InstantiateResult r = engine::Templates::InstantiateText(engine, doc, "bad.json");
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    Steps(2);
    EXPECT_TRUE(log.Contains("object 'Level/Bad'")) << log.Text();
    EXPECT_TRUE(log.Contains(c.expect)) << log.Text();
    EXPECT_EQ(world.JointCount(), 0);
    // Removed at once, so the next case starts without this level's objects.
    engine.DestroyImmediate(*r.root);
  }
}

TEST_F(JointData, AJointWithoutABodyIsReportedWhenItWakes) {
  engine::LogCapture log;
  const engine::InstantiateResult r = engine::Templates::InstantiateText(
      engine,
      R"({"root": {"name": "Level", "children": [{"name": "Hinge", "components": [{"type": "HingeJoint2D"}]}]}})",
      "level.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  // Checked before any step: the report comes while the template is being instantiated, not when
  // the joint would first be made.
  EXPECT_TRUE(
      log.Contains("object 'Level/Hinge' field 'HingeJoint2D.body': no Rigidbody2D on the object or its "
                   "parents and none named"))
      << log.Text();
  Steps(2);
  EXPECT_EQ(world.JointCount(), 0);
}

}  // namespace
