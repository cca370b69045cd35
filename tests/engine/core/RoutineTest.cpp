// Routines wait for frames, game seconds, real seconds and conditions, and die with their owner.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"

namespace {

class Waiter : public engine::Component {
 public:
  std::vector<std::string> log;
  bool gate = false;
  // Each entry is written right after a wait, so the last one in the log names the wait that was
  // passed last.
  engine::Routine Script() {
    log.push_back("begin");
    co_await engine::NextFrame{};
    log.push_back("frame");
    co_await engine::WaitForSeconds{0.5};
    log.push_back("scaled");
    co_await engine::WaitForSecondsRealtime{0.5};
    log.push_back("real");
    co_await engine::WaitUntil{[this] { return gate; }};
    log.push_back("gate");
  }
};

TEST(Routines, EachWaitResumesWhenItsTimeHasCome) {
  engine::Engine e;
  Waiter& w = e.CreateObject("W").AddComponent<Waiter>();
  w.StartRoutine(w.Script());
  EXPECT_EQ(w.log, std::vector<std::string>{"begin"});  // runs at once to its first wait
  e.Frame(0.25);
  EXPECT_EQ(w.log.back(), "frame");
  e.time().timeScale = 0.0f;
  // 8 × 0.25 = 2 s of real time go by, four times the wait, but no game time.
  for (int i = 0; i < 8; ++i) e.Frame(0.25);
  EXPECT_EQ(w.log.back(), "frame") << "a scaled wait stands still at time scale 0";
  e.time().timeScale = 1.0f;
  // Two frames of 0.25 s at scale 1 make up the 0.5 s of game time.
  e.Frame(0.25);
  e.Frame(0.25);
  EXPECT_EQ(w.log.back(), "scaled");
  e.time().timeScale = 0.0f;
  e.Frame(0.25);
  e.Frame(0.25);
  EXPECT_EQ(w.log.back(), "real") << "a real-time wait ignores the time scale";
  e.Frame(0.25);
  EXPECT_EQ(w.log.back(), "real");
  w.gate = true;
  e.Frame(0.25);
  EXPECT_EQ(w.log.back(), "gate");
  // A routine that ran to its end is no longer counted.
  EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Routines, StopWhenTheOwnerIsDisabledOrDestroyed) {
  engine::Engine e;
  Waiter& a = e.CreateObject("A").AddComponent<Waiter>();
  auto& bObj = e.CreateObject("B");
  Waiter& b = bObj.AddComponent<Waiter>();
  a.StartRoutine(a.Script());
  b.StartRoutine(b.Script());
  EXPECT_EQ(e.routines().Count(), 2u);
  a.SetEnabled(false);
  e.Destroy(&bObj);
  e.Frame(0.25);
  EXPECT_EQ(e.routines().Count(), 0u);
  // The frame did not resume it: the log stops at the entry written by StartRoutine().
  EXPECT_EQ(a.log, std::vector<std::string>{"begin"});
  a.SetEnabled(true);
  // Enabling the owner lets it start a new routine; the id of a started one is not 0.
  EXPECT_EQ(a.StartRoutine(a.Script()) != 0, true);
  a.StopAllRoutines();
  EXPECT_EQ(e.routines().Count(), 0u);
}

TEST(Routines, InactiveComponentCannotStartOne) {
  engine::Engine e;
  auto& go = e.CreateObject("A");
  Waiter& w = go.AddComponent<Waiter>();
  go.SetActive(false);
  // An id of 0 means refused. The script's body never ran, not even to its first wait, so the log
  // stays empty.
  EXPECT_EQ(w.StartRoutine(w.Script()), 0u);
  EXPECT_TRUE(w.log.empty());
}

TEST(MainThreadQueue, WorkFromAnotherThreadRunsOnTheNextFrame) {
  engine::Engine e;
  std::atomic<int> ran{0};
  std::thread worker([&] { e.mainThread().Post([&] { ran = 1; }); });
  // After the join the work has surely been posted, so a 0 below shows that Post() only queues it
  // and does not run it on the worker.
  worker.join();
  EXPECT_EQ(ran.load(), 0);
  e.Frame(0.016);
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
