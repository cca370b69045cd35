// Tween timing against exact values, loops, delayed calls under time scale 0, links.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using engine::Ease;
using engine::Tweens;

namespace {

// Time moves only when a test asks for a frame, so tween values can be worked out by hand.
class TweenTest : public ::testing::Test {
 protected:
  /// Runs frames of exactly `dt` seconds (0.25 s keeps the arithmetic exact).
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i) e.Frame(dt);
  }
  engine::Engine e;
};

// The arguments of To() are the getter, the setter, the end value and the duration. From 0 to 1 in
// 1 s, one frame of 0.25 s gives 0.25 and three give 0.75. The tween leaves the manager in the
// same frame in which it reaches its end.
TEST_F(TweenTest, LinearOneSecondIsAQuarterAtAQuarterSecond) {
  float v = 0.0f;
  Tweens::To<float>(
      e, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear);
  Frames(1);
  EXPECT_FLOAT_EQ(v, 0.25f);
  Frames(2);
  EXPECT_FLOAT_EQ(v, 0.75f);
  Frames(1);
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_EQ(e.Service<engine::TweenManager>().ActiveCount(), 0u);
}

// `t` is the share of the duration that has passed, from 0 to 1, and `expected` is the share of
// the way covered by then.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheirFormula) {
  const auto& c = GetParam();
  EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease);
}

// The points are picked so the results can be checked by hand. InOutQuint mirrors its first half:
// at 0.25 it is 16 * 0.25^5 = 0.015625, and at 0.75 it is 1 minus the same amount, 0.984375.
INSTANTIATE_TEST_SUITE_P(
    Named, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},  // 1-(1-t)^2
                      EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f},       // 1-(1-t)^4
                      EaseCase{Ease::InOutQuint, 0.25f, 0.015625f},  // 16 t^5
                      EaseCase{Ease::InOutQuint, 0.75f, 0.984375f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
                      EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::Flash, 1.0f / 3.0f, 1.0f},  // on
                      EaseCase{Ease::Flash, 2.0f / 3.0f, 0.0f},                                         // off
                      EaseCase{Ease::Flash, 1.0f, 1.0f}));  // on at the end

