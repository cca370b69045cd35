// Level catalogue lookups and the progress rule of a win.
#include <gtest/gtest.h>

#include "tests/game/GameTestSupport.h"

using game::Theme;

namespace {

// Fills the level catalogues by hand after a launch, then checks how a level is looked up and how
// a win moves a theme's saved progress. WithLevels numbers the added levels from 0, so a level's
// number is also its index. The tests call Win or GetMap on the returned DataManager and read the
// result from the player record or compare addresses.
class LevelsThemeTest : public gametest::GameWorld {
 protected:
  game::DataManager& WithLevels(int grass, int factory) {
    auto& dm = Launch();
    for (int i = 0; i < grass; ++i) dm.lvl_GrassField.lstLevels.push_back({Theme::GrassField, i, {}});
    for (int i = 0; i < factory; ++i) dm.lvl_Factory.lstLevels.push_back({Theme::Factory, i, {}});
    return dm;
  }
};

// Progress rises by one when the level won equals the saved level: a win at 4 with 4 saved gives
// 5. Replaying 2 with 5 saved, or winning 70 with 4 saved, leaves it alone.
struct WinCase {
  int levelBefore;
  int won;
  int levelAfter;
};
class WinCases : public LevelsThemeTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinCases, RaisesProgressOnlyPastTheFrontier) {
  auto& dm = WithLevels(60, 0);
  dm.PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = GetParam().levelBefore;
  dm.Win(Theme::GrassField, GetParam().won);
  EXPECT_EQ(dm.PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level, GetParam().levelAfter);
}
INSTANTIATE_TEST_SUITE_P(Progress, WinCases,
                         ::testing::Values(WinCase{4, 4, 5}, WinCase{5, 2, 5}, WinCase{59, 59, 60},
                                           WinCase{60, 59, 60}, WinCase{5, 5, 6}, WinCase{4, 70, 4}));

// A fresh record holds a save for GrassField alone, so this win has no Factory entry to raise and
// must not create one.
TEST_F(LevelsThemeTest, AWinInALockedThemeChangesNothing) {
  auto& dm = WithLevels(3, 3);
  dm.Win(game::LevelEntry{Theme::Factory, 0, {}});
  EXPECT_EQ(dm.PlayerData().GetThemeSaveByTheme(Theme::Factory), nullptr);
  EXPECT_EQ(dm.GetLvlDataByTheme(Theme::Factory), &dm.lvl_Factory);
}

TEST_F(LevelsThemeTest, GetMapFallsBackToTheFirstOnlyWhenAsked) {
  auto& dm = WithLevels(60, 0);
  ASSERT_NE(dm.GetMap(12, Theme::GrassField, false), nullptr);
  EXPECT_EQ(dm.GetMap(12, Theme::GrassField, false)->levelMap, 12);
  EXPECT_EQ(dm.GetMap(75, Theme::GrassField, true), &dm.lvl_GrassField.lstLevels.front());
  EXPECT_EQ(dm.GetMap(75, Theme::GrassField, false), nullptr);
  EXPECT_EQ(dm.GetMap(0, Theme::Factory, true), nullptr);  // an empty catalogue
  EXPECT_EQ(dm.GetLvlDataByTheme(static_cast<Theme>(7)), nullptr);
}

}  // namespace
