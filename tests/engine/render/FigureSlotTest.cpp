// A world figure's render slot filled with another object's renderer: the object follows
// the slot's bone through a clip, draws between the figure's parts in their order, and draws
// on its own again, where it was left, once the slot is cleared.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace fs = std::filesystem;

namespace {

// A red back plate, a hand bone half a unit right of the arm, and a small green front
// plate over the hand's middle. The arm swings a quarter turn in 1 s.
constexpr const char* kFigure = R"({
  "figure": "tutor", "version": 1, "pixelsPerUnit": 64,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root"},
            {"name": "hand", "parent": "arm", "x": 32}],
  "slots": [{"name": "back", "bone": "root", "attachment": "plate"},
            {"name": "hand", "bone": "hand", "render": true},
            {"name": "front", "bone": "root", "attachment": "dot"}],
  "skins": {"default": {"attachments": {
    "back": {"plate": {"sprite": "red.svg", "size": [128, 128]}},
    "front": {"dot": {"sprite": "green.svg", "size": [16, 16], "x": 32}}}}},
  "clips": {"Swing": {"duration": 1, "loop": false,
            "bones": {"arm": {"rotation": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}}}
})";

void WriteSquare(const fs::path& file, const char* fill) {
  std::ofstream(file)
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect width=\"64\" "
         "height=\"64\" fill=\""
      << fill << "\"/></svg>";
}

class FigureSlot : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_figure_slot_" + std::to_string(::getpid()));
    fs::create_directories(dir / "art");
    fs::create_directories(dir / "anim");
    WriteSquare(dir / "art" / "red.svg", "#FF0000");
    WriteSquare(dir / "art" / "green.svg", "#00FF00");
    WriteSquare(dir / "art" / "blue.svg", "#0000FF");
    std::ofstream(dir / "anim" / "tutor.json") << kFigure;
    oldRoot = engine::DataRoot();
    engine::SetDataRoot(dir);
    engine::FigureData::ClearCache(e);
    host = &e.CreateObject("Tutor").AddComponent<engine::FigureRenderer>();
    host->figure = {"anim/tutor.json"};
    ASSERT_TRUE(host->Initialize());
    hand = &e.CreateObject("Hand").AddComponent<engine::SpriteRenderer>();
    hand->sprite = {"art/blue.svg"};
    hand->size = {0.5f, 0.5f};
    hand->sortingLayer = "Background";  // drawn on its own, it would be behind the figure
  }
  void TearDown() override {
    system.reset();
    gfx.reset();
    engine::FigureData::ClearCache(e);
    engine::SetDataRoot(oldRoot);
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  /// Draws one frame on a 320 x 180 software screen, 18 pixels per unit, origin in the middle.
  void Draw() {
    if (!system) {
      std::string err;
      gfx = engine::Graphics::Create({.width = 320, .height = 180, .headless = true}, &err);
      ASSERT_TRUE(gfx) << err;
      system = std::make_unique<engine::RenderSystem>(e, *gfx);
      system->SetPresent(false);
      auto& cam = e.CreateObject("Cam").AddComponent<engine::Camera>();
      cam.orthographicSize = 5;
      cam.backgroundColor = {0, 0, 0, 1};
    }
    engine::HeadlessLoop(e).RunFrames(1);
    system->DrawFrame();
    ASSERT_TRUE(gfx->ReadPixels(px, w, h));
  }
  /// Which of red, green, blue is strongest at a world point ('-' for none).
  char At(engine::Vec2 world) const {
    const std::uint32_t v =
        engine::PixelAt(px, w, static_cast<int>(160 + world.x * 18), static_cast<int>(90 - world.y * 18));
    const int r = static_cast<int>(v >> 24), g = static_cast<int>((v >> 16) & 255),
              b = static_cast<int>((v >> 8) & 255);
    if (r > 200 && g < 60 && b < 60) return 'r';
    if (g > 200 && r < 60 && b < 60) return 'g';
    if (b > 200 && r < 60 && g < 60) return 'b';
    return '-';
  }

  fs::path dir, oldRoot;
  engine::Engine e;
  engine::FigureRenderer* host = nullptr;
  engine::SpriteRenderer* hand = nullptr;
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> system;
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
};

