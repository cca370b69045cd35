// The Factory opens when GrassField is done: a record one level short of the end wins the last
// GrassField level by its replay, the Factory gains its progress entry at 0 and the win page's
// next level is Factory 0; a record saved with GrassField done but without the entry gains it
// at the launch, and the home page's Play starts Factory 0.
#include <cstdio>

#include "tests/game/play/ScenarioSupport.h"

namespace {

using game::Theme;
using game::TypeHome;

class FactoryUnlock : public scenario::Scenario {
 protected:
  /// The number of GrassField levels, from the catalogue of a fresh launch.
  int GrassFieldLevels() {
    EXPECT_TRUE(Boot());
    const int n = Data().Lvl_GrassField().AmountLevel();
    Close();
    return n;
  }
  /// A stored record whose only progress is GrassField at `level`.
  void StoreProgress(int level) {
    store->SetString("PlayerData", R"({"LstTheme":[{"Theme":0,"Level":)" + std::to_string(level) + "}]}");
    ASSERT_TRUE(store->Save());
  }
};

TEST_F(FactoryUnlock, WinningTheLastGrassFieldLevelOpensTheFactoryAndGoesOnThere) {
  const int n = GrassFieldLevels();
  ASSERT_GE(n, 2);
  StoreProgress(n - 1);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Data().PlayerData().GetThemeSaveByTheme(Theme::Factory), nullptr) << "the Factory is locked";
  EXPECT_EQ(Manager().CurTheme, Theme::GrassField);
  EXPECT_EQ(Manager().CurLevel, n - 1);

  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  ASSERT_EQ(Manager().CurMap->LevelMap(), n - 1);
  char replay[64];
  std::snprintf(replay, sizeof replay, "levels/grassfield/%02d.replay", n - 1);
  PlayReplay(ReadReplay(replay));
  ASSERT_EQ(Manager().HomeType, TypeHome::Win) << replay << " wins the last GrassField level";

  const game::ThemeSave* factory = Data().PlayerData().GetThemeSaveByTheme(Theme::Factory);
  ASSERT_NE(factory, nullptr) << "the win opens the Factory";
  EXPECT_EQ(factory->Level, 0);
  EXPECT_EQ(Data().PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, n);

  // The win page goes on into the Factory.
  ASSERT_TRUE(WaitFor([&] { return Scene() == "Home"; }, 1200));
  ASSERT_TRUE(WaitClickable("btn_NextLevel")) << "the last GrassField level has a next level now";
  ASSERT_TRUE(Click("btn_NextLevel"));
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Manager().CurMap->Theme(), Theme::Factory);
  EXPECT_EQ(Manager().CurMap->LevelMap(), 0);

  loop->RunSeconds(1.5);
  game::PlayerData saved;
  ASSERT_TRUE(SavedRecord(saved));
  ASSERT_NE(saved.GetThemeSaveByTheme(Theme::Factory), nullptr) << "the opened Factory is saved";
}

TEST_F(FactoryUnlock, ARecordWithGrassFieldDoneGainsTheFactoryAndPlayStartsIt) {
  const int n = GrassFieldLevels();
  ASSERT_GE(n, 1);
  StoreProgress(n);
  ASSERT_TRUE(Boot());
  const game::ThemeSave* factory = Data().PlayerData().GetThemeSaveByTheme(Theme::Factory);
  ASSERT_NE(factory, nullptr) << "a record with GrassField done gains the Factory at the launch";
  EXPECT_EQ(factory->Level, 0);
  EXPECT_EQ(Manager().CurTheme, Theme::Factory);

  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Manager().CurMap->Theme(), Theme::Factory);
  EXPECT_EQ(Manager().CurMap->LevelMap(), 0);
}

TEST_F(FactoryUnlock, ARecordShortOfTheEndStaysInGrassField) {
  const int n = GrassFieldLevels();
  ASSERT_GE(n, 2);
  StoreProgress(n - 1);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(Data().PlayerData().GetThemeSaveByTheme(Theme::Factory), nullptr);
  EXPECT_EQ(Manager().CurTheme, Theme::GrassField);
  EXPECT_FALSE(Data().OpenFinishedThemes()) << "nothing opens before the last level is won";
}

}  // namespace
