// A first start: play from the home page (a heart paid), win level 1 with its recorded play
// on the HUD controls, come home to the win presentation, and find the progress and the
// coins in the saved record.
#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::ItemID;
using game::TypeHome;

class FirstWin : public scenario::Scenario {};

TEST_F(FirstWin, PlayFromHomeWinLevelOneAndTheRecordKeepsIt) {
  ASSERT_TRUE(Boot());
  const int hearts = Amount(ItemID::Heart);
  const int coins = Amount(ItemID::Coin);
  ASSERT_GT(hearts, 0) << "a new player has hearts";
  EXPECT_EQ(Manager().CurLevel, 0);

  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  EXPECT_EQ(Amount(ItemID::Heart), hearts - 1) << "a heart pays for the level";
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Manager().CurMap->LevelMap(), 0);

  const engine::Replay replay = ReadReplay("levels/grassfield/00.replay");
  ASSERT_EQ(replay.outcome, engine::ReplayOutcome::Won);
  PlayReplay(replay);
  ASSERT_EQ(Manager().HomeType, TypeHome::Win) << "the recorded play wins the level in the real game";
  const int earned = Manager().CoinInGame;
  EXPECT_GT(earned, 0) << "the recorded path picks up coins";

  ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  EXPECT_TRUE(WaitClickable("btn_NextLevel")) << "the win presentation offers the next level";
  EXPECT_TRUE(Active("Win banner"));
  EXPECT_FALSE(Active("Lose banner"));
  EXPECT_FALSE(Active("btn_StartGame"));
  EXPECT_EQ(Amount(ItemID::Coin), coins + earned);

  // The record reaches the store within about a second of the change.
  loop->RunSeconds(1.5);
  game::PlayerData saved;
  ASSERT_TRUE(SavedRecord(saved));
  game::ThemeSave* theme = saved.GetThemeSaveByTheme(game::Theme::GrassField);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->Level, 1) << "level 1 won: level 2 is next";
  EXPECT_EQ(saved.GetItemStackByID(ItemID::Coin).Amount, coins + earned);
  EXPECT_EQ(saved.GetItemStackByID(ItemID::Heart).Amount, hearts - 1);
}

}  // namespace
