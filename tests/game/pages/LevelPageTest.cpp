// Level selection on the shipped home scene: the list of a theme's levels two to a cell, opened
// scrolled to the current level; clicks on open and locked levels; the theme tabs; the arrows
// and the paged drag of the list.
#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "game/pages/GroupLevel.h"
#include "game/pages/LevelReviewShow.h"
#include "game/pages/LevelShow.h"
#include "game/pages/levelReview.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/ScrollViewSp.h"
#include "game/ui/TextNotify.h"
#include "tests/game/pages/PageScreenSupport.h"

namespace {

using game::ItemID;
using game::LevelPage;
using game::LevelShow;
using game::Theme;
using pagetest::Page;

TEST(LevelPageRules, CellsAndScrollForEveryCount) {
  struct Case {
    int levels, cells;
    float percent;
    int level;
    float scroll;
  };
  const Case cases[] = {
      {30, 15, 1.0f / 14, 5, 2.0f / 14},    // the current level's cell, less one
      {30, 15, 1.0f / 14, 0, 0.0f},         // -1/14 held at the start
      {30, 15, 1.0f / 14, 29, 1.0f},        // the last cell
      {31, 16, 1.0f / 15, 30, 14.0f / 15},  // an odd count: a last cell of one
      {3, 2, 1.0f, 2, 0.0f},
      {2, 1, 0.0f, 1, 0.0f},  // one cell: nothing to scroll (the rule divided by zero)
      {0, 0, 0.0f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levels) + " levels, level " + std::to_string(c.level));
    EXPECT_EQ(LevelPage::CellCount(c.levels), c.cells);
    const float p = LevelPage::PercentOneCell(c.cells);
    EXPECT_FLOAT_EQ(p, c.percent);
    EXPECT_TRUE(std::isfinite(p));
    EXPECT_NEAR(LevelPage::ScrollFor(c.level, p), c.scroll, 1e-6f);
  }
}

class LevelPageScene : public pagetest::PageScreen {
 protected:
  LevelPage& Page() { return *UI().GetPageByType<LevelPage>(); }
  engine::ScrollRect& Scroll() { return *Page().myScroller->gameObject().GetComponent<engine::ScrollRect>(); }
  /// The button showing level `levelMap` (0-based), or null when its cell is not drawn.
  LevelShow* Button(int levelMap) {
    engine::GameObject* cell = Page().myScroller->CellAt(levelMap / 2);
    auto* group = cell ? cell->GetComponent<game::GroupLevel>() : nullptr;
    return group ? group->lstLevelSHow[static_cast<std::size_t>(levelMap % 2)].Get() : nullptr;
  }
  game::LevelReviewShow& Tab(Theme t) {
    for (const auto& tab : Page().levelReview->lstShow)
      if (tab->theme == t) return *tab.Get();
    ADD_FAILURE() << "no tab";
    return *Page().levelReview->lstShow.front().Get();
  }
  /// Opens the page with the progress of `saved` and `current` as the current level.
  void OpenAt(int saved, int current) {
    Data().PlayerData().GetThemeSaveByTheme(Theme::GrassField)->Level = saved;
    Manager().CurLevel = current;
    ASSERT_NE(Open(Page::Level), nullptr);
    loop->RunSeconds(0.6);  // the page pops in and scrolls to the current level
  }
  int Hearts() { return Amount(ItemID::Heart); }
  std::string Notice() { return game::TextNotify::Existing()->txt_Notify->text; }
};

TEST_F(LevelPageScene, ThirtyLevelsOpenOnTheCurrentLevelsCell) {
  ASSERT_TRUE(BootHome(1280, 720));
  UseLevels(30);
  OpenAt(10, 5);
  EXPECT_FALSE(UI().Home()->gameObject().activeSelf()) << "the page covers the home page";
  EXPECT_EQ(Page().myScroller->cellCount(), 15);
  EXPECT_FLOAT_EQ(Page().percentOneCell, 1.0f / 14);
  EXPECT_NEAR(Scroll().horizontalNormalizedPosition(), 2.0f / 14, 1e-3f);
  // Level 6 is current, 1..5 and 7..11 passed, the rest locked.
  struct Look {
    int level;
    int bg;
    int tick;  // -1: none shown
    bool current;
  };
  for (const Look& l :
       {Look{5, 2, -1, true}, Look{4, 2, 1, false}, Look{10, 2, 1, false}, Look{11, 0, 0, false}}) {
    SCOPED_TRACE(l.level);
    LevelShow* b = Button(l.level);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->txtLevel->text, std::to_string(l.level + 1));
    for (int v = 0; v < 3; ++v) EXPECT_EQ(b->bot_BG->CheckActiveByIndex(v), v == l.bg);
    for (int v = 0; v < 2; ++v) EXPECT_EQ(b->top_Tick->CheckActiveByIndex(v), v == l.tick);
    EXPECT_EQ(b->objSelect->activeSelf(), l.current);
    EXPECT_TRUE(b->mid_Status->CheckActiveByIndex(0)) << "no boss in these levels";
    EXPECT_EQ(b->txtLevel->color, LevelShow::kNumberColor);
  }
  // Closing gives the home page back.
  ASSERT_TRUE(Tap(Page().btn_Close));
  EXPECT_TRUE(UI().Home()->gameObject().activeSelf());
  EXPECT_FALSE(Page().gameObject().activeSelf());
}

