// The countdown driver, the heart refill with its catch-up, and the free-spin timer.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/CountDownt.h"
#include "game/data/CountHeartTime.h"
#include "game/data/CountSpineTime.h"
#include "tests/game/GameTestSupport.h"

using game::DateText;
using game::ItemID;
using game::ItemStack;

namespace {

// Drives three timers with the test clock: a plain countdown, the heart refill and the free spin.
// For the last two, Start launches the game, writes the stored time, adds the component and runs
// one frame of zero length, in which the timer catches up with the time away. Run then moves the
// clock on, often to just before and just after the moment when something is due.
class CountDowntTest : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    cd = &NewEngine().CreateObject("Timer").AddComponent<game::CountDownt>();
  }
  game::CountDownt* cd = nullptr;
};

TEST_F(CountDowntTest, TicksEachWholeSecondDownToZeroThenFinishesOnce) {
  std::vector<long long> values;
  int finished = 0;
  cd->Run(
      clock->Now().AddSeconds(90),
      [&](std::chrono::seconds s) {
        // A tick may come more than once with the same second, so repeats are dropped. What is
        // left runs from 90 down to 0, which makes 91 values.
        if (values.empty() || values.back() != s.count()) values.push_back(s.count());
      },
      [&] { ++finished; });
  EXPECT_TRUE(cd->Runing());
  Run(89.5);
  EXPECT_EQ(finished, 0);
  Run(1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(cd->Runing());
  ASSERT_EQ(values.size(), 91u);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], 90 - static_cast<long long>(i));
  Run(5);
  EXPECT_EQ(finished, 1);
}

TEST_F(CountDowntTest, APastTargetFinishesAtOnce) {
  int finished = 0;
  cd->Run(clock->Now().AddSeconds(-30), {}, [&] { ++finished; });
  Run(0.25);
  EXPECT_EQ(finished, 1);
}

// One component serves both passes, so Run has to work again after a Stop. The second Stop must
// not call the finish again, and 70 more seconds go past the 60 second target to show that a
// stopped countdown stays stopped.
TEST_F(CountDowntTest, StopCallsTheFinishOnlyWhenAsked) {
  for (bool withFinish : {false, true}) {
    int finished = 0;
    cd->Run(clock->Now().AddSeconds(60), {}, [&] { ++finished; });
    Run(1);
    cd->Stop(withFinish);
    cd->Stop(withFinish);
    Run(70);
    EXPECT_EQ(finished, withFinish ? 1 : 0) << withFinish;
    EXPECT_FALSE(cd->Runing());
  }
}

class HeartTimerTest : public gametest::GameWorld {
 protected:
  /// A launch with `stock` hearts whose interval started `ago` seconds before now.
  game::CountHeartTime& Start(int stock, std::int64_t ago, bool never = false) {
    dm = &Launch();
    record = &dm->PlayerData();
    // Stock, stored time and interval must be in place before the first frame, because the
    // catch-up uses them there.
    record->GetItemStackByID(ItemID::Heart).Amount = stock;
    record->Time_HeartStr =
        never ? std::string(game::kNeverText) : DateText::Format(clock->Now().AddSeconds(-ago));
    auto& t = engine->CreateObject("Hearts").AddComponent<game::CountHeartTime>();
    t.timeCountDown = 600;
    engine->Frame(0.0);  // first frame: the catch-up
    return t;
  }
  int Hearts() { return record->GetItemStackByID(ItemID::Heart).Amount; }
  game::DataManager* dm = nullptr;
  game::PlayerData* record = nullptr;
};

// Traced with the interval of 600 seconds: 25 minutes are 1500 seconds, so two whole intervals
// turn 3 hearts into 5, the remaining 300 put the start at now - 300, and the next heart is due in
// 300. Five hours would cover 30 intervals, but the refill stops at 6. With the clock set back
// nothing is earned and the start moves to now.
struct CatchUpCase {
  const char* what;
  int stock;
  std::int64_t ago;  // seconds since Time_HeartStr; negative: the clock was set back
  bool never;
  int stockAfter;
  std::int64_t heartStrFromNow;  // Time_HeartStr after the catch-up, relative to now
  std::int64_t nextHeartIn;      // -1: idle
};
class HeartCatchUp : public HeartTimerTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(HeartCatchUp, AddsTheHeartsEarnedAwayAndKeepsTheInterval) {
  const auto& c = GetParam();
  auto& t = Start(c.stock, c.ago, c.never);
  EXPECT_EQ(Hearts(), c.stockAfter) << c.what;
  // An idle timer leaves here, so heartStrFromNow is not compared in the rows that end with -1.
  if (c.nextHeartIn < 0) {
    EXPECT_EQ(t.TimeNeeded().count(), 0) << c.what;
    EXPECT_FALSE(t.countDownt->Runing()) << c.what;
    return;
  }
  EXPECT_EQ(record->Time_HeartStr, DateText::Format(clock->Now().AddSeconds(c.heartStrFromNow))) << c.what;
  Run(static_cast<double>(c.nextHeartIn) - 1.0);
  EXPECT_EQ(Hearts(), c.stockAfter) << c.what;
  Run(1.5);
  EXPECT_EQ(Hearts(), c.stockAfter + 1) << c.what;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartCatchUp,
    ::testing::Values(CatchUpCase{"25 minutes away with 3", 3, 25 * 60, false, 5, -5 * 60, 5 * 60},
                      CatchUpCase{"5 hours away with 4", 4, 5 * 3600, false, 6, 0, -1},
                      CatchUpCase{"never set, with 2", 2, 0, true, 6, 0, -1},
                      CatchUpCase{"just under one interval", 5, 599, false, 5, -599, 1},
                      CatchUpCase{"clock set back an hour", 3, -3600, false, 3, 0, 600},
                      CatchUpCase{"full stock stays idle", 6, 5 * 3600, false, 6, 0, -1}));

