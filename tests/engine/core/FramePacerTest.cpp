// The window's loop keeps its frames on a steady line at the rate asked for, lets a vsync'd
// present set the pace in play, and starts the line again after falling behind.
#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"

namespace {

using engine::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Runs frames that each take `work` and waits as told; returns the mean frame length in us.
double MeanFrameUs(int fps, microseconds work, bool displayPaced, int frames = 300) {
  FramePacer pacer;
  FramePacer::Clock::time_point now{std::chrono::seconds(100)};
  const auto start = now;
  for (int i = 0; i < frames; ++i) {
    now += work;
    now += pacer.WaitAfter(now, fps, displayPaced);
  }
  return static_cast<double>(std::chrono::duration_cast<microseconds>(now - start).count()) / frames;
}

TEST(FramePacer, HoldsTheRateAskedForWhateverAFrameCosts) {
  struct Case {
    int fps;
    microseconds work;
    bool displayPaced;
    double meanUs;
  };
  const Case cases[] = {
      {30, microseconds(2000), false, 33333},   // a menu
      {30, microseconds(20000), false, 33333},  // a heavy menu frame still fits
      {60, microseconds(3000), false, 16667},   // play without vsync
      {30, microseconds(3000), true, 33333},    // a menu on a vsync'd display: 30, not 60
      {60, microseconds(3000), true, 3000},     // play with vsync: the present already waited
      {30, microseconds(50000), false, 50000},  // too slow for the rate: never waits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.work.count() << " us"
                                    << (c.displayPaced ? ", vsync" : ""));
    EXPECT_NEAR(MeanFrameUs(c.fps, c.work, c.displayPaced), c.meanUs, c.meanUs * 0.01);
  }
}

TEST(FramePacer, AFrameThatFellBehindStartsTheLineAgain) {
  FramePacer pacer;
  FramePacer::Clock::time_point now{std::chrono::seconds(5)};
  now += pacer.WaitAfter(now, 30, false);
  now += milliseconds(500);  // one frame took half a second (a level loading)
  // The next frame starts at once, and the ones after it keep 30 a second from there: no
  // burst of short frames to catch up.
  EXPECT_EQ(pacer.WaitAfter(now, 30, false), FramePacer::Clock::duration::zero());
  now += milliseconds(10);
  EXPECT_EQ(std::chrono::duration_cast<milliseconds>(pacer.WaitAfter(now, 30, false)).count(), 23);
}

}  // namespace
