// The nominal size of an SVG, read from its root element before anything is rasterised.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteCache.h"

namespace {

// Feeds small SVG texts to ParseSvgSize and checks both its verdict and the size it writes. The
// table covers where the size comes from: width and height on the root element, with viewBox
// filling in where they are missing or zero, and nothing taken from child elements.
TEST(SvgSize, TheRootElementGivesTheSize) {
  struct Case {
    const char* name;
    std::string svg;
    bool ok;
    float w, h;
  };
  const Case cases[] = {
      {"WidthHeight", R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="48"><rect/></svg>)",
       true, 512, 48},
      {"Units", R"(<svg width='64px' height="32.5px" viewBox="0 0 8 8"/>)", true, 64, 32.5f},
      {"ViewBoxWhenNoSize", R"(<svg viewBox="0 0 120 80"><g/></svg>)", true, 120, 80},
      {"ViewBoxWithCommas", R"(<svg viewBox="0,0,30,40"></svg>)", true, 30, 40},
      {"ZeroSizeFallsBackToViewBox", R"(<svg width="0" height="0" viewBox="0 0 10 20"/>)", true, 10, 20},
      {"PrologAndComment",
       "<?xml version=\"1.0\"?>\n<!-- art -->\n<svg height=\"16\" width=\"24\">\n<rect width=\"99\"/></svg>",
       true, 24, 16},
      {"ChildSizesDoNotCount", R"(<svg viewBox="0 0 5 6"><rect width="100" height="100"/></svg>)", true, 5,
       6},
      {"StrokeWidthIsNotWidth", R"(<svg stroke-width="3" height="7" viewBox="0 0 9 7"/>)", true, 9, 7},
      {"BrokenLaterStillHasItsSize", R"(<svg width="10" height="11"><g><rect></svg>)", true, 10, 11},
      {"NoSizeAtAll", R"(<svg><rect/></svg>)", false, 0, 0},
      {"NotSvg", "<html width=\"5\" height=\"5\"/>", false, 0, 0},
      {"Empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a success that leaves size untouched fails.
    engine::Vec2 size{-1, -1};
    EXPECT_EQ(engine::ParseSvgSize(c.svg, size), c.ok) << c.name;
    // After a refusal the size is not looked at, so the zeros in those rows are only fillers.
    if (c.ok) {
      EXPECT_FLOAT_EQ(size.x, c.w) << c.name;
      EXPECT_FLOAT_EQ(size.y, c.h) << c.name;
    }
  }
}

}  // namespace
