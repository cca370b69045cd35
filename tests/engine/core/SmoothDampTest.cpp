// The follower's spring: it reaches the target without passing it whatever the step, a
// speed cap holds on a far target, and a moving target is followed with a steady lag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SmoothDamp.h"

namespace {

using engine::SmoothDamp;
using engine::Vec2;

constexpr float kNoCap = std::numeric_limits<float>::infinity();

struct Approach {
  float start, target, startVelocity, smoothTime, dt;
};

class SmoothDampApproach : public testing::TestWithParam<Approach> {};

TEST_P(SmoothDampApproach, ArrivesWithoutPassingTheTarget) {
  const Approach c = GetParam();
  float x = c.start, v = c.startVelocity;
  const float side = c.target > c.start ? 1.0f : -1.0f;
  const int steps = std::max(10, static_cast<int>(std::ceil(c.smoothTime * 10.0f / c.dt)));
  for (int i = 0; i < steps; ++i) {
    x = SmoothDamp(x, c.target, v, c.smoothTime, kNoCap, c.dt);
    ASSERT_LE((x - c.target) * side, 0.0f) << "passed the target at step " << i << ": " << x;
  }
  EXPECT_NEAR(x, c.target, 1e-3f * std::abs(c.target - c.start));
  EXPECT_NEAR(v, 0.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmoothDampApproach,
                         testing::Values(Approach{0, 10, 0, 0.3f, 1.0f / 60}, Approach{0, 10, 0, 0.3f, 0.1f},
                                         Approach{0, 10, 0, 0.05f, 0.5f},  // a step ten times the smooth time
                                         Approach{5, -3, 0, 1.0f, 0.02f},
                                         Approach{0, 10, 80, 0.3f,
                                                  1.0f / 60},  // rushing in: stops on the target
                                         Approach{0, 10, -20, 0.3f, 0.02f}));  // first going the wrong way

TEST(SmoothDamp, TheSameWayAtAnyFrameRate) {
  float a = 0, b = 0, va = 0, vb = 0;
  for (int i = 0; i < 30; ++i) a = SmoothDamp(a, 10, va, 0.5f, kNoCap, 1.0f / 60);
  for (int i = 0; i < 15; ++i) b = SmoothDamp(b, 10, vb, 0.5f, kNoCap, 1.0f / 30);
  EXPECT_NEAR(a, b, 0.05f);
  EXPECT_NEAR(va, vb, 0.2f);
}

TEST(SmoothDamp, MaxSpeedCapsTheSpeedOnAFarTarget) {
  const float cap = 2.0f, dt = 0.02f;
  float x = 0, v = 0, fastest = 0;
  for (int i = 0; i < 250; ++i) {  // 5 s: 100 units away, far beyond what 2 u/s can cover
    const float before = x;
    x = SmoothDamp(x, 100, v, 0.25f, cap, dt);
    fastest = std::max(fastest, (x - before) / dt);
  }
  EXPECT_LE(fastest, cap * 1.01f);
  // The stepped spring settles a few percent under the cap; it must not crawl.
  EXPECT_GE(x / 5.0f, cap * 0.85f);
  EXPECT_GE(v, cap * 0.9f);
}

TEST(SmoothDamp, ANonPositiveStepChangesNothing) {
  float v = 3;
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.3f, kNoCap, 0.0f), 1.0f);
  EXPECT_EQ(SmoothDamp(1.0f, 5.0f, v, 0.3f, kNoCap, -0.1f), 1.0f);
  EXPECT_EQ(v, 3.0f);
  Vec2 v2{1, 2};
  EXPECT_EQ(SmoothDamp(Vec2{1, 1}, Vec2{4, 5}, v2, 0.3f, kNoCap, 0.0f), (Vec2{1, 1}));
  EXPECT_EQ(v2, (Vec2{1, 2}));
}

TEST(SmoothDamp, PlaneFollowerGoesStraightAndArrivesWithoutPassing) {
  const Vec2 target{6, -8};  // 10 units away
  Vec2 p{}, v{};
  for (int i = 0; i < 150; ++i) {
    p = SmoothDamp(p, target, v, 0.3f, kNoCap, 0.02f);
    ASSERT_LE(Vec2::Dot(target, p - target), 1e-4f) << "passed the target at step " << i;
    ASSERT_NEAR(Vec2::Cross(target, p), 0.0f, 1e-3f) << "left the straight way at step " << i;
  }
  EXPECT_NEAR(Vec2::Distance(p, target), 0.0f, 1e-2f);
}

TEST(SmoothDamp, PlaneMaxSpeedCapsTheLengthOfTheMotion) {
  const float cap = 3.0f, dt = 0.02f;
  const Vec2 target{300, 400};
  Vec2 p{}, v{};
  float fastest = 0;
  for (int i = 0; i < 200; ++i) {
    const Vec2 before = p;
    p = SmoothDamp(p, target, v, 0.2f, cap, dt);
    fastest = std::max(fastest, Vec2::Distance(p, before) / dt);
  }
  EXPECT_LE(fastest, cap * 1.01f);
  EXPECT_GE(v.Length(), cap * 0.9f);
  EXPECT_NEAR(v.x / v.Length(), 0.6f, 1e-3f) << "the cap shortens the motion, not its direction";
}

TEST(SmoothDamp, AMovingTargetIsFollowedWithASteadyLag) {
  // A target moving at a constant speed is trailed by about speed × smoothTime.
  const float speed = 4.0f, smoothTime = 0.5f, dt = 0.02f;
  float x = 0, v = 0, target = 0;
  for (int i = 0; i < 400; ++i) {
    target += speed * dt;
    x = SmoothDamp(x, target, v, smoothTime, kNoCap, dt);
  }
  EXPECT_NEAR(target - x, speed * smoothTime, 0.1f);
  EXPECT_NEAR(v, speed, 0.05f);
}

}  // namespace
