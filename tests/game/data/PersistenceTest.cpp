// Loading and saving the record: corrupt, partial and wrong-typed texts, the debounced save
// and the application notices.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "game/data/RecordJson.h"
#include "tests/game/GameTestSupport.h"

using game::ItemID;
using game::ItemStack;

namespace {

// Puts chosen texts in the preference store, launches the game on them and checks both the record
// in memory and the text saved back. Store has to run before Launch, since the record is read
// during the launch. Run then advances time so that the delayed save can happen, and Stored gives
// the saved text to compare.
class PersistenceTest : public gametest::GameWorld {
 protected:
  // ASSERT_TRUE returns from this helper alone: a failed save marks the test as failed, but the
  // caller goes on.
  void Store(const std::string& text, const char* key = "PlayerData") {
    store->SetString(key, text);
    ASSERT_TRUE(store->Save());
  }
};

TEST_F(PersistenceTest, AStoredRecordIsLoadedAndLogged) {
  Store(R"({"IndexBall":103,"LstItem":[{"ItemID":1,"Amount":42},{"ItemID":103,"Amount":1}],"HasRate":true})");
  engine::LogCapture log;
  auto& p = Launch().PlayerData();
  EXPECT_TRUE(log.Contains("DATAJSON: {\"IndexBall\":103"));
  EXPECT_EQ(p.IndexBall, ItemID::Ball_3);
  EXPECT_EQ(p.GetItemStackByID(ItemID::Coin).Amount, 42);
  EXPECT_TRUE(p.HasRate);
  // Missing keys take their defaults.
  EXPECT_EQ(p.DailyRewardSave.IndexReward, 6);
  ASSERT_EQ(p.LstTheme.size(), 1u);
  EXPECT_EQ(p.Time_HeartStr, "1/1/0001 12:00:00 AM");
}

struct CorruptCase {
  const char* what;
  const char* text;
};
class UnreadableText : public PersistenceTest, public ::testing::WithParamInterface<CorruptCase> {};

// The good record holds 600 + 1234 = 1834 coins. Its text under PlayerData is then overwritten, so
// finding 1834 after the second launch proves that a separate copy of the last good record was
// used.
TEST_P(UnreadableText, IsKeptAsideAndTheLastGoodRecordIsUsed) {
  // A previous launch saved a good record.
  {
    auto& dm = Launch();
    dm.PlayerData().AddItem(ItemStack(ItemID::Coin, 1234));
    ASSERT_TRUE(dm.Save());
  }
  // The first game has to be gone before the bad text is stored, or it could save its own record
  // over it.
  engine.reset();
  Store(GetParam().text);
  OpenStore();
  engine::LogCapture log;
  auto& p = Launch().PlayerData();
  EXPECT_EQ(p.GetItemStackByID(ItemID::Coin).Amount, 1834) << GetParam().what;
  EXPECT_TRUE(log.Contains("could not be read")) << log.Text();
  EXPECT_EQ(store->GetString(game::DataManager::kUnreadableKey), GetParam().text);
}
// The array and the string are valid JSON, yet they count as unreadable because the top level is
// not an object.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableText,
    ::testing::Values(CorruptCase{"truncated", R"({"IndexBall":100,"LstItem":[{"ItemID":1,)"},
                      CorruptCase{"not json", "\x01\x02garbage"}, CorruptCase{"an array", "[1,2,3]"},
                      CorruptCase{"a string", "\"PlayerData\""}));

TEST_F(PersistenceTest, WithoutAGoodRecordAnUnreadableTextGivesTheDefaults) {
  Store("{{{{");
  auto& p = Launch().PlayerData();
  EXPECT_EQ(p.GetItemStackByID(ItemID::Coin).Amount, 600);
  EXPECT_EQ(store->GetString(game::DataManager::kUnreadableKey), "{{{{");
}

