// A tiny scene drawn by the software back end shows its sprite, line and particles at the
// expected pixels, and a missing piece of art becomes a visible placeholder, logged once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fs = std::filesystem;

namespace {

// Renders small scenes into a 320 by 180 off-screen surface and judges them by sampling pixels.
// SetUp points the data root at a temporary folder holding a red square, then builds the graphics
// device, the render system and a camera with a blue background. A test adds its objects, calls
// Draw to run a frame and fetch the pixels, and maps world points through the camera to look them
// up.
struct Rgb {
  int r, g, b;
};

// Takes red from the top byte, then green and blue, and drops alpha; a fractional position is cut
// down to its pixel, so (106.9, 90.2) reads (106, 90).
Rgb At(const std::vector<std::uint32_t>& px, int w, engine::Vec2 p) {
  const std::uint32_t v = engine::PixelAt(px, w, static_cast<int>(p.x), static_cast<int>(p.y));
  return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255)};
}

// Each channel may be off by tol on its own: with 24, green 231 still passes for 255 and 230 does
// not.
bool Near(Rgb a, Rgb b, int tol = 24) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

class TinyScene : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_render_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "red.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                                              "height=\"64\"><rect width=\"64\" height=\"64\" "
                                              "fill=\"#FF0000\"/></svg>";
    oldRoot = engine::DataRoot();
    // Has to come before the first draw, since sprite paths such as art/red.svg are relative to
    // this root.
    engine::SetDataRoot(dir);
    std::string err;
    gfx = engine::Graphics::Create({.width = 320, .height = 180, .headless = true}, &err);
    ASSERT_TRUE(gfx) << err;
    system = std::make_unique<engine::RenderSystem>(e, *gfx);
    system->SetPresent(false);
    cam = &e.CreateObject("Cam").AddComponent<engine::Camera>();
    cam->orthographicSize = 5;  // 18 px per unit on a 180 px screen
    cam->backgroundColor = {0, 0, 1, 1};
  }
  void TearDown() override {
    // The render system was built on *gfx, so it goes before the device.
    system.reset();
    gfx.reset();
    engine::SetDataRoot(oldRoot);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The loop runs the engine for one frame, then DrawFrame redraws it whole so px holds the
  // complete picture. A failed read ends only Draw, not the calling test, which would go on with
  // whatever px then holds.
  void Draw() {
    engine::HeadlessLoop(e).RunFrames(1);
    system->DrawFrame();
    ASSERT_TRUE(gfx->ReadPixels(px, w, h));
  }
  fs::path dir, oldRoot;
  engine::Engine e;
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> system;
  engine::Camera* cam = nullptr;
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
};

TEST_F(TinyScene, SpriteLineAndParticlesShowTheirColours) {
  auto& sprite = e.CreateObject("Sprite").AddComponent<engine::SpriteRenderer>();
  sprite.sprite = {"art/red.svg"};
  sprite.transform().SetPosition({-3, 0, 0});
  sprite.transform().SetLocalScale({2, 2, 1});

  auto& line = e.CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetPositions({{1, -4}, {1, 4}});
  line.SetWidth(0.5f);
  line.SetColor({0, 1, 0, 1});

  auto& fx = e.CreateObject("Fx").AddComponent<engine::ParticleEmitter>();
  fx.transform().SetPosition({4, 2, 0});
  // No steady stream, one burst of 20 and a lifetime of 10: after a single frame the count must be
  // exactly 20.
  fx.rate = 0;
  fx.burst = 20;
  fx.speedMin = fx.speedMax = 0;  // stay on the spot
  fx.gravity = {0, 0};
  fx.lifetimeMin = fx.lifetimeMax = 10;
  fx.startSize = fx.endSize = 1.0f;
  fx.startColor = fx.endColor = {1, 1, 0, 1};
  fx.Play();
  Draw();

  EXPECT_TRUE(Near(At(px, w, cam->WorldToScreen(engine::Vec2{-3, 0})), {255, 0, 0}));  // sprite centre
  // The sprite spans x -4 to -2 and y -1 to 1, so this point lies 0.1 units inside its corner; at
  // scale 1 it would show background.
  EXPECT_TRUE(Near(At(px, w, cam->WorldToScreen(engine::Vec2{-3.0f + 0.9f, 0.9f})),
                   {255, 0, 0}));                                                       // scaled to 2x2 units
  EXPECT_TRUE(Near(At(px, w, cam->WorldToScreen(engine::Vec2{1, 0})), {0, 255, 0}));    // line
  EXPECT_TRUE(Near(At(px, w, cam->WorldToScreen(engine::Vec2{4, 2})), {255, 255, 0}));  // particles
  EXPECT_TRUE(Near(At(px, w, cam->WorldToScreen(engine::Vec2{-1, 3})), {0, 0, 255}));   // background
  EXPECT_EQ(fx.aliveCount(), 20);
}

