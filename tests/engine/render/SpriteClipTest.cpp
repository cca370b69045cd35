// A sprite quad cut to a clip rect (what a scroll view's mask does to the parts of a figure):
// at any rotation only the part inside the rect is drawn, and all of that part is.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace {

bool Lit(const std::vector<std::uint32_t>& px, int w, int x, int y) {
  return (engine::PixelAt(px, w, x, y) >> 24) > 128;  // red channel of a white quad on black
}

TEST(SpriteClip, ARotatedQuadIsCutToTheRect) {
  std::string err;
  auto gfx = engine::Graphics::Create({.width = 200, .height = 200, .headless = true}, &err);
  ASSERT_NE(gfx, nullptr) << err;
  // A square of 100 pixels turned 45 degrees about the screen point (100, 100): a diamond
  // reaching 70.7 pixels out along the axes.
  const float k = std::sqrt(0.5f);
  engine::Affine2 m;
  m.a = 100 * k, m.b = 100 * k, m.c = -100 * k, m.d = 100 * k, m.tx = 100, m.ty = 100;
  const engine::Rect clip{60, 60, 60, 60};  // pixels 60..120 both ways
  struct Probe {
    int x, y;
    bool clipped, whole;
  };
  const Probe probes[] = {
      {100, 100, true, true},   // the centre
      {65, 100, true, true},    // inside both, near the clip's left edge
      {115, 115, true, true},   // inside both, near the clip's corner
      {140, 100, false, true},  // in the diamond, right of the clip
      {100, 45, false, true},   // in the diamond, above the clip
      {62, 62, false, false},   // in the clip's corner, outside the diamond
  };
  for (bool withClip : {true, false}) {
    SCOPED_TRACE(withClip ? "clipped" : "whole");
    engine::DrawList list;
    engine::DrawSpriteQuad(list, {}, engine::SpriteFrame{}, m, {1, 1}, {0.5f, 0.5f}, engine::Color::White(),
                           false, false, withClip ? &clip : nullptr);
    list.Flush(gfx->renderer());
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gfx->ReadPixels(px, w, h));
    for (const Probe& p : probes)
      EXPECT_EQ(Lit(px, w, p.x, p.y), withClip ? p.clipped : p.whole) << p.x << "," << p.y;
    if (withClip)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (Lit(px, w, x, y)) {
            EXPECT_TRUE(x >= 59 && x <= 120 && y >= 59 && y <= 120)
                << "lit outside the clip at " << x << "," << y;
            y = h;
            break;
          }
    gfx->Present();
  }
}

TEST(SpriteClip, AQuadOutsideTheRectDrawsNothing) {
  engine::DrawList list;
  engine::Affine2 m;
  m.a = m.d = 50, m.tx = 300, m.ty = 300;
  const engine::Rect clip{0, 0, 100, 100};
  engine::DrawSpriteQuad(list, {}, engine::SpriteFrame{}, m, {1, 1}, {0.5f, 0.5f}, engine::Color::White(),
                         false, false, &clip);
  EXPECT_EQ(list.vertexCount(), 0u);
  engine::DrawSpriteQuad(list, {}, engine::SpriteFrame{}, m, {1, 1}, {0.5f, 0.5f}, engine::Color::White());
  EXPECT_EQ(list.vertexCount(), 4u) << "without a clip the quad is drawn as ever";
}

}  // namespace
