// The landing gauge: the velocity at the last entry, kept for half a second after it.
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/TrigerMeasureBefor.h"
#include "tests/game/enemies/EnemyTestSupport.h"

namespace {

// Drives a landing gauge with a physics body and checks which velocity it holds and when it goes
// back to zero. Two tests call Measure() by hand on a weightless body; the other drops a templated
// object on a floor, so the measurement comes from the simulation itself. Run advances by seconds
// and Steps by physics steps.
class TrigerMeasureBeforTest : public enemytest::EnemyWorld {};

TEST_F(TrigerMeasureBeforTest, TwoEntriesApartKeepTheSecondUntilHalfASecondAfterIt) {
  auto& go = Box({0, 5}, {1, 1}, engine::RigidbodyType2D::Dynamic, "Boss");
  auto& rb = *go.GetComponent<engine::Rigidbody2D>();
  rb.SetGravityScale(0.0f);
  auto& gauge = go.AddComponent<game::TrigerMeasureBefor>();
  gauge.rigi2D = &rb;
  rb.SetVelocity({0, -3});
  gauge.Measure();
  Run(0.3);
  rb.SetVelocity({1, -7});
  gauge.Measure();
  // Stopping the body here shows that the gauge keeps what Measure() read instead of following the
  // body.
  rb.SetVelocity({0, 0});
  // A reset still pending from the first entry would fire 0.2 s into this run and clear the value.
  Run(0.45);
  EXPECT_FLOAT_EQ(gauge.Velocity.x, 1.0f);
  EXPECT_FLOAT_EQ(gauge.Velocity.y, -7.0f) << "0.75 s after the first entry, 0.45 s after the second";
  // 0.45 + 0.1 = 0.55 s after the second entry, just past its half second.
  Run(0.1);
  EXPECT_FLOAT_EQ(gauge.Velocity.y, 0.0f);
}

TEST_F(TrigerMeasureBeforTest, ATriggerAroundABodyKeepsItsSpeedFromBeforeTheLanding) {
  Floor();
  auto r = engine::Templates::Instantiate(engine, "templates/enemies/LandingGauge.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  r.root->transform().SetPosition({0, 4, 0});
  auto* gauge = r.root->GetComponentInChildren<game::TrigerMeasureBefor>();
  auto* rb = r.root->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(gauge, nullptr);
  float fastest = 0.0f;
  // Stops at the first measurement or after 150 steps; falling is negative y, so the smallest
  // value is the fastest.
  for (int i = 0; i < 150 && gauge->Velocity.y == 0.0f; ++i) {
    Steps(1);
    fastest = std::min(fastest, rb->velocity().y);
  }
  ASSERT_LT(gauge->Velocity.y, -5.0f) << "measured while still falling";
  EXPECT_NEAR(gauge->Velocity.y, fastest, 0.5f);
  Run(0.3);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f) << "landed";
  EXPECT_LT(gauge->Velocity.y, -5.0f) << "the gauge still tells how hard";
  Run(0.3);
  EXPECT_EQ(gauge->Velocity.y, 0.0f);
}

TEST_F(TrigerMeasureBeforTest, SwitchedOffItDropsThePendingReset) {
  auto& go = Box({0, 5}, {1, 1}, engine::RigidbodyType2D::Dynamic, "Boss");
  auto& rb = *go.GetComponent<engine::Rigidbody2D>();
  rb.SetGravityScale(0.0f);
  rb.SetVelocity({0, -4});
  auto& gauge = go.AddComponent<game::TrigerMeasureBefor>();
  gauge.rigi2D = &rb;
  gauge.Measure();
  gauge.SetEnabled(false);
  Run(0.7);
  EXPECT_FLOAT_EQ(gauge.Velocity.y, -4.0f);
}

}  // namespace
