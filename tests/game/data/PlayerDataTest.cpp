// The player record: defaults, the exact saved text, stocks, purchases and their events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Log.h"
#include "game/data/EventItemChange.h"
#include "game/data/RecordJson.h"
#include "tests/game/GameTestSupport.h"

using game::EventDispatcher;
namespace EventStruct = game::EventStruct;
using game::ItemID;
using game::ItemStack;

namespace {

// Launches the game with a listener attached and checks the player record through its saved text,
// its stocks and the events it sends. ItemEvents keeps item changes in the order they arrive, so a
// test can compare the whole sequence as well as the final amounts. Install adds the listener
// after the base set-up of the engine. Tests that start from a given text skip the launch and pass
// it through RecordJson::Read and then Repair, which share one list of problems.
struct ItemEvents : engine::Object {
  std::vector<std::pair<ItemID, int>> seen;
  int ballChanges = 0;
  void OnItem(const EventStruct::EventItemChange& e) { seen.emplace_back(e.ItemID, e.Change); }
  void OnBall(const EventStruct::ChangeBall&) { ++ballChanges; }
};

class PlayerDataTest : public gametest::GameWorld {
 protected:
  void Install(engine::Engine& e) override {
    GameWorld::Install(e);
    EventDispatcher::AddListener(e, &events, &ItemEvents::OnItem);
    EventDispatcher::AddListener(e, &events, &ItemEvents::OnBall);
  }
  ItemEvents events;
};

// Compared byte for byte, so the order of keys and items counts as well as the values: one Ball_0,
// 600 coins and 6 hearts.
constexpr const char* kFreshText =
    R"({"IndexBall":100,"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":1,"Amount":600},{"ItemID":2,"Amount":6}],)"
    R"("LstTheme":[{"Theme":0,"Level":0}],"Time_HeartStr":"1/1/0001 12:00:00 AM",)"
    R"("DailyRewardSave":{"TimeLastGeTReward":"1/1/0001 12:00:00 AM","IndexReward":6},)"
    R"("SettingSave":{"OnMusic":true,"OnSound":true,"OnVibration":true,"Language":0,"LeftHanded":false,)"
    R"("ControlSize":1},)"
    R"("SpineSave":{"LasTimeSpineFree":"1/1/0001 12:00:00 AM","amountWheel":0},"HasRate":false})";

// What a fresh player saved before the control settings joined the record.
constexpr const char* kFreshTextBeforeControls =
    R"({"IndexBall":100,"LstItem":[{"ItemID":100,"Amount":1},{"ItemID":1,"Amount":600},{"ItemID":2,"Amount":6}],)"
    R"("LstTheme":[{"Theme":0,"Level":0}],"Time_HeartStr":"1/1/0001 12:00:00 AM",)"
    R"("DailyRewardSave":{"TimeLastGeTReward":"1/1/0001 12:00:00 AM","IndexReward":6},)"
    R"("SettingSave":{"OnMusic":false,"OnSound":true,"OnVibration":true,"Language":5},)"
    R"("SpineSave":{"LasTimeSpineFree":"1/1/0001 12:00:00 AM","amountWheel":0},"HasRate":false})";

TEST_F(PlayerDataTest, AFreshPlayerSavesExactlyTheDefaultText) {
  auto& dm = Launch();
  ASSERT_TRUE(dm.Save());
  EXPECT_EQ(Stored(), kFreshText);
  auto& p = dm.PlayerData();
  EXPECT_EQ(p.GetThemeSaveByTheme(game::Theme::Factory), nullptr);
}

// OnMusic false and Language 5 differ from the defaults, so they show that the old values were
// really read. A missing key takes its default without being reported as a problem.
TEST_F(PlayerDataTest, ARecordFromBeforeTheControlSettingsReadsAsItWasWithTheirDefaults) {
  std::vector<std::string> problems;
  game::PlayerData p;
  ASSERT_TRUE(game::RecordJson::Read(kFreshTextBeforeControls, p, problems));
  p.Repair(problems);
  EXPECT_TRUE(problems.empty()) << "nothing to repair: " << problems.front();
  EXPECT_FALSE(p.SettingSave.OnMusic) << "the old settings as they were";
  EXPECT_EQ(p.SettingSave.Language, 5);
  EXPECT_FALSE(p.SettingSave.LeftHanded);
  EXPECT_EQ(p.SettingSave.ControlSize, static_cast<int>(game::ControlSizes::Medium));
  // Written back, it only gains the two new keys.
  std::string expected = kFreshTextBeforeControls;
  const std::string before = R"("Language":5})";
  // The closing brace in the searched text puts the new keys at the end of SettingSave. If the
  // text were not found, replace would throw.
  expected.replace(expected.find(before), before.size(),
                   R"("Language":5,"LeftHanded":false,"ControlSize":1})");
  EXPECT_EQ(game::RecordJson::Write(p), expected);
}

// A size of 7 or -1 becomes 1, and a LeftHanded that is not a boolean becomes false, with a
// problem left in the list. Absent keys leave none, which is why a record holding nothing but
// SettingSave can still pass as needing no repair.
TEST_F(PlayerDataTest, ControlSettingsRoundTripAndABadSizeIsRepaired) {
  struct Case {
    const char* settings;
    bool leftHanded;
    int size;
    bool repaired;
  } cases[] = {{R"({"LeftHanded":true,"ControlSize":2})", true, 2, false},
               {R"({"LeftHanded":false,"ControlSize":0})", false, 0, false},
               {R"({"ControlSize":7})", false, 1, true},
               {R"({"ControlSize":-1,"LeftHanded":"yes"})", false, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    std::vector<std::string> problems;
    game::PlayerData p;
    ASSERT_TRUE(game::RecordJson::Read(std::string(R"({"SettingSave":)") + c.settings + "}", p, problems));
    p.Repair(problems);
    EXPECT_EQ(p.SettingSave.LeftHanded, c.leftHanded);
    EXPECT_EQ(p.SettingSave.ControlSize, c.size);
    EXPECT_EQ(!problems.empty(), c.repaired);
  }
}

TEST_F(PlayerDataTest, VietnameseDevicesStartInVietnamese) {
  device = std::make_shared<gametest::FixedDevice>("vi");
  EXPECT_EQ(Launch().PlayerData().SettingSave.Language, 1);
}

// GetItemStackByID changes the record when the item is missing: it appends a stack of 0, so
// LstItem grows from 3 to 4. The closing bracket in the searched text checks that the new stack
// comes last.
TEST_F(PlayerDataTest, ReadingAMissingStockAppendsItAndItIsSaved) {
  auto& dm = Launch();
  EXPECT_EQ(dm.PlayerData().GetItemStackByID(ItemID::Remove_ADS).Amount, 0);
  ASSERT_EQ(dm.PlayerData().LstItem.size(), 4u);
  ASSERT_TRUE(dm.Save());
  EXPECT_NE(Stored().find(R"({"ItemID":21,"Amount":0}])"), std::string::npos) << Stored();
}

// A price of 601 against 600 coins is refused as a whole: no coins are taken and no event is sent.
// A price of exactly 600 is accepted and leaves 0.
struct BuyCase {
  int price;
  bool ok;
  int coinsAfter;
  std::vector<std::pair<ItemID, int>> events;
};
class BuyItemCases : public PlayerDataTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyItemCases, PaysOnlyWhatTheStockCovers) {
  const auto& c = GetParam();
  auto& p = Launch().PlayerData();
  engine::LogCapture log;
  EXPECT_EQ(p.BuyItem(std::nullopt, ItemStack(ItemID::Coin, c.price)), c.ok);
  EXPECT_EQ(p.GetItemStackByID(ItemID::Coin).Amount, c.coinsAfter);
  EXPECT_EQ(events.seen, c.events);
  EXPECT_EQ(log.Contains("Note Enough Item"), !c.ok);
}
INSTANTIATE_TEST_SUITE_P(Coins, BuyItemCases,
                         ::testing::Values(BuyCase{601, false, 600, {}},
                                           BuyCase{600, true, 0, {{ItemID::Coin, -600}}},
                                           BuyCase{300, true, 300, {{ItemID::Coin, -300}}}));

// The order of events is part of the rule: the -500 for the coins comes before the ball. The gift
// then takes the hearts from 6 to 8 with nothing paid.
TEST_F(PlayerDataTest, BuyItemPaysThenGivesTheReward) {
  auto& p = Launch().PlayerData();
  EXPECT_TRUE(p.BuyItem(ItemStack(ItemID::Ball_5, 1), ItemStack(ItemID::Coin, 500)));
  EXPECT_EQ(p.GetItemStackByID(ItemID::Ball_5).Amount, 1);
  EXPECT_EQ(events.seen, (std::vector<std::pair<ItemID, int>>{{ItemID::Coin, -500}, {ItemID::Ball_5, 1}}));
  EXPECT_TRUE(p.BuyItem(ItemStack(ItemID::Heart, 2), std::nullopt));  // a gift: no price
  EXPECT_EQ(p.GetItemStackByID(ItemID::Heart).Amount, 8);
}

// Unlike BuyItem, AddItem does not refuse an amount the stock cannot cover. Taking 10 from 6
// hearts stops at 0 rather than -4, while listeners still see -10, so adding up the events does
// not give the stock.
TEST_F(PlayerDataTest, AddItemCases) {
  auto& p = Launch().PlayerData();
  p.AddItem(ItemStack(ItemID::Random_Ball, 1));
  p.AddItem(ItemStack(ItemID::Random_All, 5));
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(p.LstItem.size(), 3u);  // placeholders are never stocked

  engine::LogCapture log;
  p.AddItem(ItemStack(ItemID::Heart, -10));  // more than the stock: emptied, event carries the request
  EXPECT_EQ(p.GetItemStackByID(ItemID::Heart).Amount, 0);
  EXPECT_TRUE(log.Contains("Note Enough Item"));
  p.AddItem(std::vector<ItemStack>{{ItemID::Coin, 50}, {ItemID::Heart, 2}});
  EXPECT_EQ(p.GetItemStackByID(ItemID::Coin).Amount, 650);
  EXPECT_EQ(events.seen, (std::vector<std::pair<ItemID, int>>{
                             {ItemID::Heart, -10}, {ItemID::Coin, 50}, {ItemID::Heart, 2}}));
}

// IndexBall is the saved choice and moves to owned balls, while IndexBallUse also shows a ball on
// trial. Ball_7 is not owned, so IndexBall stays Ball_0; Ball_3 is owned by the time it is chosen,
// so both move. Trying Ball_9 just before the save still leaves Ball_3 for the next launch.
TEST_F(PlayerDataTest, TryingAnUnownedBallLastsOnlyForThisLaunch) {
  auto& dm = Launch();
  auto& p = dm.PlayerData();
  p.SetIndexBallUse(ItemID::Ball_7);
  EXPECT_EQ(p.IndexBall, ItemID::Ball_0);
  EXPECT_EQ(p.IndexBallUse(), ItemID::Ball_7);
  EXPECT_EQ(events.ballChanges, 1);
  p.AddItem(ItemStack(ItemID::Ball_3, 1));
  p.SetIndexBallUse(ItemID::Ball_3);
  EXPECT_EQ(p.IndexBall, ItemID::Ball_3);
  EXPECT_EQ(p.IndexBallUse(), ItemID::Ball_3);
  p.SetIndexBallUse(ItemID::Ball_9);
  ASSERT_TRUE(dm.Save());
  OpenStore();
  auto& next = Launch().PlayerData();
  EXPECT_EQ(next.IndexBallUse(), ItemID::Ball_3);
}

TEST_F(PlayerDataTest, DailyAndSpinHelpers) {
  auto& p = Launch().PlayerData();
  // The fresh index is 6, and the one after it wraps to 0.
  EXPECT_EQ(p.DailyRewardSave.GetIndexRewardNext(), 0);
  EXPECT_TRUE(p.DailyRewardSave.GetRewardToDay(clock->Now()));
  p.DailyRewardSave.GetReward(3, clock->Now());
  EXPECT_EQ(p.DailyRewardSave.GetIndexRewardNext(), 4);
  EXPECT_EQ(p.DailyRewardSave.TimeLastGeTReward, "3/14/2026 10:00:00 AM");
  EXPECT_FALSE(p.DailyRewardSave.GetRewardToDay(clock->Now()));
  // The calendar day counts, not 24 hours: from 10:00 AM to 00:01 is 14 hours and 1 minute, yet
  // the reward is open again.
  clock->SetNow({2026, 3, 15, 0, 1, 0});
  EXPECT_TRUE(p.DailyRewardSave.GetRewardToDay(clock->Now()));

  EXPECT_TRUE(p.SpineSave.HasFreeSpine(clock->Now()));
  p.SpineSave.LasTimeSpineFree = game::DateText::Format(clock->Now());
  // The wait is 900 seconds and its end is included: 899 is too early, 900 is enough.
  clock->Advance(899);
  EXPECT_FALSE(p.SpineSave.HasFreeSpine(clock->Now()));
  clock->Advance(1);
  EXPECT_TRUE(p.SpineSave.HasFreeSpine(clock->Now()));
}

}  // namespace
