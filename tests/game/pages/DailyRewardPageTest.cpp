// The daily reward on the shipped home scene with the test clock: one cell a calendar day, in
// order, never skipped or reset by days away, nothing while the clock stands before the last
// claim, and a claim that pays once however often it is pressed.
#include "engine/core/GameObject.h"
#include "game/data/DateText.h"
#include "game/pages/DailyRewardShow.h"
#include "game/rewards/NotifyDailyReward.h"
#include "tests/game/pages/RewardScreenSupport.h"

namespace {

using game::DailyRewardShow;
using game::ItemID;

// Plays the daily reward through the real home scene: a test sets the clock, boots, opens the page
// from its button and claims by clicking. Open keeps the page pointer that Looks, Current,
// Claimable and ClaimToday read, so it has to run before them. After the clock is moved, Reopen
// closes and opens the page so that it works out its cells again for the new date. The last test
// needs no scene and checks the rule for a cell's look on its own.
class DailyScene : public rewardtest::RewardScreen {
 protected:
  game::DailyRewardPage& Open() {
    EXPECT_TRUE(WaitClickable("btn_DailyReward"));
    EXPECT_TRUE(Click("btn_DailyReward"));
    page = Live<game::DailyRewardPage>();  // once: a lookup brings the page to the front
    return *page;
  }
  /// Closes the page and opens it again, as a player coming back would.
  void Reopen() {
    EXPECT_TRUE(Click("daily reward close"));
    loop->RunSeconds(0.3);
    Open();
  }
  std::vector<int> Looks() {
    std::vector<int> looks;
    for (const auto& cell : page->lstDailyShow) looks.push_back(cell->LastStatus());
    return looks;
  }
  // Gives -1 when the page has no current cell, which cannot be confused with a day, since days
  // count from 0.
  int Current() { return page->CurDailyShow ? page->CurDailyShow->Day() : -1; }
  // Both signs must agree: the button accepts presses and the cover over it is hidden.
  bool Claimable() { return page->btn_Claim->interactable && !Shown(page->bgClaim.Get()); }
  /// Claims today's cell and then the reward page.
  ::testing::AssertionResult ClaimToday() {
    // Each failed click is returned as it is, so the caller's ASSERT_TRUE prints which of the
    // steps went wrong. The claim button on the page opens the reward page, and the reward is paid
    // from there.
    if (auto r = Click("Daily claim"); !r) return r;
    if (auto r = WaitClickable("Reward claim"); !r) return r;
    if (auto r = Click("Reward claim"); !r) return r;
    loop->RunSeconds(0.3);
    return ::testing::AssertionSuccess();
  }
  void At(int year, int month, int day, int hour, int minute) {
    clock->SetNow(engine::DateTime{year, month, day, hour, minute, 0});
  }
  game::DailyRewardPage* page = nullptr;
};

constexpr int C = DailyRewardShow::Claimed, T = DailyRewardShow::Today, F = DailyRewardShow::Future;

TEST_F(DailyScene, ANewPlayerHasCellZeroWaiting) {
  ASSERT_TRUE(BootHome(1280, 720));
  auto* badge = engine->Find("btn_DailyReward")->GetComponent<game::NotifyDailyReward>();
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(Shown(badge->display.Get()));
  const int coins = Amount(ItemID::Coin);
  Open();
  EXPECT_FALSE(Shown(&Ui().Home()->gameObject())) << "a full-screen page";
  EXPECT_EQ(Looks(), (std::vector<int>{T, F, F, F, F, F, F}));
  EXPECT_EQ(Current(), 0);
  EXPECT_TRUE(Claimable());
  EXPECT_EQ(page->lstDailyShow[0]->txtBanner->text, Tr("day") + " 1");
  ASSERT_TRUE(ClaimToday());
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100);
  // IndexReward holds the last claimed cell, not the next one: 0 here means that the first cell
  // has been taken.
  EXPECT_EQ(Daily().IndexReward, 0);
  EXPECT_EQ(Looks(), (std::vector<int>{C, F, F, F, F, F, F}));
  EXPECT_FALSE(Claimable());
  ASSERT_TRUE(Click("daily reward close"));
  loop->RunSeconds(0.3);
  EXPECT_TRUE(Shown(&Ui().Home()->gameObject()));
  EXPECT_FALSE(Shown(badge->display.Get())) << "nothing waits until tomorrow";
}

TEST_F(DailyScene, AClaimAtOneMinuteToMidnightOffersTheNextCellTwoMinutesLater) {
  At(2026, 3, 14, 23, 59);
  ASSERT_TRUE(BootHome(1280, 720));
  Open();
  ASSERT_TRUE(ClaimToday());
  // Only two minutes have passed, but the date has changed. The rule compares calendar days, not
  // 24 hours since the last claim.
  At(2026, 3, 15, 0, 1);
  Reopen();
  EXPECT_TRUE(Claimable());
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Looks(), (std::vector<int>{C, T, F, F, F, F, F}));
}

