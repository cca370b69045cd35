// Debug text through the system's monospace face: it shows, in its colour, where asked.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DebugFont.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"

namespace {

// Draws strings into a headless 320 x 64 target and reads the pixels back to judge place, width
// and colour. SetUp builds the graphics and then the font on top of them; DrawOnBlack clears,
// queues, flushes and ends the font's frame, and Scan must follow it, since it looks at whatever
// the last draw left in the target.
class DebugFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    gfx = engine::Graphics::Create({.width = 320, .height = 64, .headless = true}, &err);
    ASSERT_TRUE(gfx) << err;
    font = std::make_unique<engine::DebugFont>(*gfx);
    ASSERT_TRUE(font->available()) << "fonts-dejavu-core provides the monospace face";
  }
  // Draws `text` at (x, 8) in yellow over black; returns the drawn width.
  float DrawOnBlack(const std::string& text, float x) {
    SDL_SetRenderDrawColor(engine::ToSdl(gfx->renderer()), 0, 0, 0, 255);
    SDL_RenderClear(engine::ToSdl(gfx->renderer()));
    engine::DrawList list;
    const float w = font->Draw(list, {}, text, {x, 8}, 20, engine::Color{1, 1, 0, 1});
    // Flushed before EndFrame, because ending a frame is when the font may free string textures
    // that the queued quads still need.
    list.Flush(gfx->renderer());
    font->EndFrame();
    return w;
  }
  // Columns holding a yellow-ish pixel, and whether any pixel is blue or another hue.
  void Scan(int& first, int& last, bool& offColour) {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx->ReadPixels(px, w, h));
    // An empty range to begin with: if no pixel is yellow, last stays -1, below first, and the
    // callers' ASSERT_GE reports it.
    first = w, last = -1;
    offColour = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = engine::PixelAt(px, w, x, y);
        const int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xff),
                  b = static_cast<int>((p >> 8) & 0xff);
        if (r > 128 && g > 128) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
        // White text would fail on its blue of 255. A half-covered edge of yellow, about (128,
        // 128, 0), passes because red and green fade together.
        if (b > 40 || std::abs(r - g) > 40) offColour = true;
      }
  }
  // Declared before the font: members are destroyed in reverse order, so the font goes while its
  // graphics still exist.
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::DebugFont> font;
};

TEST_F(DebugFontTest, TextShowsInItsColourWhereAsked) {
  const float w = DrawOnBlack("frame 16.7 ms", 40);
  EXPECT_GT(w, 60.0f);
  EXPECT_FLOAT_EQ(w, font->Measure("frame 16.7 ms", 20));
  int first = 0, last = 0;
  bool offColour = true;
  Scan(first, last, offColour);
  ASSERT_GE(last, first) << "no text drawn";
  EXPECT_GE(first, 40);
  EXPECT_LE(last, 40 + static_cast<int>(w) + 1);
  EXPECT_GT(last - first, static_cast<int>(w) / 2);
  EXPECT_FALSE(offColour) << "the glyphs take the vertex colour";
}

TEST_F(DebugFontTest, EveryCharacterIsAsWideAsAnother) {
  const float narrow = font->Measure("iiii", 20), wide = font->Measure("WWWW", 20);
  EXPECT_GT(narrow, 0.0f);
  EXPECT_NEAR(narrow, wide, 1.5f) << "one advance per character (the last glyph may overhang a pixel)";
  EXPECT_GT(font->Measure("iiii", 40), narrow * 1.5f) << "taller lines draw larger glyphs";
  EXPECT_EQ(font->Measure("", 20), 0.0f);
}

TEST_F(DebugFontTest, AStringShownAgainAfterAFrameWithoutItIsDrawnAgain) {
  // The texture of a string not drawn for a frame is freed; drawing it later makes a new one.
  DrawOnBlack("calls 12", 10);
  engine::DrawList idle;
  idle.Flush(gfx->renderer());
  font->EndFrame();
  font->EndFrame();
  // DrawOnBlack clears the target, so the earlier text at x = 10 cannot be what Scan finds; a
  // first column of 100 or more must come from this draw.
  DrawOnBlack("calls 12", 100);
  int first = 0, last = 0;
  bool offColour = true;
  Scan(first, last, offColour);
  ASSERT_GE(last, first);
  EXPECT_GE(first, 100);
}

}  // namespace