TEST_F(LevelPageScene, BossLevelsCarryTheMarkAndKeepTheirNumberPlain) {
  ASSERT_TRUE(BootHome(1280, 720));
  UseLevels(8);
  Data().lvl_GrassField.lstLevels[3].boss = true;
  OpenAt(7, 0);
  LevelShow* boss = Button(3);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->mid_Status->CheckActiveByIndex(2));
  EXPECT_FALSE(boss->mid_Status->CheckActiveByIndex(0));
  EXPECT_NE(boss->txtLevel->color, LevelShow::kNumberColor);
  EXPECT_TRUE(Button(2)->mid_Status->CheckActiveByIndex(0));
}

TEST_F(LevelPageScene, ALockedLevelPaysNothingAnOpenOnePaysAHeartAndLoads) {
  ASSERT_TRUE(BootHome(1280, 720));
  UseLevels(12);
  OpenAt(4, 4);
  const int hearts = Hearts();
  ASSERT_TRUE(Tap(Button(7)->btn_Select));
  loop->RunSeconds(0.5);
  EXPECT_EQ(Hearts(), hearts) << "a locked level is free of charge and does nothing";
  EXPECT_EQ(Manager().CurLevel, 4);
  EXPECT_EQ(Scene(), "Home");
  EXPECT_TRUE(Page().gameObject().activeSelf());

  ASSERT_TRUE(Tap(Button(2)->btn_Select));
  EXPECT_EQ(Hearts(), hearts - 1);
  EXPECT_EQ(Manager().CurLevel, 2);
  ASSERT_TRUE(WaitForLevel());
  EXPECT_EQ(Manager().CurLevel, 2);
}

TEST_F(LevelPageScene, WithoutAHeartTheLevelIsRefusedWithTheNotice) {
  ASSERT_TRUE(BootHome(1280, 720));
  UseLevels(6);
  Data().PlayerData().AddItem(game::ItemStack{ItemID::Heart, -Hearts()});
  OpenAt(5, 5);
  ASSERT_TRUE(Tap(Button(1)->btn_Select));
  loop->RunSeconds(0.5);
  EXPECT_EQ(Notice(), "Dont Enough Heart");
  EXPECT_EQ(Scene(), "Home");
  EXPECT_TRUE(Page().gameObject().activeSelf()) << "the page stays open";
}

