// Looks at the home page: the home, win and lose presentations at 16:9, the home screen at
// 4:3 and the quit question, drawn by the software back end and saved as PNG (into
// $BQ_HOME_SHOTS when set, else the temporary folder), with a check that each result banner
// really draws over the backdrop.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "tests/game/pages/HomeScreenSupport.h"

namespace {

using game::TypeHome;

class HomeShot : public hometest::HomeScreen {
 protected:
  std::vector<std::uint32_t> Pixels() {
    render->DrawFrame();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gfx->ReadPixels(px, w, h));
    return px;
  }
  /// Share of the pixels inside the named widget's screen rect that differ between two frames.
  double Changed(const char* name, const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    auto* go = engine->Find(name);
    EXPECT_NE(go, nullptr) << name;
    if (go == nullptr || a.size() != b.size()) return 0;
    auto* canvas = go->GetComponentInParent<engine::Canvas>();
    engine::Vec2 c[4];
    go->GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
    const engine::Vec2 p0 = canvas->CanvasToScreenPoint(c[1]), p1 = canvas->CanvasToScreenPoint(c[3]);
    const int w = gfx->pixelWidth();
    int changed = 0, all = 0;
    for (int y = static_cast<int>(p0.y); y < static_cast<int>(p1.y); ++y)
      for (int x = static_cast<int>(p0.x); x < static_cast<int>(p1.x); ++x, ++all)
        if (engine::PixelAt(a, w, x, y) != engine::PixelAt(b, w, x, y)) ++changed;
    return all > 0 ? static_cast<double>(changed) / all : 0;
  }
};

TEST_F(HomeShot, HomeWinAndLose) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_TRUE(AttachRenderer(1280, 720));
  loop->RunFrames(2);
  const auto home = Pixels();
  Save("home");
  // Both banners share one rect; the ribbon fills most of it once its pop has ended.
  Present(TypeHome::Win, 2, 25);
  loop->RunSeconds(1.0);
  const auto win = Pixels();
  Save("home_win");
  EXPECT_GT(Changed("Win banner", home, win), 0.5) << "the win ribbon is drawn";
  Present(TypeHome::Lose, 2, 0);
  loop->RunSeconds(1.5);
  const auto lose = Pixels();
  Save("home_lose");
  EXPECT_GT(Changed("Lose banner", home, lose), 0.5) << "the lose ribbon is drawn";
  EXPECT_GT(Changed("Lose banner", win, lose), 0.2) << "the two ribbons differ";

  ASSERT_TRUE(BootHome(1024, 768));
  ASSERT_TRUE(AttachRenderer(1024, 768));
  loop->RunFrames(2);
  Pixels();
  Save("home_4x3");
}

TEST_F(HomeShot, WindowsOfOtherShapesAreFramedInTheThemeColour) {
  struct Shape {
    int w, h;
    const char* name;
    int bandX, bandY;  // a pixel in a band
  };
  for (const Shape& s : {Shape{400, 700, "home_portrait", 200, 40}, Shape{1280, 360, "home_wide", 40, 180}}) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(BootHome(s.w, s.h));
    ASSERT_TRUE(AttachRenderer(s.w, s.h));
    loop->RunFrames(2);
    const auto px = Pixels();
    Save(s.name);
    const engine::Camera* cam = engine::Camera::main(*engine);
    ASSERT_NE(cam, nullptr);
    const engine::Rgba8 band = engine::ToRgba8(cam->letterboxColor);
    const std::uint32_t want = (static_cast<std::uint32_t>(band.r) << 24) |
                               (static_cast<std::uint32_t>(band.g) << 16) |
                               (static_cast<std::uint32_t>(band.b) << 8) | 0xFFu;
    EXPECT_EQ(engine::PixelAt(px, s.w, s.bandX, s.bandY), want) << "the band shows the theme's colour";
    EXPECT_GT(band.r + band.g + band.b, 60) << "not black";
    // The page itself fills the area between the bands: the sky there, not the band.
    EXPECT_NE(engine::PixelAt(px, s.w, s.w / 2, s.h / 2 - 2), want);
  }
}

TEST_F(HomeShot, TheQuitQuestion) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_TRUE(AttachRenderer(1280, 720));
  loop->RunFrames(2);
  const auto before = Pixels();
  ui->ActionDown("Pause");  // the phone's Back
  loop->RunFrames(1);
  ui->ActionUp("Pause");
  loop->RunFrames(2);
  const auto asked = Pixels();
  Save("home_quit");
  EXPECT_GT(Changed("Panel", before, asked), 0.9) << "the question's panel is drawn";
}

}  // namespace