TEST_F(FigureSlot, AFilledSlotsObjectFollowsTheBoneThroughTheClip) {
  host->transform().SetPosition({2, 1, 0});
  host->transform().SetLocalScale({2, 2, 1});
  ASSERT_TRUE(host->FillSlot("hand", *hand));
  EXPECT_EQ(host->SlotRenderer("hand"), hand);
  EXPECT_EQ(hand->slotHost(), host);
  host->SetAnimation(0, "Swing", false);
  engine::HeadlessLoop loop(e);
  for (double run : {0.0, 0.4, 0.4, 0.4}) {
    loop.RunSeconds(run);
    const float t = std::min(1.0f, host->current(0)->time);
    // The hand bone: half a unit along the arm, doubled by the figure's scale.
    const float deg = 90.0f * t, a = deg * engine::kDegToRad;
    const engine::Vec3 p = hand->transform().position();
    EXPECT_NEAR(p.x, 2 + std::cos(a), 1e-3f) << "at " << t << " s";
    EXPECT_NEAR(p.y, 1 + std::sin(a), 1e-3f) << "at " << t << " s";
    EXPECT_NEAR(hand->transform().rotation(), deg, 0.05f);
    EXPECT_NEAR(hand->transform().lossyScale().x, 2.0f, 1e-4f);
  }
  EXPECT_NEAR(hand->transform().rotation(), 90.0f, 0.05f) << "the clip ran to its end";
  // Re-initialising the figure keeps the slot filled.
  ASSERT_TRUE(host->Initialize());
  loop.RunFrames(1);
  EXPECT_EQ(host->SlotRenderer("hand"), hand);
  EXPECT_NEAR(hand->transform().position().x, 3.0f, 1e-3f) << "the setup pose again";
}

TEST_F(FigureSlot, TheSlotsRendererDrawsInTheFiguresOrderUntilCleared) {
  ASSERT_TRUE(host->FillSlot("hand", *hand));
  Draw();
  EXPECT_EQ(At({0.5f, 0.2f}), 'b') << "the hand over the back plate";
  EXPECT_EQ(At({0.5f, 0.0f}), 'g') << "the front plate over the hand";
  EXPECT_EQ(At({-0.5f, 0.0f}), 'r');

  ASSERT_TRUE(host->ClearSlot("hand"));
  EXPECT_EQ(hand->slotHost(), nullptr);
  EXPECT_EQ(host->SlotRenderer("hand"), nullptr);
  Draw();
  EXPECT_EQ(At({0.5f, 0.2f}), 'r') << "on its own layer, behind the figure";
  EXPECT_NEAR(hand->transform().position().x, 0.5f, 1e-3f) << "left where the bone had it";
  hand->sortingLayer = "Foreground";
  Draw();
  EXPECT_EQ(At({0.5f, 0.0f}), 'b') << "and now it draws over everything, as its own layer says";
}

TEST_F(FigureSlot, FillsThatCannotWorkAreRefused) {
  auto& other = e.CreateObject("Other").AddComponent<engine::FigureRenderer>();
  other.figure = {"anim/tutor.json"};
  ASSERT_TRUE(other.Initialize());
  EXPECT_FALSE(host->FillSlot("back", *hand)) << "not a render slot";
  EXPECT_FALSE(host->FillSlot("nope", *hand));
  EXPECT_FALSE(host->FillSlot("hand", *host)) << "itself";
  ASSERT_TRUE(host->FillSlot("hand", other));
  EXPECT_FALSE(other.FillSlot("hand", *host)) << "the figure that draws it: a loop";
  auto& third = e.CreateObject("Third").AddComponent<engine::FigureRenderer>();
  third.figure = {"anim/tutor.json"};
  ASSERT_TRUE(third.Initialize());
  EXPECT_FALSE(third.FillSlot("hand", other)) << "already drawn by another figure";
  // A figure that goes lets its slot's renderer draw on its own again.
  e.Destroy(&host->gameObject());
  engine::HeadlessLoop(e).RunFrames(1);
  EXPECT_EQ(other.slotHost(), nullptr);
  EXPECT_TRUE(third.FillSlot("hand", other));
}

}  // namespace
