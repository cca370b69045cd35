// Bodies whose transforms are moved from outside (tweens, code, carriers): kinematic ones
// travel by velocity so they carry what rests on them, riders of carriers stay on, and
// moved kinematic shapes with full contacts touch static terrain.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/tween/Tweens.h"

using engine::RigidbodyType2D;
using engine::Vec2;
using engine::Vec3;

namespace {

class MovedBodies : public bqtest::PhysicsTest {
 protected:
  /// A ball tuned like the player's: heavy gravity, grippy, rolling damped.
  engine::GameObject& PlayerLikeBall(Vec2 at) {
    engine::GameObject& ball = Ball(at);
    auto* rb = ball.GetComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(3.5f);
    rb->SetAngularDrag(3.0f);
    ball.GetComponent<engine::CircleCollider2D>()->SetMaterial({0.8f, 0.0f});
    return ball;
  }
};

struct PlatformTrip {
  const char* name;
  Vec3 to;         // where the platform goes, metres
  float seconds;   // over this long, easing in and out
  bool parented;   // the ball's transform is a child of the platform
  float maxDrift;  // how far the ball may roll along the platform, metres
};

class TweenedPlatform : public MovedBodies, public ::testing::WithParamInterface<PlatformTrip> {};

TEST_P(TweenedPlatform, CarriesARestingBallWithoutJitter) {
  const PlatformTrip& trip = GetParam();
  engine::GameObject& platform = Box({0, 0}, {3, 0.5f}, RigidbodyType2D::Kinematic, "Platform");
  // Dropped a little, so it settles into the contact as a landing ball does (placed exactly
  // at the touching distance it would balance on the very edge of Box2D's contact test).
  engine::GameObject& ball = PlayerLikeBall({0, 0.8f});
  auto& log = ball.AddComponent<bqtest::ContactLog>();
  loop.RunSeconds(0.5);  // settle
  if (trip.parented) ASSERT_TRUE(ball.transform().SetParent(&platform.transform()));
  auto* deck = platform.GetComponent<engine::Rigidbody2D>();
  auto* rb = ball.GetComponent<engine::Rigidbody2D>();
  const Vec2 rest = rb->position() - deck->position();

  // The tween moves the transform once a frame (60 a second); physics steps 50 times.
  engine::Tweens::Move(platform.transform(), trip.to, trip.seconds).SetEase(engine::Ease::InOutSine);
  const int steps = static_cast<int>(std::lround(trip.seconds / 0.02f)) + 25;
  float low = 1e9f, high = -1e9f, drift = 0.0f;
  for (int i = 0; i < steps; ++i) {
    Steps(1);
    const Vec2 rel = rb->position() - deck->position();
    drift = std::max(drift, std::fabs(rel.x - rest.x));
    low = std::min(low, rel.y);
    high = std::max(high, rel.y);
  }
  // The ball's height on the platform holds within a millimetre the whole way.
  EXPECT_LT(high - low, 0.001f) << "the ball bounced on the platform";
  EXPECT_NEAR(low, rest.y, 0.001f);
  EXPECT_LT(drift, trip.maxDrift) << "friction carried the ball along";
  EXPECT_EQ(log.Count("CollisionExit:Platform"), 0) << "the contact never broke";
  EXPECT_NEAR(deck->position().x, trip.to.x, 1e-5f) << "the platform ends exactly where its transform does";
  EXPECT_NEAR(deck->position().y, trip.to.y, 1e-5f);
  EXPECT_NEAR(rb->position().y, trip.to.y + rest.y, 0.001f);
  EXPECT_LT(std::fabs(rb->position().x - deck->position().x), 1.5f) << "the ball is still on the platform";
}

INSTANTIATE_TEST_SUITE_P(Trips, TweenedPlatform,
                         // Sideways, a loose ball rolls back while the platform speeds up (a
                         // rolling disc takes a third of the push) until its spin dies down;
                         // a teleported platform would slide out from under it (4 m).
                         ::testing::Values(PlatformTrip{"Up4mIn2s", {0, 4, 0}, 2.0f, false, 0.001f},
                                           PlatformTrip{"Down3mIn3s", {0, -3, 0}, 3.0f, false, 0.001f},
                                           PlatformTrip{"Sideways4mIn4s", {4, 0, 0}, 4.0f, false, 1.0f},
                                           PlatformTrip{"Diagonal", {3, 3, 0}, 2.1f, false, 1.0f},
                                           PlatformTrip{"Up4mIn2sParented", {0, 4, 0}, 2.0f, true, 0.001f},
                                           PlatformTrip{
                                               "Sideways4mIn2sParented", {4, 0, 0}, 2.0f, true, 0.01f}),
                         [](const ::testing::TestParamInfo<PlatformTrip>& info) { return info.param.name; });

TEST_F(MovedBodies, AKinematicMoverTravelsByVelocitySoTheSolverSeesItsMotion) {
  // A platform sliding out from under a box: teleported, it would leave the box behind;
  // moving by velocity, friction drags the box along.
  engine::GameObject& platform = Box({0, 0}, {6, 0.5f}, RigidbodyType2D::Kinematic, "Platform");
  engine::GameObject& crate = Box({0, 0.76f}, {1, 1}, RigidbodyType2D::Dynamic, "Crate");
  crate.GetComponent<engine::BoxCollider2D>()->SetMaterial({1.0f, 0.0f});
  loop.RunSeconds(0.5);
  engine::Tweens::Move(platform.transform(), {2, 0, 0}, 2.0f).SetEase(engine::Ease::Linear);
  loop.RunSeconds(1.0);
  EXPECT_NEAR(crate.GetComponent<engine::Rigidbody2D>()->velocity().x, 1.0f, 0.05f);
  loop.RunSeconds(1.5);
  EXPECT_NEAR(crate.transform().position().x, 2.0f, 0.1f);
  EXPECT_NEAR(platform.transform().position().x, 2.0f, 1e-6f) << "the tween's pose is kept";
}

TEST_F(MovedBodies, ARiderOfASeatStaysOnItThroughAQuarterTurnOfTheWheel) {
  // A wheel turned by a tween; its seat is counter-turned so it stays level (a ferris wheel);
  // the ball sits on the seat, its transform a child of the seat as a carrier makes it.
  engine::GameObject& wheel = engine.CreateObject("Wheel");
  wheel.transform().SetPosition({0, 5, 0});
  wheel.AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  engine::GameObject& seat = engine.CreateObject("Seat", &wheel.transform());
  seat.transform().SetLocalPosition({3, 0, 0});
  seat.AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  seat.AddComponent<engine::BoxCollider2D>().SetSize({2, 0.3f});
  engine::GameObject& ball = PlayerLikeBall({3, 5.7f});
  auto& log = ball.AddComponent<bqtest::ContactLog>();
  loop.RunSeconds(0.5);
  ASSERT_TRUE(ball.transform().SetParent(&seat.transform()));
  auto* rb = ball.GetComponent<engine::Rigidbody2D>();
  auto* seatBody = seat.GetComponent<engine::Rigidbody2D>();
  const Vec2 rest = rb->position() - seatBody->position();

  engine::Tweens::Rotate(wheel.transform(), {0, 0, 90}, 3.0f).SetEase(engine::Ease::InOutSine);
  engine::Tweens::RotateLocal(seat.transform(), {0, 0, -90}, 3.0f).SetEase(engine::Ease::InOutSine);
  float worst = 0.0f;
  for (int i = 0; i < 160; ++i) {
    Steps(1);
    worst = std::max(worst, (rb->position() - seatBody->position() - rest).Length());
  }
  EXPECT_NEAR(seatBody->position().x, 0.0f, 1e-4f) << "the seat reached the top of the wheel";
  EXPECT_NEAR(seatBody->position().y, 8.0f, 1e-4f);
  EXPECT_NEAR(seatBody->rotation(), 0.0f, 1e-3f);
  EXPECT_LT(worst, 0.02f) << "the ball stayed where it sat on the seat";
  EXPECT_EQ(log.Count("CollisionExit:Seat"), 0);
}

TEST_F(MovedBodies, ARiderOfACarrierMovingByItsOwnVelocityRidesItThroughReversals) {
  // A shuttle setting its own velocity (its transform is written from the body, never moved
  // from outside): the rider takes that velocity for each step, so reversing at once leaves
  // it where it sat; a loose ball on the same shuttle rolls off its place (a rolling disc
  // takes a third of a push).
  for (bool parented : {true, false}) {
    SCOPED_TRACE(parented ? "parented" : "loose");
    engine::GameObject& shuttle = Box({0, 0}, {3, 0.5f}, RigidbodyType2D::Kinematic, "Shuttle");
    engine::GameObject& ball = PlayerLikeBall({0, 0.8f});
    loop.RunSeconds(0.5);
    if (parented) ASSERT_TRUE(ball.transform().SetParent(&shuttle.transform()));
    auto* deck = shuttle.GetComponent<engine::Rigidbody2D>();
    auto* rb = ball.GetComponent<engine::Rigidbody2D>();
    const Vec2 rest = rb->position() - deck->position();
    float drift = 0.0f;
    for (int i = 0; i < 150; ++i) {
      // 2 m/s, reversed every half second.
      deck->SetVelocity({(i / 25) % 2 == 0 ? 2.0f : -2.0f, 0.0f});
      Steps(1);
      drift = std::max(drift, (rb->position() - deck->position() - rest).Length());
    }
    if (parented)
      EXPECT_LT(drift, 0.002f) << "the rider stayed where it sat";
    else
      EXPECT_GT(drift, 0.1f) << "only parenting holds the ball on a velocity carrier";
    engine.Destroy(&ball);
    engine.Destroy(&shuttle);
    Steps(1);
  }
}

struct BulletCase {
  const char* name;
  bool fullContacts;
  int enters;
};

class TweenedBullet : public MovedBodies, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(TweenedBullet, TouchesStaticGroundOnlyWithFullKinematicContacts) {
  Box({3, 0}, {0.5f, 4}, RigidbodyType2D::Static, "Wall");
  engine::GameObject& bullet = Ball({0, 0}, "Bullet");
  auto* rb = bullet.GetComponent<engine::Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetUseFullKinematicContacts(GetParam().fullContacts);
  bullet.GetComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
  auto& log = bullet.AddComponent<bqtest::ContactLog>();
  engine::Tweens::Move(bullet.transform(), {6, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
  float hitAt = 0.0f;
  for (int i = 0; i < 60 && log.Count("CollisionEnter:Wall") == 0; ++i) {
    Steps(1);
    hitAt = rb->position().x;
  }
  EXPECT_EQ(log.Count("CollisionEnter:Wall"), GetParam().enters);
  if (GetParam().enters > 0) {
    // The first step whose shape overlaps the wall face at x = 2.75 (6 m/s: 0.12 m a step).
    EXPECT_GT(hitAt, 2.75f - 0.2f);
    EXPECT_LT(hitAt, 2.75f - 0.2f + 0.13f);
    EXPECT_NEAR(log.lastContact.point.x, 2.75f, 0.13f);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenedBullet,
                         ::testing::Values(BulletCase{"FullContacts", true, 1},
                                           BulletCase{"Plain", false, 0}),
                         [](const ::testing::TestParamInfo<BulletCase>& info) { return info.param.name; });

TEST_F(MovedBodies, AJumpOfTheTransformTeleportsInsteadOfSweeping) {
  engine::GameObject& platform = Box({0, 0}, {1, 0.5f}, RigidbodyType2D::Kinematic, "Platform");
  engine::GameObject& crate = Box({5, 0}, {1, 1}, RigidbodyType2D::Dynamic, "Crate");
  crate.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  Steps(2);
  platform.transform().SetPosition({10, 0, 0});  // a reset across the crate
  Steps(1);
  EXPECT_FLOAT_EQ(platform.GetComponent<engine::Rigidbody2D>()->position().x, 10.0f);
  EXPECT_NEAR(crate.transform().position().x, 5.0f, 1e-4f) << "nothing was swept on the way";
}

}  // namespace
