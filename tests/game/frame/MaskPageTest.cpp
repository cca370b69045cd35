// The transition mask: stage timings on real time, the open and closed shortcuts, and the
// rule that a newer transition replaces the running one.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/MaskPage.h"
#include "game/frame/MaskWindow.h"

namespace {

// Builds a transition mask by hand under a canvas and times its closing and opening on a headless
// loop at 60 frames a second. SetUp gives the mask its input blocker, cover and window before
// construction finishes; the tests then start transitions, run frames and look at the window's
// size, the blocking and the moment a callback ran. Times are read from the unscaled clock, which
// goes on when the game is paused.
constexpr double kFrame = 1.0 / 60.0;

class MaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& maskObj = e.CreateObjectDeferred("Mask", &canvas.transform());
    maskObj.AddComponent<engine::RectTransform>().Stretch();
    auto child = [&](const char* name) -> engine::GameObject& {
      auto& go = e.CreateObjectDeferred(name, &maskObj.transform());
      go.AddComponent<engine::RectTransform>();
      return go;
    };
    auto& ray = child("imageRayCast");
    ray.AddComponent<engine::InputBlocker>();
    auto& cover = child("imageDefaul");
    cover.SetActive(false);
    auto& window = child("imageActive");
    // The side of the fully open window, the size that the opening tests measure against.
    window.GetComponent<engine::RectTransform>()->sizeDelta = {3000, 3000};
    window.AddComponent<game::MaskWindow>();
    mask = &maskObj.AddComponent<game::MaskPage>();
    mask->imageRayCast = &ray;
    mask->imageDefaul = &cover;
    mask->imageActive = &window;
    // Comes last, after the mask has its three references, because it completes the deferred
    // objects together.
    e.FinishConstruction(canvas);
  }
  /// Runs frames until `seconds` of real time passed since now.
  void Run(double seconds) { loop.RunFrames(static_cast<std::uint64_t>(seconds / kFrame + 0.5)); }
  double Now() { return e.time().unscaledTime; }
  /// A callback that records when it ran.
  std::function<void()> Mark(std::optional<double>& at) {
    // The optional is captured by reference, so it must live until the transition has ended or
    // been replaced.
    return [this, &at] { at = Now(); };
  }
  void CloseFully() {
    mask->StartClose(nullptr, false);
    // A close at the mask's own timeChange takes about 2 s; the rest is margin.
    Run(2.2);
    ASSERT_TRUE(mask->IsClosed());
  }

  engine::Engine e;
  // Holds a reference to the engine, so it is declared after it and destroyed before it.
  engine::HeadlessLoop loop{e};
  game::MaskPage* mask = nullptr;
};

TEST_F(MaskTest, StartsOpenWithInputBlockedUntilTheFirstOpen) {
  EXPECT_FALSE(mask->IsClosed());
  EXPECT_TRUE(mask->IsBlocking());
  EXPECT_TRUE(mask->imageActive->activeSelf());
  std::optional<double> at;
  mask->StartOpen(Mark(at), true);
  // Longer than the 1 s a real opening takes, so a missing callback is not just a late one.
  Run(1.5);
  EXPECT_FALSE(at.has_value()) << "an open on an open mask drops its callback";
  EXPECT_FALSE(mask->IsBlocking());
  EXPECT_FLOAT_EQ(mask->WindowSize().x, 3000.0f) << "nothing moved";
}

