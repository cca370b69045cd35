// Contacts and sides: the direction rule's boundary angles, the probes' 45 degree rule,
// the split angles of boxes, contact and trigger dispatch by status, the landing test, and
// the animation controller's play-by-name rules.
#include <cmath>

#include "game/ball/ColliderGetDame.h"
#include "game/ball/SupportAngle.h"
#include "tests/game/ball/BallTestSupport.h"

namespace {

using balltest::BallWorld;
using game::Ball;
using game::Direct;
namespace Extentions = game::Extentions;
using Status = game::Ball::BallStatus;

/// A unit vector `deg` degrees counter-clockwise from straight right.
engine::Vec2 At(float deg) { return {std::cos(deg * engine::kDegToRad), std::sin(deg * engine::kDegToRad)}; }

TEST(BallDirection, GetVecterDirect) {
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Top), engine::Vec2(0, 1));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Bottom), engine::Vec2(0, -1));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Right), engine::Vec2(1, 0));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::Left), engine::Vec2(-1, 0));
  EXPECT_EQ(Extentions::GetVecterDirect(Direct::None), engine::Vec2(0, 0));
  EXPECT_EQ(Extentions::GetVecterDirect(static_cast<Direct>(9)), engine::Vec2(0, 0));
}

TEST(BallDirection, GetDirectionColliderBoundaries) {
  struct Case {
    float deg;  // of the point around the centre, from straight right, counter-clockwise
    float topbotton, leftright;
    Direct side;
  };
  const Case cases[] = {
      {0, 45, 45, Direct::Right},
      {180, 45, 45, Direct::Left},
      {-90, 45, 45, Direct::Bottom},
      {90, 45, 45, Direct::Top},
      {-45, 45, 45, Direct::Bottom},
      {-135, 45, 45, Direct::Bottom},  // exactly 45 below: bottom
      {45, 45, 45, Direct::Top},
      {135, 45, 45, Direct::Top},
      {-44, 45, 45, Direct::Right},
      {-46, 45, 45, Direct::Bottom},
      {180 + 44, 45, 45, Direct::Left},
      {180 + 46, 45, 45, Direct::Bottom},  // 44 and 46 below on the left
      // Other splits: 55/35 leaves a gap between the side cones that falls to Left.
      {-36, 55, 35, Direct::Bottom},
      {30, 55, 35, Direct::Right},
      {-35, 55, 35, Direct::Bottom},
      {40, 55, 35, Direct::Top},
      {20, 20, 35, Direct::Right},
      {50, 20, 35, Direct::Left},
  };
  const engine::Vec2 c{3, -2};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.deg);
    EXPECT_EQ(Extentions::GetDirectionCollider(c, c + At(k.deg) * 2.5f, k.topbotton, k.leftright), k.side);
  }
  EXPECT_EQ(Extentions::GetDirectionCollider(c, c, 45, 45), Direct::Bottom);
}

TEST(BallDirection, ProbeCountsHitsWithin45DegreesOfItsSide) {
  struct Case {
    Direct side;
    float deg;
    bool counts;
  };
  const Case cases[] = {
      {Direct::Right, 0, true},        {Direct::Right, -45, true},       {Direct::Right, 45, true},
      {Direct::Right, -46, false},     {Direct::Right, 46, false},       {Direct::Left, 180 - 45, true},
      {Direct::Left, 180 + 46, false}, {Direct::Bottom, -90 + 45, true}, {Direct::Bottom, -90 - 46, false},
      {Direct::Top, 90, true},         {Direct::None, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.deg);
    EXPECT_EQ(game::BallCollider::WithinProbeAngle(k.side, {1, 1}, engine::Vec2{1, 1} + At(k.deg) * 0.5f),
              k.counts);
  }
}

TEST_F(BallWorld, SupportAngleSplitsOnTheBoxCorners) {
  auto& wide = Box({0, 0}, {4, 1}, engine::RigidbodyType2D::Static, "Wide");
  auto& sa = wide.AddComponent<game::SupportAngle>();
  sa.col2D = wide.GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(sa.AngleTopBotton(), std::atan2(4.0f, 1.0f) * engine::kRadToDeg, 1e-4f);
  EXPECT_NEAR(sa.AngleLeftRight(), 90.0f - sa.AngleTopBotton(), 1e-4f);
  // The corner of the box reads as its top with these angles; just beside it, as its side.
  const engine::Vec2 corner{2, 0.5f};
  EXPECT_EQ(Extentions::GetDirectionCollider({0, 0}, corner, sa.AngleTopBotton(), sa.AngleLeftRight()),
            Direct::Top);
  EXPECT_EQ(Extentions::GetDirectionCollider({0, 0}, {2, 0.45f}, sa.AngleTopBotton(), sa.AngleLeftRight()),
            Direct::Right);
  auto& round = engine.CreateObject("Round");
  auto& sb = round.AddComponent<game::SupportAngle>();
  EXPECT_EQ(sb.AngleTopBotton(), 45.0f);  // no collider at all
  sb.col2D = &round.AddComponent<engine::CircleCollider2D>();
  EXPECT_EQ(sb.AngleTopBotton(), 45.0f);
}

class Pickup : public engine::Component, public game::ITriggerBall {
 public:
  int count = 0;
  void TriggerBall(Ball&) override { ++count; }
};

