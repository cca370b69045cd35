// Art not drawn for a while gives its texture back (a closed page's backdrop, a raster of a
// size the screen left) and comes again from the disk cache when drawn again, while art still
// drawn keeps its texture; an atlas entry shows its own pixels up to the edge and nothing of
// its neighbours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/DataPath.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace fs = std::filesystem;

namespace {

void WriteRect(const fs::path& file, int w, int h, const char* fill) {
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                      << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
                      << "\"/></svg>";
}

class ArtRelease : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_art_release_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    WriteRect(dir / "art" / "backdrop.svg", 1200, 600, "#3080F0");  // larger than a page
    WriteRect(dir / "art" / "red.svg", 32, 32, "#FF0000");
    WriteRect(dir / "art" / "green.svg", 32, 32, "#00FF00");
    WriteRect(dir / "art" / "red_panel.svg", 900, 900, "#FF0000");  // nearly a page each
    WriteRect(dir / "art" / "green_panel.svg", 900, 900, "#00FF00");
    oldRoot = engine::DataRoot();
    engine::SetDataRoot(dir);
    std::string err;
    gfx = engine::Graphics::Create({.width = 128, .height = 64, .headless = true}, &err);
    ASSERT_NE(gfx, nullptr) << err;
    cache = std::make_unique<engine::SpriteCache>(gfx->renderer(), dir / "cache");
  }
  void TearDown() override {
    cache.reset();
    gfx.reset();
    engine::SetDataRoot(oldRoot);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir, oldRoot;
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::SpriteCache> cache;
};

TEST_F(ArtRelease, ArtNotDrawnGivesItsTextureBackAndComesAgainFromDisk) {
  const double late = engine::SpriteCache::kReleaseAfter + 0.5;
  cache->BeginFrame(0);
  ASSERT_NE(cache->Get("art/backdrop.svg", 1).texture, nullptr);
  ASSERT_NE(cache->Get("art/red.svg", 1).texture, nullptr);
  EXPECT_EQ(cache->stats().ownTextures, 1);
  EXPECT_EQ(cache->stats().atlasPages, 1);
  EXPECT_EQ(cache->stats().rasterised, 2);
  const std::size_t held = cache->stats().bytes;
  EXPECT_GE(held, std::size_t{1200} * 600 * 4);

  // Only the small art goes on being drawn.
  for (double t = 0.25; t <= late; t += 0.25) {
    cache->BeginFrame(t);
    cache->Get("art/red.svg", 1);
  }
  EXPECT_EQ(cache->stats().ownTextures, 0) << "the backdrop was not drawn for longer than the limit";
  EXPECT_EQ(cache->stats().atlasPages, 1) << "the page of art still drawn stays";
  EXPECT_EQ(cache->stats().released, 1);
  EXPECT_EQ(cache->stats().bytes, held - std::size_t{1200} * 600 * 4);

  // Drawn again: read back from the disk cache, not rasterised.
  const engine::SpriteFrame& again = cache->Get("art/backdrop.svg", 1);
  EXPECT_NE(again.texture, nullptr);
  EXPECT_EQ(again.pixelWidth, 1200);
  EXPECT_EQ(cache->stats().rasterised, 2);
  EXPECT_EQ(cache->stats().diskHits, 1);
  EXPECT_EQ(cache->stats().ownTextures, 1);
}

TEST_F(ArtRelease, APageWithNoArtDrawnIsFreedButTheWhiteCellStays) {
  cache->BeginFrame(0);
  const engine::SpriteFrame white = cache->White();
  const engine::SpriteFrame red = cache->Get("art/red_panel.svg", 1);
  const engine::SpriteFrame green = cache->Get("art/green_panel.svg", 1);
  ASSERT_EQ(red.texture, white.texture) << "the red panel shares the white cell's page";
  ASSERT_NE(green.texture, red.texture) << "the green panel needs a page of its own";
  EXPECT_EQ(cache->stats().atlasPages, 2);
  // The green panel (a screen now closed) is not drawn again; nothing else on the white
  // cell's page is either, but shapes keep that page.
  cache->BeginFrame(engine::SpriteCache::kReleaseAfter + 0.5);
  EXPECT_EQ(cache->stats().atlasPages, 1) << "the page of art nobody drew went";
  EXPECT_EQ(cache->stats().released, 1);
  EXPECT_EQ(cache->White().texture, white.texture) << "shapes keep their white cell";
  EXPECT_EQ(cache->Get("art/red_panel.svg", 1).texture, red.texture) << "art on the kept page stays";
  EXPECT_NE(cache->Get("art/green_panel.svg", 1).texture, nullptr);
  EXPECT_EQ(cache->stats().diskHits, 1) << "the green panel came back from the disk cache";
  EXPECT_EQ(cache->stats().rasterised, 2);
}

TEST_F(ArtRelease, AnAtlasEntryShowsItsOwnPixelsToTheEdge) {
  // Two neighbours on one page, each drawn scaled up so filtering reaches its edge pixels.
  cache->BeginFrame(0);
  const engine::SpriteFrame red = cache->Get("art/red.svg", 1);
  const engine::SpriteFrame green = cache->Get("art/green.svg", 1);
  ASSERT_EQ(red.texture, green.texture) << "both on the same page";
  engine::DrawList list;
  for (int i = 0; i < 2; ++i) {
    engine::Affine2 m;
    m.a = 64, m.d = -64, m.tx = 32 + 64 * i, m.ty = 32;
    engine::DrawSpriteQuad(list, {}, i ? green : red, m, {1, 1}, {0.5f, 0.5f}, engine::Color::White());
  }
  list.Flush(gfx->renderer());
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(gfx->ReadPixels(px, w, h));
  for (int y : {0, 31, 63})
    for (int x : {0, 1, 62, 63}) {
      EXPECT_EQ(engine::PixelAt(px, w, x, y), 0xFF0000FFu) << "red at " << x << "," << y;
      EXPECT_EQ(engine::PixelAt(px, w, 64 + x, y), 0x00FF00FFu) << "green at " << 64 + x << "," << y;
    }
}

}  // namespace