TEST_F(LevelPageScene, ALockedThemeIsRefusedAndAnOpenedOneListsItsOwnLevels) {
  ASSERT_TRUE(BootHome(1280, 720));
  UseLevels(10);
  UseLevels(8, Theme::Factory);
  OpenAt(3, 3);
  game::LevelReviewShow& grass = Tab(Theme::GrassField);
  game::LevelReviewShow& factory = Tab(Theme::Factory);
  EXPECT_EQ(grass.txtLevel->text, "3/10");
  EXPECT_EQ(factory.txtLevel->text, "0/8");
  EXPECT_TRUE(factory.objLock->activeSelf());
  EXPECT_FALSE(grass.objLock->activeSelf());
  EXPECT_TRUE(grass.bg_Select->activeSelf());

  ASSERT_TRUE(Tap(factory.btn_Select));
  EXPECT_EQ(Notice(), engine->Service<engine::Localization>().Translate("Theme not opened yet"));
  EXPECT_EQ(Manager().CurTheme, Theme::GrassField);
  EXPECT_TRUE(grass.bg_Select->activeSelf()) << "the current theme stays chosen";
  EXPECT_FALSE(factory.bg_Select->activeSelf());
  EXPECT_EQ(Page().levelReview->curShow.Get(), &grass);

  // Opened: the tab lists the Factory's levels and a click starts a Factory level.
  Data().PlayerData().LstTheme.push_back({Theme::Factory, 2});
  OpenAt(3, 3);
  ASSERT_TRUE(Tap(factory.btn_Select));
  EXPECT_EQ(Manager().CurTheme, Theme::Factory);
  EXPECT_TRUE(factory.bg_Select->activeSelf());
  EXPECT_FALSE(grass.bg_Select->activeSelf());
  EXPECT_EQ(Page().lstMap.size(), 8u);
  for (const auto& e : Page().lstMap) EXPECT_EQ(e.theme, Theme::Factory);
  EXPECT_EQ(Page().myScroller->cellCount(), 4);
  EXPECT_EQ(Manager().CurLevel, 2) << "the theme's furthest open level";
  loop->RunSeconds(0.4);
  ASSERT_NE(Button(3), nullptr);
  EXPECT_TRUE(Button(3)->top_Tick->CheckActiveByIndex(0)) << "locked by the Factory's progress (2)";
  const int hearts = Hearts();
  ASSERT_TRUE(Tap(Button(3)->btn_Select));
  EXPECT_EQ(Hearts(), hearts);
  ASSERT_TRUE(Tap(Button(1)->btn_Select));
  EXPECT_EQ(Hearts(), hearts - 1);
  EXPECT_EQ(Manager().CurLevel, 1);
  EXPECT_EQ(Manager().CurTheme, Theme::Factory);
}

TEST_F(LevelPageScene, ArrowsScrollOneCellAndStopAtTheEnds) {
  ASSERT_TRUE(BootHome(1280, 720));
  UseLevels(30);
  OpenAt(29, 0);
  EXPECT_NEAR(Scroll().horizontalNormalizedPosition(), 0.0f, 1e-4f);
  ASSERT_TRUE(Tap(Page().btn_Left));
  loop->RunSeconds(0.3);
  EXPECT_NEAR(Scroll().horizontalNormalizedPosition(), 0.0f, 1e-4f);
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(Tap(Page().btn_Right));
    loop->RunSeconds(0.3);
    EXPECT_NEAR(Scroll().horizontalNormalizedPosition(), i / 14.0f, 1e-3f);
  }
  for (int i = 0; i < 14; ++i) {
    ASSERT_TRUE(Tap(Page().btn_Right));
    loop->RunSeconds(0.3);
  }
  EXPECT_NEAR(Scroll().horizontalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(LevelPageScene, ADragTurnsAPageOnlyBeyondItsRange) {
  // At 1920 x 1080 a canvas unit is a pixel, so the drags below are exact.
  ASSERT_TRUE(BootHome(1920, 1080));
  UseLevels(40);
  OpenAt(39, 0);
  auto* sp = dynamic_cast<game::ScrollViewSp*>(&Scroll());
  ASSERT_NE(sp, nullptr);
  engine::Vec2 at;
  ASSERT_TRUE(ui->TapPoint(sp->gameObject(), at));
  std::int64_t finger = 50;
  auto drag = [&](float dx) {
    ui->PointerDown(++finger, at);
    loop->RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
      ui->PointerMove(finger, {at.x + dx * i / 4, at.y});
      loop->RunFrames(1);
    }
    ui->PointerUp(finger, {at.x + dx, at.y});
    loop->RunSeconds(0.6);  // the snap takes half a second
  };
  const float page = sp->rectChild.w > 0 ? sp->rectChild.w : Page().sizeWithCell;
  // How far the list has scrolled from its start.
  auto x = [&] { return sp->ContentBounds().x - sp->ViewBounds().x; };
  struct Step {
    float dx;
    int page;
  };
  // Right on the first page stays; left beyond the range turns; exactly the range stays.
  for (const Step& s : {Step{300, 0}, Step{-(sp->rangeChange + 30), 1}, Step{-(sp->rangeChange + 30), 2},
                        Step{sp->rangeChange, 2}, Step{-sp->rangeChange, 2}, Step{sp->rangeChange + 30, 1}}) {
    SCOPED_TRACE(s.dx);
    drag(s.dx);
    EXPECT_EQ(sp->curPage, s.page);
    EXPECT_NEAR(x(), -page * s.page, 0.5f);
  }
}

}  // namespace
