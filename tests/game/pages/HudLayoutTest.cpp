// The HUD and the pause page at every screen shape (LayoutSupport.h): every drawn widget
// inside the safe part of the game's area, the controls, counters, caption and pause button
// clear of each other for both hands and every control size, also right after a live resize;
// the controls round, in the corners the setting asks for; the pause page's buttons apart.
#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/frame/MaskPage.h"
#include "game/pages/InGame.h"
#include "game/pages/PausePage.h"
#include "game/play/InGameManager.h"
#include "game/ui/ButtonKey.h"
#include "tests/game/pages/LayoutSupport.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

using layouttest::Box;
using layouttest::CanvasBox;
using layouttest::Overlap;

// Starts a level through the home page's button, then applies each entry of kScreens and measures
// the resulting rects in canvas units. CheckHud holds what the settings sweep and the live-resize
// test share: first that drawn widgets lie in the safe box, then that the main parts are clear of
// each other. The pause page test makes its own checks against the whole canvas. After a Resize or
// a change of settings the tests run at least one frame before reading boxes, so that the layout
// has caught up.
class HudLayout : public scenario::Scenario {
 protected:
  // Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in here leaves only this
  // function and the test would otherwise run on without a level.
  void StartLevel() {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(WaitClickable("btn_StartGame"));
    ASSERT_TRUE(Click("btn_StartGame"));
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 900));
  }
  // The result of the cast is dereferenced at once, so this and PausePage need a started level.
  game::InGame& Hud() { return *dynamic_cast<game::InGame*>(game::InGameManager::Existing()->UIInGame()); }
  game::PausePage& PausePage() {
    return *dynamic_cast<game::PausePage*>(game::InGameManager::Existing()->PausePage());
  }
  void Resize(const layouttest::Screen& screen) {
    // The safe area goes in before the size, so that no layout at the new size can use the
    // previous screen's cut-outs.
    engine::Canvas::SetSafeArea(*engine, screen.safe);
    ui->SetScreenSize(screen.w, screen.h);
  }
  static Box BoxOf(const engine::Component& c) { return CanvasBox(*c.GetComponent<engine::RectTransform>()); }
  static Box BoxOf(const engine::GameObject& go) {
    return CanvasBox(*go.GetComponent<engine::RectTransform>());
  }

  /// The HUD's widgets inside the safe area and its parts clear of each other.
  void CheckHud(const layouttest::Screen& screen) {
    game::InGame& hud = Hud();
    auto* canvas = hud.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The canvas's area clipped to the platform's safe rect. On the 1560x720 screen that rect runs
    // from x = 66 to 1520 and ends at y = 696, in pixels, before the conversion to canvas units.
    const Box safe = layouttest::SafeBox(*canvas, screen);
    std::vector<engine::Graphic*> drawn;
    hud.gameObject().GetComponentsInChildren<engine::Graphic>(drawn);
    std::erase_if(drawn, [](engine::Graphic* g) { return !g->isActiveAndEnabled(); });
    // Keeps the loop below from passing merely because it found nothing to check.
    ASSERT_GE(drawn.size(), 10u);
    for (engine::Graphic* g : drawn) {
      const Box b = BoxOf(*g);
      // Inside is called with its default tolerance, so a widget may stand out by half a canvas
      // unit.
      EXPECT_TRUE(layouttest::Inside(b, safe))
          << g->gameObject().name() << " under " << g->transform().parent()->gameObject().name() << " at "
          << layouttest::Describe(b) << ", safe " << layouttest::Describe(safe);
    }
    struct Part {
      const char* name;
      Box box;
    };
    const engine::GameObject* hearts = engine->Find("Heart bar");
    ASSERT_NE(hearts, nullptr);
    // The heart bar with its icon, which hangs off its left end.
    Box heartBox = BoxOf(*hearts);
    // Grows the box to the union with each direct child; deeper descendants are not counted.
    for (const engine::Transform* t : hearts->transform().children()) {
      const Box c = BoxOf(t->gameObject());
      heartBox = {std::min(heartBox.x0, c.x0), std::min(heartBox.y0, c.y0), std::max(heartBox.x1, c.x1),
                  std::max(heartBox.y1, c.y1)};
    }
    const std::vector<Part> parts{{"left", BoxOf(*hud.btn_Left)},
                                  {"right", BoxOf(*hud.btn_Right)},
                                  {"jump", BoxOf(*hud.btn_Jump)},
                                  {"pause", BoxOf(*hud.btn_pause)},
                                  {"caption", BoxOf(*hud.txtLevel)},
                                  {"coins", BoxOf(*hud.posCoin)},
                                  {"hearts", heartBox}};
    // Compares each pair once: seven parts give 21 pairs. Overlap uses strict comparisons, so
    // parts that merely share an edge pass.
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(Overlap(parts[i].box, parts[j].box))
            << parts[i].name << " " << layouttest::Describe(parts[i].box) << " and " << parts[j].name << " "
            << layouttest::Describe(parts[j].box);
  }
};

