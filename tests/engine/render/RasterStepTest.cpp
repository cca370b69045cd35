// Art is rasterised close to the size it is drawn: never smaller, at most one step (9 %)
// wider, and a small change of zoom keeps the raster it has.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SpriteCache.h"

namespace {

using engine::SpriteCache;

TEST(RasterStep, NeverSmallerThanDrawnAndAtMostOneStepWider) {
  for (float s = 0.13f; s < 4.0f; s *= 1.013f) {
    const float step = SpriteCache::StepScale(s);
    EXPECT_GE(step, s * 0.9998f) << s;
    EXPECT_LE(step, s * 1.0906f) << s;
  }
}

TEST(RasterStep, FixedPointsAndEnds) {
  struct Case {
    float wanted, step;
  };
  const Case cases[] = {
      {1.0f, 1.0f},      {2.0f, 2.0f}, {0.5f, 0.5f},    {1.0001f, 1.0f},  // exact octaves stay
      {1.667f, 1.6818f},                                                  // 1707 px of a 1024 px art: 1722
      {1.01f, 1.0905f},  {8.0f, 4.0f}, {0.01f, 0.125f}, {0.0f, 0.125f},  {-3.0f, 0.125f}, {NAN, 0.125f},
  };
  for (const Case& c : cases) EXPECT_NEAR(SpriteCache::StepScale(c.wanted), c.step, 1e-3f) << c.wanted;
}

TEST(RasterStep, ASmallZoomKeepsTheRaster) {
  EXPECT_EQ(SpriteCache::StepScale(1.70f), SpriteCache::StepScale(1.72f));
  EXPECT_NE(SpriteCache::StepScale(1.60f), SpriteCache::StepScale(1.75f));
}

}  // namespace
