// A lost level: three hits end it, the home page shows the lose presentation, retry starts
// the same level again for another heart, and skip (after a video) counts it as won.
#include "game/frame/EventDispatcher.h"
#include "game/frame/RootManager.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::ItemID;
using game::TypeHome;

class LoseRetry : public scenario::Scenario {};

TEST_F(LoseRetry, ThreeHitsLoseAndRetryStartsTheLevelAgain) {
  ASSERT_TRUE(Boot());
  // Taken before the first start, which costs one heart; the retry costs another. With 5 hearts
  // here, 4 remain after the start and 3 after the retry, the `hearts - 2` checked below.
  const int hearts = Amount(ItemID::Heart);
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  const int level = Manager().CurMap->LevelMap();
  ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600));

  for (int i = 0; i < game::GameManager::kLevelHearts; ++i) {
    // Checked before each hit, so it covers 0 up to `kLevelHearts - 1` hits; only after the last
    // one may the state be `Lose`.
    EXPECT_EQ(Manager().HomeType, TypeHome::Home) << "still playing after " << i << " hits";
    // The hit is sent as a game event, not as a direct call on the manager, so the listeners that
    // turn an attack into a lost heart are tested too.
    game::EventDispatcher::Dispatch(*engine,
                                    game::EventStruct::EventInGame(game::StatusInGame::GetAttack, 1));
    loop->RunFrames(30);
  }
  EXPECT_EQ(Manager().HomeType, TypeHome::Lose);
  ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  EXPECT_TRUE(WaitFor([&] { return Active("Lose banner"); }, 600)) << "the lose presentation";
  EXPECT_FALSE(Active("Win banner"));
  EXPECT_FALSE(Active("btn_NextLevel"));
  game::ThemeSave* theme = Data().PlayerData().GetThemeSaveByTheme(game::Theme::GrassField);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->Level, 0) << "a loss gains no progress";

  ASSERT_TRUE(WaitClickable("btn_Retry_Loser"));
  ASSERT_TRUE(Click("btn_Retry_Loser"));
  EXPECT_EQ(Amount(ItemID::Heart), hearts - 2) << "the retry pays its heart";
  ASSERT_TRUE(WaitFor([&] { return Scene() == "InGame"; }, 1200)) << "retry starts the level";
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Manager().CurMap->LevelMap(), level) << "the same level again";
  // The new attempt starts with full level hearts, which are counted apart from the
  // `ItemID::Heart` items that pay for a start.
  EXPECT_EQ(Manager().CurHeart, game::GameManager::kLevelHearts);
}

TEST_F(LoseRetry, SkippingFromTheLoseScreenRecordsTheLostLevelAsWon) {
  ASSERT_TRUE(Boot());
  const int hearts = Amount(ItemID::Heart);
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600));
  // Takes all the level's hearts in one call, since this test is about what follows the loss and
  // not about single hits.
  Manager().SubTrachtHeart(game::GameManager::kLevelHearts);
  ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  ASSERT_TRUE(WaitFor([&] { return Active("Lose banner"); }, 600));
  EXPECT_EQ(Manager().CurMap.Get(), nullptr) << "the lost level's map went with its scene";

  // Has to be set before the skip button is clicked, because the click is what asks for the video.
  game::RootManager::Instance()->isTestADS = true;  // the video counts as watched
  ASSERT_TRUE(WaitClickable("btn_Skip"));
  ASSERT_TRUE(Click("btn_Skip"));
  game::ThemeSave* theme = Data().PlayerData().GetThemeSaveByTheme(game::Theme::GrassField);
  ASSERT_NE(theme, nullptr);
  // Read straight after the click with no frames run between, so the skip must record the win at
  // once, before the next level loads.
  EXPECT_EQ(theme->Level, 1) << "the skipped level counts as won";
  EXPECT_EQ(Manager().CurLevel, 1);
  // No further button is pressed: the skip itself leads into the next level.
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Manager().CurMap->LevelMap(), 1) << "the next level is played";
  EXPECT_EQ(Amount(ItemID::Heart), hearts - 1) << "only the first start paid; a skip is free";

  // The progress reaches the store like any other.
  loop->RunSeconds(1.5);
  // Filled from the store and not from the live player data, so the check below proves that the
  // progress was really written. The time run just before gives the save a chance to happen.
  game::PlayerData saved;
  ASSERT_TRUE(SavedRecord(saved));
  ASSERT_NE(saved.GetThemeSaveByTheme(game::Theme::GrassField), nullptr);
  EXPECT_EQ(saved.GetThemeSaveByTheme(game::Theme::GrassField)->Level, 1);
}

}  // namespace