TEST_F(TinyScene, SortingOrderDecidesWhatIsOnTop) {
  std::ofstream(dir / "art" / "white.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                                              "height=\"64\"><rect width=\"64\" height=\"64\" "
                                              "fill=\"#FFFFFF\"/></svg>";
  auto& top = e.CreateObject("Top").AddComponent<engine::SpriteRenderer>();
  top.sprite = {"art/white.svg"};
  top.color = {0, 1, 0, 1};  // tinted green
  top.orderInLayer = 5;
  auto& under = e.CreateObject("Under").AddComponent<engine::SpriteRenderer>();
  under.sprite = {"art/red.svg"};
  Draw();
  EXPECT_TRUE(Near(At(px, w, cam->WorldToScreen(engine::Vec2{0, 0})), {0, 255, 0}));
  // The layer outranks the order: Under now covers Top although Top keeps order 5.
  under.sortingLayer = "Foreground";
  Draw();
  EXPECT_TRUE(Near(At(px, w, cam->WorldToScreen(engine::Vec2{0, 0})), {255, 0, 0}));
}

TEST_F(TinyScene, MissingArtDrawsAPlaceholderAndLogsOnce) {
  engine::LogCapture log;
  auto& sprite = e.CreateObject("Missing").AddComponent<engine::SpriteRenderer>();
  sprite.sprite = {"art/nothing_here.svg"};
  sprite.transform().SetLocalScale({4, 4, 1});
  Draw();
  // A second frame gives the same missing file a chance to be logged again.
  Draw();
  // The checker mixes magenta and black where the sprite is.
  bool magenta = false, black = false;
  const engine::Vec2 c = cam->WorldToScreen(engine::Vec2{0, 0});
  for (int dy = -30; dy <= 30; dy += 3)
    for (int dx = -30; dx <= 30; dx += 3) {
      const Rgb p = At(px, w, c + engine::Vec2{static_cast<float>(dx), static_cast<float>(dy)});
      magenta |= Near(p, {255, 0, 255});
      black |= Near(p, {0, 0, 0});
    }
  EXPECT_TRUE(magenta);
  EXPECT_TRUE(black);
  const std::string& text = log.Text();
  const auto first = text.find("cannot show art \"art/nothing_here.svg\"");
  ASSERT_NE(first, std::string::npos);
  // Searches without the file name, so a second complaint about any art fails the test.
  EXPECT_EQ(text.find("cannot show art", first + 1), std::string::npos);
}

// Ground outlines of a shipped level (tile units, y up), drawn with a tiled texture at a few
// zooms and offsets: no pixel well inside the outline may show the background.
TEST_F(TinyScene, TiledGroundFillHasNoHoles) {
  const std::vector<engine::Vec2> grounds[] = {
      {{0, 3}, {6, 3}, {11, 6}, {15, 6}, {15, 0}, {11, 0}, {6, 0}, {0, 0}},
      {{0, 6},
       {6, 6},
       {13, 3},
       {23, 3},
       {23.25f, 4.2f},
       {29.25f, 6.2f},
       {35.25f, 6.2f},
       {35.25f, 0},
       {29.25f, 0},
       {23.25f, 0},
       {23, 0},
       {13, 0},
       {6, 0},
       {0, 0}},
  };
  auto& ground = e.CreateObject("Ground").AddComponent<engine::PolygonRenderer>();
  ground.fill = engine::PolygonFill::Texture;
  ground.texture = {"art/red.svg"};
  ground.color = {1, 1, 1, 1};
  ground.tileSize = 1.0f;
  // Even-odd test: a ray to the right flips in at each edge it crosses, with j trailing i so the
  // last point joins the first. For the first outline, (12, 1) crosses only the side at x = 15 and
  // is inside; (20, 1) crosses none.
  const auto inside = [](const std::vector<engine::Vec2>& poly, engine::Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const engine::Vec2 a = poly[i], b = poly[j];
      // Edges with both ends on the same side of p.y are skipped first, horizontal ones among
      // them, so the division never meets a zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  for (const auto& outline : grounds) {
    ground.points = outline;
    ground.MarkDirty();
    for (const float size : {2.5f, 4.0f, 5.0f}) {
      // The middle entry is the outline's lower right corner, x = 15 or 35.25, so the camera stops
      // before the ground's end; the first outline gets 2, 5.7, 9.4 and 13.1.
      for (float camX = 2.0f; camX < outline[outline.size() / 2].x; camX += 3.7f) {
        cam->orthographicSize = size;
        cam->transform().SetPosition({camX, 2.5f, -10});
        Draw();
        int holes = 0;
        for (int y = 0; y < h; y += 2)
          for (int x = 0; x < w; x += 2) {
            const engine::Vec2 p = cam->ScreenToWorld({x + 0.5f, y + 0.5f});
            const float m = 0.15f;  // stay clear of the outline's own anti-aliasing
            // At size 2.5 a unit is 36 px, which makes m 5.4 px; at size 5 it is 2.7 px.
            if (!inside(outline, p) || !inside(outline, p + engine::Vec2{m, 0}) ||
                !inside(outline, p - engine::Vec2{m, 0}) || !inside(outline, p + engine::Vec2{0, m}) ||
                !inside(outline, p - engine::Vec2{0, m}))
              continue;
            if (Near(At(px, w, {static_cast<float>(x), static_cast<float>(y)}), {0, 0, 255})) ++holes;
          }
        // SDL's software rasteriser may leave a stray pixel where tile cells meet (a T-junction);
        // a dropped triangle shows as dozens of samples.
        EXPECT_LE(holes, 2) << "zoom " << size << ", camera x " << camX;
      }
    }
  }
}

TEST_F(TinyScene, ScreenshotWritesAPngOfTheFrame) {
  const fs::path file = dir / "shot.png";
  bool ok = false;
  // ok is read straight after Draw, so the callback has to have run by then.
  system->RequestScreenshot(file, [&](bool done, const std::string&) { ok = done; });
  Draw();
  EXPECT_TRUE(ok);
  EXPECT_GT(fs::file_size(file), 100u);
}

}  // namespace
