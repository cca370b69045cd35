// A notice is readable wherever it shows: drawn over the home page and over a level (the
// pale line once floated straight on the sky, 1.03:1), the pixels around the text are its
// backing panel's, at a contrast of at least 4.5:1 with the text's colour. Saves both as PNG
// (into $BQ_HOME_SHOTS when set, else the temporary folder).
#include <cmath>
#include <vector>

#include "engine/ui/Text.h"
#include "game/frame/MaskPage.h"
#include "game/ui/TextNotify.h"
#include "tests/game/pages/HomeScreenSupport.h"

namespace {

double Luminance(std::uint32_t rgba) {
  auto lin = [](std::uint32_t c8) {
    const double c = static_cast<double>(c8) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin((rgba >> 24) & 0xFF) + 0.7152 * lin((rgba >> 16) & 0xFF) +
         0.0722 * lin((rgba >> 8) & 0xFF);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class NoticeShot : public hometest::HomeScreen {
 protected:
  /// Shows `text` as a notice, draws the frame and checks the pixels beside the text.
  void CheckNotice(const char* text, const char* shot) {
    game::TextNotify* notify = game::TextNotify::Existing();
    ASSERT_NE(notify, nullptr);
    notify->Show(text);
    loop->RunFrames(2);  // laid out and drawn, still near its start
    render->DrawFrame();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx->ReadPixels(px, w, h));
    Save(shot);
    engine::Text& label = *notify->txt_Notify;
    auto* canvas = label.GetComponentInParent<engine::Canvas>();
    engine::Vec2 c[4];
    label.GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
    const engine::Vec2 mid =
        canvas->CanvasToScreenPoint({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
    const float half = label.layout().width * 0.5f;
    ASSERT_GT(half, 20.0f) << "the text was laid out";
    const engine::Color tc = label.color;
    const std::uint32_t text8 = (static_cast<std::uint32_t>(std::lround(tc.r * 255)) << 24) |
                                (static_cast<std::uint32_t>(std::lround(tc.g * 255)) << 16) |
                                (static_cast<std::uint32_t>(std::lround(tc.b * 255)) << 8) | 0xFF;
    const double lt = Luminance(text8);
    // Just outside the glyphs on both sides, and the two ends of the line's middle third.
    for (const engine::Vec2 at :
         {engine::Vec2{mid.x - half - 8, mid.y}, engine::Vec2{mid.x + half + 8, mid.y},
          engine::Vec2{mid.x - half - 8, mid.y - 6}, engine::Vec2{mid.x + half + 8, mid.y + 6}}) {
      const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
      ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h);
      const std::uint32_t back = engine::PixelAt(px, w, x, y);
      EXPECT_GE(Contrast(lt, Luminance(back)), 4.5)
          << "behind \"" << text << "\" at (" << x << "," << y << "): " << std::hex << back;
    }
  }
};

TEST_F(NoticeShot, NoticesSitOnAReadableBackingAtHomeAndInALevel) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_TRUE(AttachRenderer(1280, 720));
  CheckNotice("Coming soon", "notice_home");
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 900));
  loop->RunSeconds(1.5);  // the mask's window has grown past the screen
  CheckNotice("You have no hearts left", "notice_level");
}

}  // namespace
