// Calendar arithmetic of the clock service.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Random.h"

using engine::DateTime;

namespace {

// Checks DateTime conversion, day counting and validity, then swaps a manual clock into an engine,
// runs two random generators in step and tries paths against the data folder. Each test builds
// what it needs, so none relies on another having run first.
TEST(DateTime, SecondsRoundTripAcrossLeapYearsAndCenturies) {
  const DateTime cases[] = {{1, 1, 1, 0, 0, 0},      {2024, 2, 29, 23, 59, 59},  {2000, 3, 1, 0, 0, 0},
                            {1900, 2, 28, 12, 0, 0}, {2026, 12, 31, 23, 59, 59}, {9999, 12, 31, 0, 0, 1}};
  for (const DateTime& d : cases) {
    const DateTime back = DateTime::FromSeconds(d.ToSeconds());
    EXPECT_EQ(back.ToIso(), d.ToIso());
  }
  EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0).ToSeconds(), 0);
  // 2026 is no leap year, so 1 March follows 28 February by one day; in 2024 the 29th lies
  // between, giving two.
  EXPECT_EQ((DateTime{2026, 3, 1}.ToSeconds() - DateTime{2026, 2, 28}.ToSeconds()), 86400);
  EXPECT_EQ((DateTime{2024, 3, 1}.ToSeconds() - DateTime{2024, 2, 28}.ToSeconds()), 2 * 86400);
}

TEST(DateTime, DaysAndValidity) {
  // Only 90 minutes apart, but midnight falls between them: the count goes by calendar date, not
  // by full 24-hour spans.
  EXPECT_EQ((DateTime{2026, 12, 31, 23, 0, 0}.DaysUntil(DateTime{2027, 1, 1, 0, 30, 0})), 1);
  EXPECT_TRUE((DateTime{2024, 2, 29}.IsValid()));
  EXPECT_FALSE((DateTime{2023, 2, 29}.IsValid()));
  EXPECT_FALSE((DateTime{2026, 4, 31}.IsValid()));
  EXPECT_FALSE((DateTime{2026, 1, 1, 24, 0, 0}.IsValid()));
}

TEST(Clock, ManualClockStandsInForTheSystemClock) {
  engine::Engine e;
  EXPECT_NE(dynamic_cast<engine::SystemClock*>(&e.Service<engine::Clock>()), nullptr) << "by default";
  auto manual = std::make_shared<engine::ManualClock>(DateTime{2026, 12, 23, 8, 0, 0});
  auto previous = e.SetService<engine::Clock>(manual);
  manual->Advance(900);
  EXPECT_EQ(e.Service<engine::Clock>().Now().ToIso(), "2026-12-23 08:15:00");
  e.SetService<engine::Clock>(previous);
  EXPECT_EQ(&e.Service<engine::Clock>(), previous.get()) << "the system clock is back";
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 8);
    EXPECT_EQ(x, b.Range(0, 8));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 8);
    const float f = a.Range(0.005f, 0.05f);
    // The result is dropped, but b must make the same draws as a, or the next round would compare
    // different places in the sequence.
    b.Range(0.005f, 0.05f);
    EXPECT_GE(f, 0.005f);
    EXPECT_LE(f, 0.05f);
  }
  // An empty range gives its lower bound, although the upper bound is otherwise excluded for ints.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(DataPath, RefusesPathsThatLeaveTheDataFolder) {
  std::string why;
  EXPECT_TRUE(engine::ResolveDataPath("art/ball/body.svg"));
  EXPECT_FALSE(engine::ResolveDataPath("art/../../secret", &why));
  EXPECT_FALSE(engine::ResolveDataPath("/etc/passwd", &why));
  EXPECT_FALSE(engine::ResolveDataPath("", &why));
}

}  // namespace
