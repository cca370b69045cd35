// The ball rides each carrier without sliding along it or bouncing on it: the platform that
// takes it as its child, the shuttle that carries anything tagged "Player" and the vessel
// the ball drives by pushing.
#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "game/mechanisms/AutoMove.h"
#include "game/mechanisms/DriverPerent.h"
#include "game/mechanisms/GroundMoveCS.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

using engine::Vec2;

/// How the ball sat on a carrier over a ride: the spread of its position relative to it.
struct Ride {
  float driftX = 0;   // largest distance along the carrier from where it sat, m
  float spreadY = 0;  // highest minus lowest height over the carrier, m
  float jerk = 0;     // largest change of the relative x from one step to the next, m
  bool parented = true;
};

class CarrierRide : public switchtest::MechWorld {
 protected:
  /// Steps `n` times, calling `each` before every step, and measures the ball over `carrier`'s
  /// body, body to body (a tweened carrier's body trails its transform by a step, and a child's
  /// transform moves with its parent's between steps).
  template <class F>
  Ride Measure(game::Ball& ball, engine::Transform& carrier, int n, F each) {
    Ride r;
    const auto* body = carrier.gameObject().GetComponent<engine::Rigidbody2D>();
    const auto* ballBody = ball.GetComponent<engine::Rigidbody2D>();
    auto at = [&] { return body ? body->position() : carrier.position().xy(); };
    const Vec2 start = ballBody->position() - at();
    float low = 1e9f, high = -1e9f, last = start.x;
    for (int i = 0; i < n; ++i) {
      each();
      Steps(1);
      const Vec2 rel = ballBody->position() - at();
      r.driftX = std::max(r.driftX, std::fabs(rel.x - start.x));
      r.jerk = std::max(r.jerk, std::fabs(rel.x - last));
      last = rel.x;
      low = std::min(low, rel.y);
      high = std::max(high, rel.y);
      r.parented = r.parented && ball.transform().IsChildOf(carrier);
    }
    r.spreadY = high - low;
    return r;
  }
};

TEST_F(CarrierRide, PlatformThatParentsTheBallCarriesItExactly) {
  engine::GameObject& platform = Make("MakeBallParent", {0, 0});
  auto* mover = platform.GetComponent<game::AutoMove>();
  mover->MoveStart = false;
  mover->endPoint = &Point({6, 0}, "End").transform();
  game::Ball& ball = TemplateBall({0.3f, 0.8f});
  Run(1.0);
  ASSERT_EQ(ball.transform().parent(), &platform.transform()) << "touching it made the ball its child";
  mover->pointTarget = mover->endPoint->position();
  mover->Moving();  // there (3 s), then back
  const Ride r = Measure(ball, platform.transform(), 150, [] {});
  EXPECT_TRUE(r.parented);
  EXPECT_LT(r.driftX, 0.01f) << "the ball slid along the platform";
  EXPECT_LT(r.spreadY, 0.002f) << "the ball bounced on the platform";
  EXPECT_LT(r.jerk, 0.001f);
  EXPECT_NEAR(platform.transform().position().x, 6.0f, 0.01f) << "the platform went there";
}

TEST_F(CarrierRide, ShuttleCarriesTheBallThroughItsTurns) {
  // Walls tagged "Ground" 8 m apart: the shuttle turns at each.
  for (float x : {-4.0f, 4.0f}) {
    auto& wall = Box({x, 0}, {0.2f, 4.0f}, engine::RigidbodyType2D::Static, "Wall");
    wall.SetTag("Ground");
  }
  engine::GameObject& shuttle = Make("GroundMoveCS", {0, 0});
  game::Ball& ball = TemplateBall({0.0f, 0.8f});
  Steps(5);
  const Vec2 before = shuttle.transform().position().xy();
  Steps(20);
  ASSERT_EQ(ball.transform().parent(), &shuttle.transform()) << "the ball (tagged Player) rides as its child";
  // About 4 s: to the right wall, back past the middle to the left wall, and out again.
  const Ride r = Measure(ball, shuttle.transform(), 200, [] {});
  EXPECT_TRUE(r.parented);
  EXPECT_LT(r.driftX, 0.01f) << "the ball slid on the shuttle (turns included)";
  EXPECT_LT(r.spreadY, 0.002f);
  EXPECT_LT(r.jerk, 0.005f);
  EXPECT_NE(shuttle.transform().position().x, before.x);
  const auto* g = shuttle.GetComponent<game::GroundMoveCS>();
  EXPECT_EQ(std::fabs(g->curSpeed), g->speed);
}

TEST_F(CarrierRide, VesselTakesTheBallAlongWhileItIsDriven) {
  engine::GameObject& vessel = Make("DriverPerent", {0, 0});
  game::Ball& ball = TemplateBall({0.0f, 0.9f});
  Run(1.0);
  game::BallMove& move = *ball.GetBallMove();
  // Held right: the ball rolls to the vessel's front wall and pushes; the vessel travels.
  const Ride r = Measure(ball, vessel.transform(), 60, [&] { move.MoveRight(); });
  ASSERT_EQ(ball.transform().parent(), &vessel.transform());
  EXPECT_GT(vessel.transform().position().x, 1.0f);
  const Ride held = Measure(ball, vessel.transform(), 100, [&] { move.MoveRight(); });
  EXPECT_TRUE(held.parented);
  EXPECT_LT(held.driftX, 0.01f) << "pressed against the front wall, the ball stays put in the vessel";
  EXPECT_LT(held.spreadY, 0.002f);
  (void)r;
}

}  // namespace