// A hazard the ball runs into and a pickup it passes through, by status.
TEST_F(BallWorld, ContactsAreDispatchedOnlyWhileActiveOrProtected) {
  struct Case {
    Status status;
    bool dispatched;
  };
  const Case cases[] = {{Status::Active, true},
                        {Status::Protect, true},
                        {Status::Block, false},
                        {Status::Win, false},
                        {Status::Die, false}};
  world.SetGravity({0, 0});
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    const float y = 5.0f * static_cast<float>(i++);
    auto& spike = Box({3, y}, {1, 1}, engine::RigidbodyType2D::Static, "Spike");
    auto& dame = spike.AddComponent<game::ColliderGetDame>();
    dame.OnCollider = true;
    dame.dame = 2;
    auto& coin = Box({1.5f, y}, {0.5f, 0.5f}, engine::RigidbodyType2D::Static, "Coin");
    coin.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    Pickup& pickup = coin.AddComponent<Pickup>();
    Ball& ball = CodeBall({0, y});
    Steps(1);
    ball.status = c.status;
    level->attacks = 0;
    level->hearts = 10;
    ball.GetBallMove()->Rigi2D()->SetVelocity({4, 0});
    Steps(40);
    EXPECT_EQ(pickup.count, c.dispatched ? 1 : 0);
    // The hazard hits only where a hit counts (not in Protect: GetAttack ignores it).
    EXPECT_EQ(level->attacks, c.status == Status::Active ? 1 : 0);
    if (c.status == Status::Active) {
      EXPECT_EQ(level->hearts, 8);
    }
    engine.Destroy(&ball.gameObject());
    Steps(1);
  }
}

TEST_F(BallWorld, DamageOnTriggerOnlyWhenAskedFor) {
  world.SetGravity({0, 0});
  for (bool onTrigger : {false, true}) {
    auto& zone = Box({2, 0}, {1, 1}, engine::RigidbodyType2D::Static, "Laser");
    zone.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto& dame = zone.AddComponent<game::ColliderGetDame>();
    dame.OnCollider = true;  // a trigger never makes a solid contact
    dame.OnTrigger = onTrigger;
    level->attacks = 0;
    Ball& ball = CodeBall({0, 0});
    ball.GetBallMove()->Rigi2D()->SetVelocity({4, 0});
    Steps(30);
    EXPECT_EQ(level->attacks, onTrigger ? 1 : 0);
    engine.Destroy(&ball.gameObject());
    engine.Destroy(&zone);
    Steps(1);
  }
}

TEST_F(BallWorld, LandingOnTheGroundEndsTheJumpWithDustButAWallDoesNot) {
  Ground();
  Box({1.6f, 3.0f}, {1, 1}, engine::RigidbodyType2D::Static, "Ledge");  // side face at x = 1.1
  Ball& ball = CodeBall({0, 3.0f}, 0.6f);
  world.SetGravity({0, 0});
  Steps(1);
  game::BallMove& move = *ball.GetBallMove();
  move.isJumping = true;
  move.Rigi2D()->SetVelocity({4, 0});  // into the ledge's side
  Steps(15);
  EXPECT_TRUE(move.isJumping);
  EXPECT_TRUE(effects->shown.empty());
  world.SetGravity({0, -9.81f});
  for (int s = 0; s < 200 && move.isJumping; ++s) Steps(1);
  EXPECT_FALSE(move.isJumping);
  ASSERT_EQ(effects->shown.size(), 1u);
  EXPECT_EQ(effects->shown[0].effect, "BallJump");
  EXPECT_NEAR(effects->shown[0].position.y, 0.0f, 0.02f);
  EXPECT_GT(effects->shown[0].up.y, 0.4f);  // up axis from the point towards the ball
}

TEST_F(BallWorld, AnimationByName) {
  Ball& ball = CodeBall({0, 50.0f});
  world.SetGravity({0, 0});
  Steps(1);
  game::BallAnimation& anim = *ball.GetBallAnimation();
  engine::FigureRenderer& fig = *anim.Skeleton();
  EXPECT_GT(anim.SetAnim(0, "Run", true), 0.0f);
  Run(0.3);
  const float t = fig.current(0)->time;
  EXPECT_EQ(anim.SetAnim(0, "Run", true), 0.0f);  // a running loop is not restarted
  EXPECT_EQ(fig.current(0)->time, t);
  const float hit = anim.SetAnim(0, "Hit", false);
  EXPECT_GT(hit, 0.0f);
  Run(0.05);
  EXPECT_GT(anim.SetAnim(0, "Hit", false), 0.0f);  // not looping: always restarts
  EXPECT_EQ(fig.current(0)->time, 0.0f);
  EXPECT_EQ(anim.SetAnim(0, "", true), 0.0f);
  EXPECT_EQ(Clip(ball), "Hit");

  int calls = 0;
  anim.SetAnim(0, "", false, [&] { ++calls; });
  Run(1.0);
  EXPECT_EQ(calls, 0);  // empty name: no call back
  anim.SetAnim(0, "Hit", false, [&] { ++calls; });
  Run(hit - 0.05);
  EXPECT_EQ(calls, 0);
  Run(0.1);
  EXPECT_EQ(calls, 1);
  anim.SetAnim(0, "Run", true, [&] { ++calls; });
  anim.SetAnim(0, "Run", true, [&] { calls += 10; });  // already looping: d = 0, the first is replaced
  Run(0.02);
  EXPECT_EQ(calls, 11);
}

}  // namespace