// A bad value does not cost its neighbours: Ball_4 keeps its amount of 1 although broken entries
// stand before it, and Theme 0 stays, its level raised from -3 to 0, while Theme 9 is dropped.
// OnMusic given as 0 is a number, not a boolean, so it takes the default true rather than reading
// as false.
TEST_F(PersistenceTest, WrongTypesAndOutOfRangeValuesAreRepairedOneByOne) {
  const std::string text =
      R"({"IndexBall":"blue","LstItem":[{"ItemID":1,"Amount":-5},{"ItemID":2,"Amount":"six"},7,)"
      R"({"ItemID":999,"Amount":3},{"ItemID":301,"Amount":2},{"ItemID":104,"Amount":1}],)"
      R"("LstTheme":[{"Theme":0,"Level":-3},{"Theme":9,"Level":1}],"Time_HeartStr":"yesterday",)"
      R"("DailyRewardSave":{"IndexReward":12},"SettingSave":{"OnMusic":0,"Language":42},)"
      R"("SpineSave":[],"HasRate":true,"Extra":{"ignored":1}})";
  Store(text);
  engine::LogCapture log;
  auto& dm = Launch();
  auto& p = dm.PlayerData();
  EXPECT_EQ(p.IndexBall, ItemID::Ball_0);
  EXPECT_EQ(p.GetItemStackByID(ItemID::Coin).Amount, 0);
  EXPECT_EQ(p.GetItemStackByID(ItemID::Ball_4).Amount, 1);
  for (const auto& s : p.LstItem) {
    EXPECT_NE(s.ItemID, ItemID::Random_Ball);
    EXPECT_TRUE(game::IsKnownItemID(static_cast<int>(s.ItemID)));
  }
  ASSERT_EQ(p.LstTheme.size(), 1u);
  EXPECT_EQ(p.LstTheme[0].Level, 0);
  EXPECT_EQ(p.Time_HeartStr, "1/1/0001 12:00:00 AM");
  EXPECT_EQ(p.DailyRewardSave.IndexReward, 6);
  EXPECT_TRUE(p.SettingSave.OnMusic);
  EXPECT_EQ(p.SettingSave.Language, 0);
  EXPECT_EQ(p.SpineSave.amountWheel, 0);
  EXPECT_TRUE(p.HasRate);
  EXPECT_TRUE(log.Contains("IndexBall: expected a whole number")) << log.Text();
  // The original text is kept aside here too, even though the launch went on with a repaired
  // record.
  EXPECT_EQ(store->GetString(game::DataManager::kUnreadableKey), text);
  // The repaired record reaches the store within about a second.
  Run(1.25);
  std::vector<std::string> problems;
  game::PlayerData reread;
  // Read and Repair both add to problems, so an empty list means that the saved text needs no
  // second repair.
  ASSERT_TRUE(game::RecordJson::Read(Stored(), reread, problems));
  reread.Repair(problems);
  // The message is built only on failure, so front() is not reached with an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// A killed process loses nothing older than a second: a change reaches the disk within
// the check interval plus the gap between saves.
TEST_F(PersistenceTest, AChangeIsSavedWellWithinASecond) {
  auto& dm = Launch();
  Run(1.0);  // a first save of the new record, so the gap below counts from it
  dm.PlayerData().BuyItem(ItemStack(ItemID::Ball_2, 1), ItemStack(ItemID::Coin, 600));
  Run(game::DataManager::kSaveCheck + game::DataManager::kSaveGap, 0.05);
  EXPECT_NE(Stored().find(R"({"ItemID":102,"Amount":1})"), std::string::npos) << Stored();
}

// ...without writing on every frame: coins earned on every frame of four seconds are
// saved at most once per gap.
TEST_F(PersistenceTest, ABurstOfChangesIsNotABurstOfWrites) {
  auto& dm = Launch();
  int saves = 0;
  store->SetWriteHook([&](engine::WriteStage at) { saves += at == engine::WriteStage::Replaced; });
  const double frame = 1.0 / 60.0;
  // 240 frames at 60 a second make 4 seconds and 240 coins, which take the stock from 600 to 840.
  for (int i = 0; i < 240; ++i) {
    dm.PlayerData().AddItem(ItemStack(ItemID::Coin, 1));
    Run(frame, frame);
  }
  EXPECT_GE(saves, 4);
  EXPECT_LE(saves, static_cast<int>(4.0 / game::DataManager::kSaveGap) + 1);
  // The last coins may still be waiting for the gap to pass, so the final amount is checked after
  // a further second.
  Run(1.0, frame);
  EXPECT_NE(Stored().find(R"({"ItemID":1,"Amount":840})"), std::string::npos) << Stored();
}

TEST_F(PersistenceTest, AProcessKilledRightAfterAPurchaseKeepsIt) {
  auto& dm = Launch();
  dm.PlayerData().BuyItem(ItemStack(ItemID::Ball_1, 1), ItemStack(ItemID::Coin, 500));
  Run(1.25);
  // Killed now: no notice and no shutdown, so only what is on disk counts.
  std::vector<std::string> problems;
  game::PlayerData onDisk;
  ASSERT_TRUE(game::RecordJson::Read(Stored(), onDisk, problems));
  EXPECT_EQ(onDisk.GetItemStackByID(ItemID::Ball_1).Amount, 1);
  EXPECT_EQ(onDisk.GetItemStackByID(ItemID::Coin).Amount, 100);
}

// No frame is run between a change and its check, so the delayed save cannot be what wrote the
// amount. Adding 7 coins before each notice, giving 607, 614 and 621, keeps one notice's save from
// passing for the next.
TEST_F(PersistenceTest, EachApplicationNoticeSaves) {
  const std::vector<std::function<void(engine::Engine&)>> notices{
      [](engine::Engine& e) { e.SendApplicationFocus(false); },
      [](engine::Engine& e) { e.SendApplicationPause(true); },
      [](engine::Engine& e) { e.SendApplicationQuit(); }};
  int coins = 600;
  auto& dm = Launch();
  for (std::size_t i = 0; i < notices.size(); ++i) {
    dm.PlayerData().AddItem(ItemStack(ItemID::Coin, 7));
    coins += 7;
    notices[i](*engine);
    EXPECT_NE(Stored().find(R"({"ItemID":1,"Amount":)" + std::to_string(coins) + "}"), std::string::npos)
        << i;
  }
}

}  // namespace