TEST_F(MaskTest, CloseStagesTakeTimeChangeHoldAndHalfTimeChange) {
  struct Case {
    bool hasTarget;
    float timeChange;
    float firstStageSize;  // window side at the end of the first stage
  };
  // With a target the first stage stops at a window of 400, without one it shrinks to 0. Doubling
  // timeChange to 2 adds 1.5 s to the whole close, as the hold stays the same.
  for (const Case c : {Case{true, 1.0f, 400.0f}, Case{false, 1.0f, 0.0f}, Case{true, 2.0f, 400.0f}}) {
    SCOPED_TRACE(testing::Message() << "hasTarget " << c.hasTarget << " timeChange " << c.timeChange);
    SetUp();  // a fresh mask per case (the engine keeps the old one, which does nothing)
    mask->timeChange = c.timeChange;
    std::optional<double> at;
    const double start = Now();
    mask->StartClose(Mark(at), c.hasTarget);
    EXPECT_TRUE(mask->IsBlocking());
    // The extra 0.05 s puts the check inside the hold, when the size stands still.
    Run(c.timeChange + 0.05);
    EXPECT_NEAR(mask->WindowSize().x, c.firstStageSize, 1.0f) << "first stage done, holding";
    EXPECT_FALSE(mask->IsClosed());
    const double total = c.timeChange * 1.5 + game::MaskPage::kHold;
    // Takes the time to 0.1 s before the expected end, and the next run to 0.1 s after it. For a
    // timeChange of 1 that is about 1.9 s and then 2.1 s.
    Run(total - (c.timeChange + 0.05) - 0.1);
    EXPECT_FALSE(at.has_value()) << "not before " << total << " s";
    Run(0.2);
    ASSERT_TRUE(at.has_value());
    // Three frames are 0.05 s, room for callbacks that can only run on a frame.
    EXPECT_NEAR(*at - start, total, 3 * kFrame);
    EXPECT_TRUE(mask->IsClosed());
    EXPECT_FALSE(mask->imageActive->activeSelf());
  }
}

TEST_F(MaskTest, OpenFromClosedTakesTimeChangeAndReleasesInputAtOnce) {
  CloseFully();
  std::optional<double> at;
  const double start = Now();
  mask->StartOpen(Mark(at), true);
  // Checked before any frame has run: input is free as soon as the opening starts, not when it
  // ends.
  EXPECT_FALSE(mask->IsBlocking());
  EXPECT_FALSE(mask->IsClosed());
  Run(0.5);
  // The window grows 50 a frame (3000 / 60), so 60 allows for being about one frame off.
  EXPECT_NEAR(mask->WindowSize().x, 1500.0f, 60.0f) << "grows linearly from 0 to 3000";
  Run(0.6);
  ASSERT_TRUE(at.has_value());
  EXPECT_NEAR(*at - start, 1.0, 3 * kFrame);
  // Once fully open the window object is switched off, just as it is after a full close.
  EXPECT_FALSE(mask->imageActive->activeSelf());
}

TEST_F(MaskTest, CloseOnAClosedMaskCallsBackAtOnceWithoutAnimating) {
  CloseFully();
  bool called = false;
  mask->StartClose([&] { called = true; }, true);
  EXPECT_TRUE(called) << "in the same call";
  EXPECT_TRUE(mask->IsClosed());
  EXPECT_FALSE(mask->imageActive->activeSelf());
}

TEST_F(MaskTest, TheNewestTransitionsCallbackIsTheOnlyOneThatRuns) {
  std::vector<char> calls;
  mask->StartClose([&] { calls.push_back('A'); }, true);
  // The first close is replaced a quarter of the way in. Left alone, it would call back 1.5 s into
  // the next run, so that run is long enough to expose it.
  Run(0.5);
  const double second = Now();
  std::optional<double> bAt;
  mask->StartClose(
      [&] {
        calls.push_back('B');
        bAt = Now();
      },
      true);
  Run(2.5);
  EXPECT_EQ(calls, std::vector<char>{'B'});
  ASSERT_TRUE(bAt.has_value());
  EXPECT_NEAR(*bAt - second, 2.0, 3 * kFrame) << "the second close runs its own full course";

  // An open started while closing is dropped: the close still finishes.
  calls.clear();
  // Opens the mask again first, because a close on a closed mask would call back at once and prove
  // nothing.
  mask->StartOpen(nullptr, true);
  Run(1.2);
  mask->StartClose([&] { calls.push_back('C'); }, true);
  // Started in the middle of the close, so D must never be called, not even after C.
  mask->StartOpen([&] { calls.push_back('D'); }, true);
  Run(2.5);
  EXPECT_EQ(calls, std::vector<char>{'C'});
  EXPECT_TRUE(mask->IsClosed());
}

TEST_F(MaskTest, RunsWhileTheGameIsPaused) {
  // With a scale of 0 game time stands still, so only a mask on real time can finish its 2 s
  // close.
  e.time().timeScale = 0.0f;
  std::optional<double> at;
  mask->StartClose(Mark(at), true);
  Run(2.1);
  EXPECT_TRUE(at.has_value());
}

}  // namespace