TEST(EaseNames, RoundTripAndRejectUnknown) {
  Ease e{};
  ASSERT_TRUE(engine::ParseEase("InOutQuint", e));
  EXPECT_EQ(e, Ease::InOutQuint);
  EXPECT_EQ(engine::EaseName(Ease::OutQuart), "OutQuart");
  // A near miss must be refused, not matched to the closest name.
  EXPECT_FALSE(engine::ParseEase("OutQuadd", e));
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

// Ten legs of 0.2 s last 2 s, and each frame covers half a leg. An even number of legs ends on the
// way back up, at the start value 1.0. OnComplete belongs to the whole run, so it fires once and
// not once per leg.
TEST_F(TweenTest, YoyoOfTenLegsEndsWhereItStartedAfterTwoSeconds) {
  float alpha = 1.0f;
  int completions = 0;
  Tweens::To<float>(
      e, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.5f, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(10, engine::LoopType::Yoyo)
      .OnComplete([&] { ++completions; });
  std::vector<float> seen;
  for (int i = 0; i < 20; ++i) {  // 20 frames of 0.1 s
    e.Frame(0.1);
    seen.push_back(alpha);
  }
  // Compared with a tolerance because 0.1 s has no exact binary value, unlike the 0.25 s steps of
  // the other tests.
  EXPECT_NEAR(seen[0], 0.75f, 1e-5f);  // half-way down
  EXPECT_NEAR(seen[1], 0.5f, 1e-5f);   // bottom after the first leg
  EXPECT_NEAR(seen[2], 0.75f, 1e-5f);  // on its way back up
  EXPECT_NEAR(seen[18], 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(seen[19], 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, InfiniteRestartLoopKeepsGoingUntilKilled) {
  float v = 0.0f;
  auto h = Tweens::To<float>(
               e, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
               .SetEase(Ease::Linear)
               .SetLoops(-1);
  // Two whole rounds and a quarter of the third, so the value is back at 0.25. Without the kill
  // the next frame would take it to 0.5.
  Frames(9);  // 2.25 s
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_TRUE(h.IsPlaying());
  h.Kill();
  EXPECT_FALSE(h.IsPlaying());
  Frames(1);
  EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndCallsBackOnce) {
  int v = 0;
  int done = 0;
  auto h = Tweens::To<int>(
               e, [&] { return v; }, [&](int x) { v = x; }, 100, 4.0f)
               .SetEase(Ease::Linear)
               .OnComplete([&] { ++done; });
  Frames(1);
  // 0.25 s of 4 s is 0.0625, which makes 6.25, and the integer tween rounds it to 6.
  EXPECT_EQ(v, 6);  // round(100 * 0.0625)
  h.Kill(true);
  EXPECT_EQ(v, 100);
  EXPECT_EQ(done, 1);
  // The tween is already over, so a second kill must neither set the value nor call back again.
  h.Kill(true);
  EXPECT_EQ(done, 1);
}

// Both calls are due after 0.5 s. In 1 s of real time at scale 0 only the one created with `true`
// fires; the other has made no progress and needs two more frames of 0.25 s at scale 1.
TEST_F(TweenTest, DelayedCallStopsAtTimeScaleZeroUnlessItIgnoresTimeScale) {
  int scaled = 0;
  int unscaled = 0;
  Tweens::DelayedCall(e, 0.5f, [&] { ++scaled; });
  Tweens::DelayedCall(
      e, 0.5f, [&] { ++unscaled; }, true);
  e.time().timeScale = 0.0f;
  Frames(4);  // 1 s of real time
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  e.time().timeScale = 1.0f;
  Frames(2);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TweenTest, DelayPushesTheStartAndStartValueIsTakenThen) {
  float v = 0.0f;
  Tweens::To<float>(
      e, [&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetDelay(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(v, 0.0f);
  v = 2.0f;   // moved by someone else before the tween begins
  // 0.75 s have passed in all, 0.25 s of it after the delay. A quarter of the way from 2 to 10 is
  // 4; a start value taken at creation would have given 2.5.
  Frames(2);  // 0.5 s delay over, then 0.25 s played
  EXPECT_FLOAT_EQ(v, 4.0f);
}

// Destroying the target ends the tween without completing it, so OnComplete must not be relied on
// for clean-up. The position is read only before Destroy(), since `go` must not be used
// afterwards.
TEST_F(TweenTest, TweenOfADestroyedObjectStopsWithoutTouchingIt) {
  auto& go = e.CreateObject("Mover");
  int completions = 0;
  auto h =
      Tweens::Move(go.transform(), {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_FLOAT_EQ(go.transform().position().x, 2.0f);
  e.Destroy(&go);
  Frames(4);
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(completions, 0);
}

// Fast takes the shorter way, so 350 to 10 runs as 350 to 370, while FastBeyond360 takes the
// numbers literally and turns twice. Half-way both stand at 360, and the angle is expected as 360,
// not wrapped to 0.
TEST_F(TweenTest, RotationModesTakeTheShortWayOrTheLiteralOne) {
  auto& a = e.CreateObject("A").transform();
  auto& b = e.CreateObject("B").transform();
  a.SetLocalEulerAngles({0, 0, 350});
  b.SetLocalEulerAngles({0, 0, 0});
  Tweens::RotateLocal(a, {0, 0, 10}, 1.0f, engine::RotateMode::Fast).SetEase(Ease::Linear);
  Tweens::RotateLocal(b, {0, 0, 720}, 1.0f, engine::RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(2);
  EXPECT_NEAR(a.localEulerAngles().z, 360.0f, 1e-3f);  // 350 -> 370 through 0, not back through 180
  EXPECT_NEAR(b.localEulerAngles().z, 360.0f, 1e-3f);  // half of two full turns
}

TEST_F(TweenTest, ScaleShakeMovesAndReturnsToRest) {
  auto& t = e.CreateObject("S").transform();
  t.SetLocalScale({1, 1, 1});
  auto h = Tweens::ShakeScale(t, 0.5f, {0.3f, 0.3f, 0}, 10, 90.0f, true);
  float largest = 0.0f;
  // 30 frames of 1/60 s cover the whole 0.5 s of the shake.
  for (int i = 0; i < 30; ++i) {
    e.Frame(1.0 / 60);
    largest = std::max(largest, std::fabs(t.localScale().x - 1.0f));
    // The strength of 0.3 is a hard bound in each frame, with a little room for rounding. The
    // lower bound after the loop rules out a shake that never moves.
    EXPECT_LE(std::fabs(t.localScale().x - 1.0f), 0.3f + 1e-4f);
  }
  EXPECT_GT(largest, 0.05f);
  EXPECT_FALSE(h.IsPlaying());
  // Compared exactly: the shake has to put the resting scale back, not just end near it.
  EXPECT_EQ(t.localScale(), (engine::Vec3{1, 1, 1}));
}

// Half-way, each channel must be the mean of its own start and end: alpha goes from 1 to 0.75 on
// its way to 0.5, and green stays at 1. These values are exact in binary, so plain equality is
// enough.
TEST_F(TweenTest, ColourAndVectorTweensInterpolateEveryChannel) {
  engine::Color c{1, 1, 1, 1};
  engine::Vec2 p{0, 0};
  Tweens::To<engine::Color>(
      e, [&] { return c; }, [&](engine::Color x) { c = x; }, {0, 1, 0, 0.5f}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To<engine::Vec2>(
      e, [&] { return p; }, [&](engine::Vec2 x) { p = x; }, {4, -8}, 1.0f)
      .SetEase(Ease::Linear);
  Frames(2);
  EXPECT_EQ(c, (engine::Color{0.5f, 1, 0.5f, 0.75f}));
  EXPECT_EQ(p, (engine::Vec2{2, -4}));
}

}  // namespace
