// Text in the world: a term translated when drawn, drawn again after a language change with
// its hooks and parameters, placed by its transform and anchor, and sorted with sprites.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Localization.h"
#include "engine/ui/WorldText.h"

namespace fs = std::filesystem;

namespace {

/// The box of the lit pixels, screen pixels (y down).
struct Lit {
  // The edges are inclusive pixel indices, so a box from 10 to 12 is 3 wide, and the defaults give
  // a width and height of 0. White() starts from other values, so its box means something only
  // when count is above 0.
  int left = 0, top = 0, right = -1, bottom = -1, count = 0;
  float cx() const { return (left + right) * 0.5f; }
  float cy() const { return (top + bottom) * 0.5f; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Each test gets its own engine, an offscreen 320 by 180 target, a temporary data folder and one
// text object. Tests change the text object, call Draw() to advance a frame and read the pixels
// back, then measure what White() finds in them.
class WorldTextTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("bq_world_text_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    // The temporary stream closes at the end of this statement, so the picture is fully on disk
    // before anything loads it.
    std::ofstream(dir / "art" / "red.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
           "height=\"64\"><rect width=\"64\" height=\"64\" fill=\"#FF0000\"/></svg>";
    // The data root outlives the fixture, so the old one is kept here for TearDown to put back.
    oldRoot = engine::DataRoot();
    engine::SetDataRoot(dir);
    std::string err;
    gfx = engine::Graphics::Create({.width = 320, .height = 180, .headless = true}, &err);
    ASSERT_TRUE(gfx) << err;
    system = std::make_unique<engine::RenderSystem>(e, *gfx);
    system->SetPresent(false);
    auto& cam = e.CreateObject("Cam").AddComponent<engine::Camera>();
    // The size is half the view's height: 180 px over 2 * 5 units gives the 18 px per unit that
    // the expected positions below rely on.
    cam.orthographicSize = 5;  // 18 px per unit, the origin at pixel (160, 90)
    cam.backgroundColor = {0, 0, 0, 1};
    sign = &e.CreateObject("Sign").AddComponent<engine::WorldText>();
    sign->fontSize = 1.0f;
  }
  void TearDown() override {
    e.Service<engine::Localization>().SetLanguage("ENGLISH");
    e.Service<engine::Localization>().Clear();
    // The render system was built on a reference to the graphics object, so it has to go first.
    system.reset();
    gfx.reset();
    engine::SetDataRoot(oldRoot);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The engine's frame runs before the drawing, so changes made by a test are in the picture. Each
  // call overwrites px, w and h, so a test copies its Lit result before drawing again.
  void Draw() {
    engine::HeadlessLoop(e).RunFrames(1);
    system->DrawFrame();
    ASSERT_TRUE(gfx->ReadPixels(px, w, h));
  }
  /// Where the pixels brighter than `level` on every channel are (white text on black).
  Lit White(int level = 128) const {
    // The box starts inside out, with left and top past the last pixel and right and bottom before
    // the first, so the first lit pixel sets all four edges.
    Lit l{w, h, -1, -1, 0};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t v = engine::PixelAt(px, w, x, y);
        // The top three bytes are tested and the lowest is ignored. Pure red fails on the other
        // two channels, so the red plate never counts as text, and neither do faint glyph edges.
        if (static_cast<int>(v >> 24) < level || static_cast<int>((v >> 16) & 255) < level ||
            static_cast<int>((v >> 8) & 255) < level)
          continue;
        l.left = std::min(l.left, x), l.right = std::max(l.right, x);
        l.top = std::min(l.top, y), l.bottom = std::max(l.bottom, y);
        ++l.count;
      }
    return l;
  }

  fs::path dir, oldRoot;
  engine::Engine e;
  // Members are destroyed in reverse order, so system, gfx and the engine must stay declared with
  // the engine first.
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> system;
  engine::WorldText* sign = nullptr;
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
};

TEST_F(WorldTextTest, ATermIsDrawnAgainAfterALanguageChangeWithHooksAndParameters) {
  engine::Localization& loc = e.Service<engine::Localization>();
  ASSERT_TRUE(loc.LoadText("Term,ENGLISH,GERMAN\nlevel,Level {MAP_LEVEL},Stufe {MAP_LEVEL}\n", "t.csv"));
  loc.SetLanguage("ENGLISH");
  sign->term = "level";
  sign->SetParameter("MAP_LEVEL", "3");
  Draw();
  EXPECT_EQ(sign->shownText(), "Level 3");
  EXPECT_EQ(sign->renderCount(), 1);
  const Lit english = White();
  EXPECT_GT(english.count, 20) << "the text is on screen";
  Draw();
  EXPECT_EQ(sign->renderCount(), 1) << "nothing changed: the raster is kept";

  loc.SetLanguage("GERMAN");
  Draw();
  EXPECT_EQ(sign->shownText(), "Stufe 3");
  EXPECT_EQ(sign->renderCount(), 2);
  EXPECT_NE(White().count, english.count) << "other glyphs on screen";

  // A hook edits the translation; parameters are filled after it.
  sign->onTranslate.Subscribe([](std::string& s) { s = "[" + s + "]"; });
  // The language and a parameter both change before one draw, and the count below rises by just
  // one, from 2 to 3.
  loc.SetLanguage("ENGLISH");
  sign->SetParameter("MAP_LEVEL", "12");
  Draw();
  EXPECT_EQ(sign->shownText(), "[Level 12]");
  EXPECT_EQ(sign->renderCount(), 3);
  EXPECT_GT(White().width(), english.width()) << "the longer text is drawn";

  // Without a term the text itself is shown, parameters filled the same way.
  sign->term.clear();
  sign->ClearParameters();
  sign->text = "x{0} y{0}";
  sign->SetParameter("0", "5");
  // No draw comes before this check: shownText() has to reflect the new fields when it is asked.
  EXPECT_EQ(sign->shownText(), "x5 y5");
}

TEST_F(WorldTextTest, PlacementFollowsTheTransformAndTheAnchor) {
  sign->text = "HELLO";
  Draw();
  const Lit home = White();
  ASSERT_GT(home.count, 20);
  EXPECT_NEAR(home.cx(), 160.0f, 2.5f) << "centred on its origin";
  EXPECT_NEAR(home.cy(), 90.0f, 4.0f);
  EXPECT_NEAR(home.height(), 13, 3) << "capitals about 0.7 em of 18 px";

  sign->transform().SetPosition({3, 2, 0});
  Draw();
  const Lit moved = White();
  // 3 units right is 3 * 18 = 54 px. 2 units up is -36 px, because pixel rows count downwards.
  EXPECT_NEAR(moved.cx() - home.cx(), 54.0f, 1.0f);
  EXPECT_NEAR(moved.cy() - home.cy(), -36.0f, 1.0f);
  const engine::Rect b = sign->Bounds();
  // Bounds are in world units, so their centre is compared with the position itself and not with
  // pixels.
  EXPECT_NEAR(b.x + b.w * 0.5f, 3.0f, 0.01f);
  EXPECT_NEAR(b.y + b.h * 0.5f, 2.0f, 0.01f);

  sign->transform().SetLocalScale({2, 2, 1});
  const int renders = sign->renderCount();
  Draw();
  const Lit big = White();
  EXPECT_EQ(sign->renderCount(), renders + 1) << "rasterised again at the new size";
  EXPECT_NEAR(static_cast<float>(big.width()) / static_cast<float>(moved.width()), 2.0f, 0.15f);

  // The scale goes back to 1 so that the turned text can be compared with `moved`; a quarter turn
  // swaps its width and height.
  sign->transform().SetLocalScale({1, 1, 1});
  sign->transform().SetLocalEulerAngles({0, 0, 90});
  Draw();
  const Lit turned = White();
  EXPECT_NEAR(turned.width(), moved.height(), 3);
  EXPECT_NEAR(turned.height(), moved.width(), 3);

  // Lower-left anchor: the block's bottom-left corner sits on the origin.
  sign->transform().SetLocalEulerAngles({0, 0, 0});
  // At 18 px per unit this puts the origin at column 160 - 72 = 88 and row 90 + 36 = 126. The
  // lowest lit row must then lie between 119 and 125.
  sign->transform().SetPosition({-4, -2, 0});
  sign->alignment = engine::TextAlign::LowerLeft;
  Draw();
  const Lit corner = White();
  EXPECT_NEAR(corner.left, 160 - 72, 3);
  EXPECT_LT(corner.bottom, 90 + 36) << "above the origin's line";
  EXPECT_GT(corner.bottom, 90 + 36 - 8) << "only the font's descent below the capitals";
}

TEST_F(WorldTextTest, SortsWithTheWorldsSprites) {
  auto& plate = e.CreateObject("Plate").AddComponent<engine::SpriteRenderer>();
  plate.sprite = {"art/red.svg"};
  // 8 by 4 units is 144 by 72 px around the screen's centre, enough to cover the whole word when
  // the plate is in front.
  plate.size = {8, 4};
  sign->text = "HELLO";
  sign->orderInLayer = 1;
  Draw();
  const int over = White().count;
  EXPECT_GT(over, 20) << "in front of the plate";
  sign->orderInLayer = -1;
  Draw();
  EXPECT_EQ(White().count, 0) << "behind the plate";
  // The order stays at -1, so the layer alone brings the text back, with exactly as many lit
  // pixels as before.
  sign->sortingLayer = "Foreground";
  Draw();
  EXPECT_EQ(White().count, over) << "a higher layer wins over the order";
}

}  // namespace
