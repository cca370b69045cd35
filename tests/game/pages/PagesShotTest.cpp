// Looks at the pages over the home page: each drawn by the software back end and saved as PNG
// (into $BQ_HOME_SHOTS when set, else the temporary folder), one in Japanese, one in Hindi and one in German,
// with a check that each page really covers the middle of the screen.
#include <vector>

#include "tests/game/pages/PageScreenSupport.h"

namespace {

using pagetest::Page;

class PagesShot : public pagetest::PageScreen {
 protected:
  std::vector<std::uint32_t> Pixels() {
    render->DrawFrame();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gfx->ReadPixels(px, w, h));
    return px;
  }
  /// Share of the pixels of the middle third of the screen that differ between two frames.
  double ChangedMiddle(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    const int w = gfx->pixelWidth(), h = gfx->pixelHeight();
    int changed = 0, all = 0;
    for (int y = h / 3; y < 2 * h / 3; ++y)
      for (int x = w / 3; x < 2 * w / 3; ++x, ++all)
        if (engine::PixelAt(a, w, x, y) != engine::PixelAt(b, w, x, y)) ++changed;
    return all > 0 ? static_cast<double>(changed) / all : 0;
  }
};

TEST_F(PagesShot, EveryPageAndTwoLanguages) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_TRUE(AttachRenderer(1280, 720));
  loop->RunFrames(2);
  const auto home = Pixels();
  for (Page p : pagetest::AllPages()) {
    SCOPED_TRACE(pagetest::PageName(p));
    ASSERT_NE(Open(p), nullptr);
    loop->RunSeconds(1.0);  // the pop has ended
    const auto shown = Pixels();
    Save(std::string("page_") + pagetest::PageName(p));
    EXPECT_GT(ChangedMiddle(home, shown), 0.5) << "the page is drawn over the home page";
    CloseAll();
    loop->RunFrames(2);
  }
  struct Shot {
    Page page;
    const char* language;
  };
  for (const Shot& s :
       {Shot{Page::Skins, "JAPANESE"}, Shot{Page::Settings, "HINDI"}, Shot{Page::Settings, "GERMAN"}}) {
    ASSERT_TRUE(engine->Service<engine::Localization>().SetLanguage(s.language));
    ASSERT_NE(Open(s.page), nullptr);
    loop->RunSeconds(1.0);
    Pixels();
    Save(std::string("page_") + pagetest::PageName(s.page) + "_" + s.language);
    CloseAll();
    loop->RunFrames(2);
  }
}

}  // namespace
