// A lost level: three hits end it, the home page shows the lose presentation, and retry
// starts the same level again for another heart.
#include "game/frame/EventDispatcher.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::ItemID;
using game::TypeHome;

class LoseRetry : public scenario::Scenario {};

TEST_F(LoseRetry, ThreeHitsLoseAndRetryStartsTheLevelAgain) {
  ASSERT_TRUE(Boot());
  const int hearts = Amount(ItemID::Heart);
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  const int level = Manager().CurMap->LevelMap();
  ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600));

  for (int i = 0; i < game::GameManager::kLevelHearts; ++i) {
    EXPECT_EQ(Manager().HomeType, TypeHome::Home) << "still playing after " << i << " hits";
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
  EXPECT_EQ(Manager().CurHeart, game::GameManager::kLevelHearts);
}

}  // namespace
