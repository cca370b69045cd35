// Looks at the pause page and the HUD: a level mid-play with the HUD (pause button top right),
// then the same level paused, drawn by the software back end at 16:9 and 4:3 and in a nearly
// square and a very wide window (letterboxed, pillarboxed) and saved as PNG
// (into $BQ_PAUSE_SHOTS when set, else the temporary folder). Checks that the page dims the
// level and draws its panel where it belongs.
#include <cstdlib>
#include <filesystem>

#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Localization.h"
#include "game/frame/MaskPage.h"
#include "game/pages/InGame.h"
#include "game/pages/PausePage.h"
#include "game/play/InGameManager.h"
#include "game/ui/ButtonKey.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

class PauseShot : public scenario::Scenario {
 protected:
  void TearDown() override {
    ui.reset();
    render.reset();
    gfx.reset();
    Scenario::TearDown();
  }
  ::testing::AssertionResult AttachRenderer(int w, int h) {
    ui.reset();
    render.reset();
    std::string err;
    gfx = engine::Graphics::Create({.width = w, .height = h, .headless = true}, &err);
    if (!gfx) return ::testing::AssertionFailure() << err;
    render = std::make_unique<engine::RenderSystem>(*engine, *gfx);
    render->SetPresent(false);
    ui = std::make_unique<engine::UiSystem>(*engine, render.get());
    return ::testing::AssertionSuccess();
  }
  std::filesystem::path Save(const std::string& name) {
    const char* env = std::getenv("BQ_PAUSE_SHOTS");
    const std::filesystem::path dir =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    std::string err;
    EXPECT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
    std::printf("pause screenshot: %s\n", file.c_str());
    return file;
  }
  std::vector<std::uint32_t> Pixels() {
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gfx->ReadPixels(px, w, h));
    return px;
  }
  static float Brightness(std::uint32_t argb) {
    return static_cast<float>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3.0f;
  }

  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
};

TEST_F(PauseShot, HudMidLevelAndThePausedLevel) {
  struct Size {
    int w, h;
    const char* suffix;
  };
  // The shipped texts, as the app loads them, in every engine booted.
  shippedTexts = true;
  for (Size s :
       {Size{1280, 720, ""}, Size{1024, 768, "_4x3"}, Size{700, 720, "_square"}, Size{1280, 360, "_wide"}}) {
    SCOPED_TRACE(s.suffix);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(WaitClickable("btn_StartGame"));
    ASSERT_TRUE(Click("btn_StartGame"));
    ASSERT_TRUE(WaitForLevel());
    ASSERT_TRUE(WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 900));
    ASSERT_TRUE(AttachRenderer(s.w, s.h));
    auto* hud = dynamic_cast<game::InGame*>(game::InGameManager::Existing()->UIInGame());
    hud->btn_Right->Press(5);
    loop->RunSeconds(1.2);
    hud->btn_Right->Release(5, false);
    loop->RunSeconds(1.0);  // the coins picked up have landed on the counter
    Save(std::string("hud") + s.suffix);
    const std::vector<std::uint32_t> before = Pixels();

    Data().PlayerData().SettingSave.OnVibration = false;  // one switch in its off look
    ASSERT_TRUE(WaitClickable("btn_pause"));
    ASSERT_TRUE(Click("btn_pause"));
    loop->RunFrames(2);
    Save(std::string("pause_page") + s.suffix);
    const std::vector<std::uint32_t> after = Pixels();
    ASSERT_EQ(before.size(), after.size());
    // A corner of the level is dimmed; the panel's cream face shows just inside its left edge
    // (canvas units are pixels of the game's area times 1080 / its height).
    const engine::Rect area = engine::Camera::FitViewport(s.w, s.h);
    const int corner = static_cast<int>(area.y + 8) * s.w + static_cast<int>(area.x + 8);
    EXPECT_LT(Brightness(after[corner]), Brightness(before[corner]) * 0.7f);
    const float k = area.h / 1080.0f;
    const int fx = static_cast<int>(area.x + area.w / 2 - 455 * k),
              fy = static_cast<int>(area.y + area.h / 2 + 28 * k);
    const std::uint32_t face = after[fy * s.w + fx];
    EXPECT_GT(Brightness(face), 200.0f) << std::hex << face;
  }
}

}  // namespace