// The 10 seconds before the first spend make the start of the interval differ from the launch. The
// second spend comes 300 seconds in: at 599 there are still 4 hearts, at 601 there are 5. Had that
// spend restarted the interval, the heart would not have come until 900.
TEST_F(HeartTimerTest, SpendingFromFullStartsAFreshIntervalAndLaterSpendsDoNotRestartIt) {
  auto& t = Start(6, 0);
  EXPECT_FALSE(t.countDownt->Runing());
  Run(10);
  record->AddItem(ItemStack(ItemID::Heart, -1));
  EXPECT_TRUE(t.countDownt->Runing());
  EXPECT_EQ(record->Time_HeartStr, DateText::Format(clock->Now()));
  Run(300);
  record->AddItem(ItemStack(ItemID::Heart, -1));  // 4 now; the running interval goes on
  Run(299);
  EXPECT_EQ(Hearts(), 4);
  Run(2);
  EXPECT_EQ(Hearts(), 5);
  EXPECT_TRUE(t.countDownt->Runing());  // the next interval started with that heart
  std::vector<long long> ticks;
  struct Listener : engine::Object {
    explicit Listener(std::vector<long long>* o) : out(o) {}
    std::vector<long long>* out;
    void On(const std::chrono::seconds& s) { out->push_back(s.count()); }
  } listener{&ticks};
  // A listener and method pair is accepted once: adding it again returns false.
  EXPECT_TRUE(t.AddActionUpdate(&listener, &Listener::On));
  EXPECT_FALSE(t.AddActionUpdate(&listener, &Listener::On));
  Run(1);
  ASSERT_FALSE(ticks.empty());
  EXPECT_LE(ticks.back(), 600);
  EXPECT_GE(ticks.back(), 598);
  t.RemoveActionUpdate(&listener, &Listener::On);
  const auto seen = ticks.size();
  Run(2);
  EXPECT_EQ(ticks.size(), seen);
}

// The refill stops at 6, but a pack may go past it: 5 + 3 = 8 stays 8. Running 700 seconds, more
// than a whole interval, shows that no heart is added and none is cut.
TEST_F(HeartTimerTest, APackThatFillsTheStockStopsTheCountdown) {
  auto& t = Start(5, 100);
  ASSERT_TRUE(t.countDownt->Runing());
  Run(2);
  EXPECT_GT(t.TimeNeeded().count(), 0);
  record->AddItem(ItemStack(ItemID::Heart, 3));
  EXPECT_EQ(Hearts(), 8);
  EXPECT_FALSE(t.countDownt->Runing());
  EXPECT_EQ(t.TimeNeeded().count(), 0);
  Run(700);
  EXPECT_EQ(Hearts(), 8);
}

class SpinTimerTest : public gametest::GameWorld {
 protected:
  game::CountSpineTime& Start(std::int64_t lastSpinAgo) {
    auto& dm = Launch();
    // The listener goes in before the component, so an event sent on the first frame would be
    // counted too.
    game::EventDispatcher::AddListener(*engine, &freeSpins, &FreeSpins::On);
    spin = &dm.PlayerData().SpineSave;
    spin->LasTimeSpineFree = DateText::Format(clock->Now().AddSeconds(-lastSpinAgo));
    auto& t = engine->CreateObject("Spin").AddComponent<game::CountSpineTime>();
    engine->Frame(0.0);
    return t;
  }
  struct FreeSpins : engine::Object {
    int n = 0;
    void On(const game::EventStruct::GetFreeSpine&) { ++n; }
  } freeSpins;
  game::SpinSave* spin = nullptr;
};

// The cool-down is 900 seconds, so 600 already past leave 300. A last spin 7200 seconds in the
// future gives a wait of 900, not 8100.
struct SpinCase {
  const char* what;
  std::int64_t lastSpinAgo;
  double freeIn;  // seconds until GetFreeSpine; 0: available, no countdown
};
class SpinCases : public SpinTimerTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinCases, DispatchesTheFreeSpinOnceWhenTheCoolDownEnds) {
  const auto& c = GetParam();
  auto& t = Start(c.lastSpinAgo);
  if (c.freeIn == 0) {
    EXPECT_FALSE(t.countDownt->Runing()) << c.what;
    EXPECT_TRUE(spin->HasFreeSpine(clock->Now()));
    return;
  }
  Run(c.freeIn - 1);
  EXPECT_EQ(freeSpins.n, 0) << c.what;
  Run(1.5);
  EXPECT_EQ(freeSpins.n, 1) << c.what;
  EXPECT_TRUE(spin->HasFreeSpine(clock->Now())) << c.what;
  // This is longer than a whole cool-down, so a timer that started over by itself would send a
  // second event.
  Run(1000);
  EXPECT_EQ(freeSpins.n, 1) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Cases, SpinCases,
                         ::testing::Values(SpinCase{"right after a free spin", 0, 900},
                                           SpinCase{"ten minutes after", 600, 300},
                                           SpinCase{"long ago", 5000, 0},
                                           SpinCase{"clock set back two hours", -7200, 900}));

}  // namespace