TEST_F(DailyScene, TenDaysAwayGiveOnlyTheNextCell) {
  ASSERT_TRUE(BootHome(1280, 720));
  Open();
  ASSERT_TRUE(ClaimToday());
  At(2026, 3, 24, 10, 0);
  Reopen();
  // Ten days later the cell after the last claimed one is offered, so the index goes from 0 to 1
  // rather than following the date.
  EXPECT_EQ(Current(), 1) << "no cell is skipped";
  ASSERT_TRUE(ClaimToday());
  EXPECT_EQ(Daily().IndexReward, 1);
  EXPECT_FALSE(Claimable()) << "one a day";
}

TEST_F(DailyScene, AClockSetBackGivesNothingUntilThatDateHasPassed) {
  At(2026, 3, 20, 9, 0);
  ASSERT_TRUE(BootHome(1280, 720));
  Open();
  ASSERT_TRUE(ClaimToday());
  const int coins = Amount(ItemID::Coin);
  At(2026, 3, 17, 9, 0);
  Reopen();
  EXPECT_FALSE(Claimable());
  // Calls the handler directly, past the disabled button, so Claim itself has to refuse: no reward
  // page opens and the index stays at 0.
  page->Claim();
  EXPECT_FALSE(Reward().Busy());
  EXPECT_EQ(Daily().IndexReward, 0);
  // The claim was made on the 20th, so the first minute of the 21st is enough. The coins checked
  // below show that reopening the page pays nothing by itself.
  At(2026, 3, 21, 0, 0);
  Reopen();
  EXPECT_TRUE(Claimable());
  EXPECT_EQ(Amount(ItemID::Coin), coins);
}

TEST_F(DailyScene, ADoubleClaimPaysOnce) {
  ASSERT_TRUE(BootHome(1280, 720));
  const int coins = Amount(ItemID::Coin);
  Open();
  page->Claim();
  page->Claim();  // the second press of the same frame
  // The first press has opened the reward page; the second must not leave another reward waiting
  // behind it, or the player would be paid 200 instead of 100.
  EXPECT_EQ(Reward().Queued(), 0u);
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  loop->RunSeconds(0.5);
  EXPECT_EQ(Amount(ItemID::Coin), coins + 100);
  EXPECT_FALSE(Reward().Busy());
}

TEST_F(DailyScene, AfterTheSeventhCellTheFirstAgain) {
  ASSERT_TRUE(BootHome(1280, 720));
  // Marks cells 0 to 5 as claimed without playing six days, which makes cell 6, the seventh, the
  // next one.
  Daily().IndexReward = 5;
  Open();
  EXPECT_EQ(Current(), 6);
  ASSERT_TRUE(Click("Daily claim"));
  ASSERT_TRUE(Shown(&Ball())) << "day 7 holds a ball: its pop-up comes first";
  ASSERT_TRUE(WaitClickable("Ball claim"));
  ASSERT_TRUE(Click("Ball claim"));
  ASSERT_TRUE(WaitClickable("Reward claim"));
  ASSERT_TRUE(Click("Reward claim"));
  EXPECT_EQ(Amount(ItemID::Ball_22), 1);
  loop->RunSeconds(0.3);
  At(2026, 3, 15, 8, 0);
  Reopen();
  EXPECT_EQ(Current(), 0);
  const std::vector<int> looks = Looks();
  EXPECT_EQ(looks[0], T);
  // The finished week is wiped from view: with the first cell waiting again, the other six look
  // like future days rather than claimed ones.
  for (int d = 1; d < 7; ++d) EXPECT_EQ(looks[static_cast<std::size_t>(d)], F) << d;
}

TEST(DailyCells, TheLookOfEachCell) {
  struct Row {
    int day;
    bool claimable;
    int index;
    int look;
    bool current;
  };
  // While a claim is open the current cell is the one after the index, wrapping at seven: index 6
  // gives (6 + 1) % 7 = 0, so day 0 is Today and day 1 is Future again. With no claim open the
  // current cell is the last claimed one: index 2 makes day 2 Claimed and current, and day 3
  // Future.
  const Row rows[] = {
      {0, true, 6, T, true},  {1, true, 6, F, false}, {1, true, 1, C, false},  {3, true, 2, T, true},
      {4, true, 2, F, false}, {2, false, 2, C, true}, {1, false, 2, C, false}, {3, false, 2, F, false},
      {0, true, 5, C, false}, {6, true, 5, T, true},
  };
  for (const Row& r : rows) {
    bool current = false;
    // LookOf also writes its current argument, so this call has to come before the check of that
    // flag.
    EXPECT_EQ(DailyRewardShow::LookOf(r.day, r.claimable, r.index, current), r.look)
        << r.day << " " << r.claimable << " " << r.index;
    EXPECT_EQ(current, r.current) << r.day << " " << r.claimable << " " << r.index;
  }
}

}  // namespace