TEST_F(HudLayout, EveryPartInsideTheSafeAreaAndApartForBothHandsAndEverySize) {
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  game::SettingSave& settings = Data().PlayerData().SettingSave;
  game::InGame& hud = Hud();
  for (const layouttest::Screen& screen : layouttest::kScreens) {
    Resize(screen);
    // Starts again at 0 for each screen, so the first size only has to be wider than nothing and
    // sizes are never compared across screens.
    float lastDiameter = 0;
    for (int size = 0; size < game::kControlSizeCount; ++size) {
      for (bool left : {false, true}) {
        SCOPED_TRACE(screen.Name() + (left ? " left-handed" : " right-handed") + " size " +
                     std::to_string(size));
        // Written straight into the player's settings with no call to the HUD, which takes the
        // values up in the frames run below.
        settings.LeftHanded = left;
        settings.ControlSize = size;
        loop->RunFrames(2);  // the setting is taken in, the canvas laid out
        CheckHud(screen);
        const Box l = BoxOf(*hud.btn_Left), r = BoxOf(*hud.btn_Right), j = BoxOf(*hud.btn_Jump);
        EXPECT_NEAR(l.w(), l.h(), 0.01f) << "round controls sit in square rects";
        EXPECT_NEAR(j.w(), l.w(), 0.01f);
        EXPECT_GT(r.x0, l.x1) << "left before right";
        // Each group must clear the middle with its nearest edge, not just its centre. Left stays
        // left of right for both hands, so that edge belongs to the right button when the moves
        // are on the left, and to the left button when they are on the right.
        const float mid = (hud.GetComponent<engine::Canvas>()->size().x) * 0.5f;
        if (left) {
          EXPECT_LT(j.x1, mid) << "jump on the left";
          EXPECT_GT(l.x0, mid) << "the moves on the right";
        } else {
          EXPECT_GT(j.x0, mid) << "jump on the right";
          EXPECT_LT(r.x1, mid) << "the moves on the left";
        }
        EXPECT_GT(r.x0 - l.x1, 40.0f) << "a clear gap between the move controls";
        // Only the right-handed pass compares widths: the left-handed pass repeats the same size,
        // which need not be larger than itself.
        if (!left) {
          EXPECT_GT(l.w(), lastDiameter) << "each size is larger than the one before";
          lastDiameter = l.w();
        }
      }
    }
  }
}

TEST_F(HudLayout, AResizedWindowReLaysTheHudAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  loop->RunFrames(2);
  // The level is not restarted between screens, so each shape is reached from the one before, such
  // as 21:9 with cut-outs going to a 400x700 portrait window. The new layout has a single frame to
  // appear.
  for (const layouttest::Screen& screen : layouttest::kScreens) {
    SCOPED_TRACE(screen.Name());
    Resize(screen);
    loop->RunFrames(1);
    CheckHud(screen);
  }
}

TEST_F(HudLayout, ThePausePageFitsEveryScreenAndItsButtonsStayApart) {
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  ASSERT_TRUE(WaitClickable("btn_pause"));
  ASSERT_TRUE(Click("btn_pause"));
  game::PausePage& page = PausePage();
  for (const layouttest::Screen& screen : layouttest::kScreens) {
    SCOPED_TRACE(screen.Name());
    Resize(screen);
    loop->RunFrames(1);
    auto* canvas = page.GetComponent<engine::Canvas>();
    // The page is held to the whole canvas rather than its safe part, so cut-outs play no role in
    // this check.
    const Box all{0, 0, canvas->size().x, canvas->size().y};
    std::vector<engine::Graphic*> drawn;
    page.gameObject().GetComponentsInChildren<engine::Graphic>(drawn);
    std::erase_if(drawn, [](engine::Graphic* g) { return !g->isActiveAndEnabled(); });
    // The tolerance here is one canvas unit, twice what the HUD's widgets get.
    for (engine::Graphic* g : drawn)
      EXPECT_TRUE(layouttest::Inside(BoxOf(*g), all, 1.0f))
          << g->gameObject().name() << " at " << layouttest::Describe(BoxOf(*g));
    std::vector<engine::Button*> buttons;
    page.gameObject().GetComponentsInChildren<engine::Button>(buttons);
    std::erase_if(buttons, [](engine::Button* b) { return !b->isActiveAndEnabled(); });
    // A page with too few active buttons would leave the pairwise check below with little to
    // compare.
    ASSERT_GE(buttons.size(), 9u);
    // A switch's row is a button around its switch; rows, size buttons and page buttons are apart.
    for (std::size_t i = 0; i < buttons.size(); ++i)
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const Box a = BoxOf(*buttons[i]), b = BoxOf(*buttons[j]);
        // With a tolerance of 0, one box must lie wholly within the other to count as nested. Two
        // buttons that only partly cover each other are therefore still reported.
        const bool nested = layouttest::Inside(a, b, 0) || layouttest::Inside(b, a, 0);
        if (!nested)
          EXPECT_FALSE(Overlap(a, b))
              << buttons[i]->gameObject().name() << " and " << buttons[j]->gameObject().name();
      }
  }
}

}  // namespace
