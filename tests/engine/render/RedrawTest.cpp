// Frames draw only what changed: an unchanged frame is neither drawn nor presented, a small
// change draws only round itself, and what the screen shows afterwards is exactly what a
// whole redraw shows, on the off-screen surface and (under a display) through the window's
// kept frame. Asked-for frames (screenshots) are always shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fs = std::filesystem;

namespace {

// A screen layer: one quad in screen pixels that the test may move.
class Badge final : public engine::ScreenLayer {
 public:
  engine::Vec2 at{20, 20};
  void DrawScreen(engine::DrawList& list, engine::SpriteCache*, int, int) override {
    const engine::Color c{1, 1, 0, 0.8f};
    list.Begin({0, 0}, nullptr);
    list.Quad(engine::MakeVertex(at, c), engine::MakeVertex(at + engine::Vec2{16, 0}, c),
              engine::MakeVertex(at + engine::Vec2{16, 12}, c),
              engine::MakeVertex(at + engine::Vec2{0, 12}, c));
  }
};

struct Screen {
  int w, h;
  bool window;
};

class Redraw : public testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    const Screen s = GetParam();
    if (s.window && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display for a window";
#if defined(__SANITIZE_ADDRESS__)
    // The window's GL driver leaves a few allocations behind in a module it unloads, which
    // the leak checker can neither name nor be told to ignore; the surface cases still run.
    if (s.window) GTEST_SKIP() << "a window's GL driver under the leak checker";
#endif
    dir = fs::temp_directory_path() / ("bq_redraw_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "ring.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><circle cx=\"32\" cy=\"32\" "
           "r=\"28\" fill=\"#FF8800\" stroke=\"#202060\" stroke-width=\"6\"/></svg>";
    // Opaque to its edges, so a pixel left out of a redraw shows.
    std::ofstream(dir / "art" / "box.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
                                              "height=\"64\"><rect width=\"64\" height=\"64\" "
                                              "fill=\"#20C040\"/></svg>";
    oldRoot = engine::DataRoot();
    engine::SetDataRoot(dir);
    std::string err;
    gfx = engine::Graphics::Create({.width = s.w, .height = s.h, .headless = !s.window}, &err);
    if (!gfx) GTEST_SKIP() << "no device: " << err;
    system = std::make_unique<engine::RenderSystem>(e, *gfx);
    system->SetPresent(false);  // a presented back buffer cannot be read back
    system->AddScreenLayer(&badge);
    cam = &e.CreateObject("Cam").AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = {0.2f, 0.3f, 0.9f, 1};

    auto& ground = e.CreateObject("Ground").AddComponent<engine::PolygonRenderer>();
    ground.points = {{-6, -4}, {6, -4}, {6, -1}, {0, -2}, {-6, -1}};
    ground.fill = engine::PolygonFill::Texture;
    ground.texture = {"art/ring.svg"};
    ground.tileSize = 1.5f;
    auto& still = e.CreateObject("Still").AddComponent<engine::SpriteRenderer>();
    still.sprite = {"art/ring.svg"};
    still.transform().SetPosition({-3, 1, 0});
    still.transform().SetLocalEulerAngles({0, 0, 30});
    mover = &e.CreateObject("Mover").AddComponent<engine::SpriteRenderer>();
    mover->sprite = {"art/box.svg"};
    mover->orderInLayer = 2;
    mover->transform().SetPosition({0, 0, 0});
  }
  void TearDown() override {
    system.reset();
    gfx.reset();
    if (!oldRoot.empty()) engine::SetDataRoot(oldRoot);
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  void Frames(int n) { engine::HeadlessLoop(e).RunFrames(static_cast<std::uint64_t>(n)); }
  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gfx->ReadPixels(px, w, h));
    return px;
  }
  // What a whole redraw of the same frame shows.
  std::vector<std::uint32_t> WholeRedraw() {
    system->DrawFrame();
    return Pixels();
  }
  static int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
  }

  fs::path dir, oldRoot;
  engine::Engine e;
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> system;
  engine::Camera* cam = nullptr;
  engine::SpriteRenderer* mover = nullptr;
  Badge badge;
};

TEST_P(Redraw, UnchangedFramesAreNotDrawnAndChangesDrawOnlyTheirPlace) {
  const Screen s = GetParam();
  Frames(3);  // art rasterised, the look settles
  const engine::FrameStats& st = system->lastFrame();
  const std::uint64_t shown = st.framesShown, skipped = st.framesSkipped;
  Frames(5);
  EXPECT_EQ(st.framesShown, shown);
  EXPECT_EQ(st.framesSkipped, skipped + 5);
  EXPECT_FALSE(st.shown);

  // The moving sprite: a small part of the screen, drawn over several frames in a row (the
  // window's kept frame is made on the first and drawn into on the next).
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    mover->transform().SetPosition({0.3f * static_cast<float>(step), 0.1f * static_cast<float>(step), 0});
    Frames(1);
    EXPECT_TRUE(st.shown);
    if (step > 1) {
      EXPECT_LT(st.drawnRect.Area(), s.w * s.h / 3) << st.drawnRect.w << " x " << st.drawnRect.h;
      const engine::Vec3 p = mover->transform().position();
      const engine::Vec2 c = cam->WorldToScreen(engine::Vec2{p.x, p.y});
      EXPECT_GE(c.x, static_cast<float>(st.drawnRect.x));
      EXPECT_LE(c.x, static_cast<float>(st.drawnRect.x + st.drawnRect.w));
    }
  }
  const std::vector<std::uint32_t> kept = Pixels();
  EXPECT_EQ(Differing(kept, WholeRedraw()), 0);

  // A screen layer's change, far from the sprite.
  badge.at = {static_cast<float>(s.w) - 30, static_cast<float>(s.h) - 20};
  Frames(1);  // from corner to corner: most of the screen
  for (int step = 0; step < 2; ++step) {
    badge.at.x -= 3;  // the window keeps its frame again on the first, draws into it on the second
    Frames(1);
  }
  EXPECT_TRUE(st.shown);
  EXPECT_LT(st.drawnRect.Area(), s.w * s.h / 3);
  const std::vector<std::uint32_t> keptAfterBadge = Pixels();
  EXPECT_EQ(Differing(keptAfterBadge, WholeRedraw()), 0);
}

TEST_P(Redraw, AScreenshotOfAnUnchangedFrameIsStillTaken) {
  Frames(4);
  const std::uint64_t shown = system->lastFrame().framesShown;
  const fs::path file = dir / "shot.png";
  bool ok = false;
  system->RequestScreenshot(file, [&](bool good, const std::string&) { ok = good; });
  Frames(1);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(system->lastFrame().framesShown, shown + 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, Redraw,
                         testing::Values(Screen{320, 180, false}, Screen{200, 200, false},
                                         Screen{320, 180, true}, Screen{200, 200, true}),
                         [](const testing::TestParamInfo<Screen>& i) {
                           return std::string(i.param.window ? "Window" : "Surface") +
                                  std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

}  // namespace
