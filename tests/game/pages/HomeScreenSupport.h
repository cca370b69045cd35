#pragma once
// The shipped home scene booted as the game boots it, then shown in any presentation, at any
// screen size and language, optionally drawn by the software back end.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/MaskPage.h"
#include "game/frame/SceneGame.h"
#include "game/pages/HomeCS.h"
#include "tests/game/play/ScenarioSupport.h"

namespace hometest {

class HomeScreen : public scenario::Scenario {
 protected:
  /// The shipped terms, in English, in every engine made.
  void Install(engine::Engine& e) override {
    Scenario::Install(e);
    engine::Localization& loc = e.Service<engine::Localization>();
    loc.LoadFile(engine::DataRoot() / "loc/terms.csv");
    loc.SetLanguage("ENGLISH");
  }
  void TearDown() override {
    DropRenderer();
    Scenario::TearDown();
  }

  /// Boots to the home page with its mask fully open, at `w` x `h` pixels.
  ::testing::AssertionResult BootHome(int w, int h) {
    if (auto r = Boot(); !r) return r;
    ui->SetScreenSize(w, h);
    if (!WaitFor([&] { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }, 600))
      return ::testing::AssertionFailure() << "the mask never opened";
    loop->RunSeconds(1.2);  // the window grows past the screen's edges
    return ::testing::AssertionSuccess();
  }
  /// From here on every frame is drawn at `w` x `h` (the boot ran without drawing).
  ::testing::AssertionResult AttachRenderer(int w, int h) {
    DropRenderer();
    std::string err;
    gfx = engine::Graphics::Create({.width = w, .height = h, .headless = true}, &err);
    if (!gfx) return ::testing::AssertionFailure() << err;
    ui.reset();
    render = std::make_unique<engine::RenderSystem>(*engine, *gfx);
    render->SetPresent(false);
    ui = std::make_unique<engine::UiSystem>(*engine, render.get());
    return ::testing::AssertionSuccess();
  }
  void DropRenderer() {
    if (render) {
      ui.reset();
      render.reset();
    }
    gfx.reset();
  }

  game::HomeCS& Home() { return *engine->Find("Home")->GetComponent<game::HomeCS>(); }
  /// Shows a presentation as the scene does after a level.
  void Present(game::TypeHome type, int level, int coins) {
    game::GameManager& gm = Manager();
    gm.HomeType = type;
    gm.CurLevel = level;
    if (type == game::TypeHome::Win) gm.MoveToNextLevel();  // as the win does
    gm.CoinInGame = coins;
    Home().Show();
  }
  /// Saves the last drawn frame as `<dir>/<name>.png`: the folder of BQ_HOME_SHOTS, else the
  /// temporary folder. Returns the path.
  std::filesystem::path Save(const std::string& name) {
    const char* dir = std::getenv("BQ_HOME_SHOTS");
    const std::filesystem::path folder =
        dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    const auto file = folder / (name + ".png");
    std::string err;
    EXPECT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
    std::printf("home screenshot: %s\n", file.c_str());
    return file;
  }

  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
};

}  // namespace hometest
