// Frame helpers: sequences, times, points, objects and tweens.
#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace Extentions = game::Extentions;

namespace {

// Checks the small frame helpers, mostly from tables: a case struct holds the input and the
// expected result, and one parameterised test runs over the rows. An engine is created only where
// a game object or a tween is needed.
struct IndexCase {
  int index;
  int expected;  // -1: none
};
class GetObjByIndexCases : public ::testing::TestWithParam<IndexCase> {};

// Run on a list as well as a vector, since a list has no operator[] and the helper must work
// without it.
TEST_P(GetObjByIndexCases, OnVectorAndList) {
  std::vector<int> v{10, 20, 30};
  std::list<int> l{10, 20, 30};
  const auto c = GetParam();
  const int* a = Extentions::GetObjByIndex(v, c.index);
  const int* b = Extentions::GetObjByIndex(l, c.index);
  // A negative expectation marks "no element", so the values in the sequences must not be
  // negative.
  if (c.expected < 0) {
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
  } else {
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(*a, c.expected);
    EXPECT_EQ(*b, c.expected);
  }
}
// Of the negative indices only -1 has a meaning, the last element (30 here); -2 gives none, as
// does 3, one past the end.
INSTANTIATE_TEST_SUITE_P(ThreeElements, GetObjByIndexCases,
                         ::testing::Values(IndexCase{0, 10}, IndexCase{2, 30}, IndexCase{-1, 30},
                                           IndexCase{3, -1}, IndexCase{-2, -1}, IndexCase{100, -1}));

TEST(GetObjByIndex, EmptySequenceGivesNoneEvenForMinusOne) {
  std::vector<int> empty;
  EXPECT_EQ(Extentions::GetObjByIndex(empty, -1), nullptr);
  EXPECT_EQ(Extentions::GetObjByIndex(empty, 0), nullptr);
}

struct TimeCase {
  int seconds;
  const char* text;
};
class GetLocalineCases : public ::testing::TestWithParam<TimeCase> {};
TEST_P(GetLocalineCases, WritesMinutesAndSeconds) {
  EXPECT_EQ(Extentions::GetLocaline(GetParam().seconds), GetParam().text);
}
// Minutes are not carried into hours: 6000 s is 100 minutes, written with three digits. 307 s is 5
// * 60 + 7, and a negative time reads as zero.
INSTANTIATE_TEST_SUITE_P(Texts, GetLocalineCases,
                         ::testing::Values(TimeCase{307, "05:07"}, TimeCase{6000, "100:00"},
                                           TimeCase{59, "00:59"}, TimeCase{3600, "60:00"},
                                           TimeCase{0, "00:00"}, TimeCase{-5, "00:00"}));

TEST(FrameHelpers, PointCenterAndSetActive) {
  // The middle is ((1 + 3) / 2, (2 - 6) / 2) = (2, -2).
  const auto c = Extentions::GetPointCenter({1, 2}, {3, -6});
  EXPECT_FLOAT_EQ(c.x, 2.0f);
  EXPECT_FLOAT_EQ(c.y, -2.0f);
  engine::Engine e;
  auto& go = e.CreateObject("Thing");
  Extentions::SetActive(&go, false);
  EXPECT_FALSE(go.activeSelf());
  Extentions::SetActive(nullptr, true);  // a missing object is skipped
}

TEST(FrameHelpers, KillTweenStopsAPlayingTweenAndIgnoresTheRest) {
  engine::Engine e;
  bool fired = false;
  engine::TweenHandle t = engine::Tweens::DelayedCall(e, 1.0f, [&] { fired = true; });
  Extentions::KillTween(t);
  EXPECT_FALSE(t.IsPlaying());
  // Eight frames of 0.25 s make 2 s, twice the delay, so a tween that was still alive would have
  // fired.
  for (int i = 0; i < 8; ++i) e.Frame(0.25);
  EXPECT_FALSE(fired);
  // A handle that was never given a tween must be accepted as well.
  engine::TweenHandle empty;
  Extentions::KillTween(empty);
  EXPECT_FALSE(empty.IsPlaying());
}

struct TimeBySpeedCase {
  engine::Vec2 a, b;
  float speed, seconds;
};
class TimeBySpeedCases : public ::testing::TestWithParam<TimeBySpeedCase> {};

TEST_P(TimeBySpeedCases, IsTheDistanceOverTheSpeedAndNeverInfiniteOrNegative) {
  const TimeBySpeedCase& c = GetParam();
  // A NaN result would fail here too, since NaN compares equal to nothing.
  EXPECT_FLOAT_EQ(Extentions::GetTimeBySpeed(c.a, c.b, c.speed), c.seconds);
}
// The second move covers (3, 4), a distance of 5, and 5 / 2.5 = 2 s. Equal points take no time.
INSTANTIATE_TEST_SUITE_P(
    Moves, TimeBySpeedCases,
    ::testing::Values(TimeBySpeedCase{{0, 0}, {6, 0}, 3.0f, 2.0f},
                      TimeBySpeedCase{{1, 1}, {4, 5}, 2.5f, 2.0f},
                      TimeBySpeedCase{{2, 2}, {2, 2}, 1.0f, 0.0f},
                      // A speed of 0, below 0 or not a number would give an endless or broken tween.
                      TimeBySpeedCase{{0, 0}, {6, 0}, 0.0f, 0.0f},
                      TimeBySpeedCase{{0, 0}, {6, 0}, -3.0f, 0.0f},
                      TimeBySpeedCase{{0, 0}, {6, 0}, std::numeric_limits<float>::quiet_NaN(), 0.0f}));

}  // namespace
