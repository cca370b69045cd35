// Looks at the sandbox levels mid-play: each replay played to a moment where its switches or
// movers are at work, drawn by the software back end with the HUD and saved as PNG (into
// $BQ_SANDBOX_SHOTS when set, else the temporary folder; docs/sandbox_*.png come from here).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/level/Replay.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/Ball.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

struct Moment {
  const char* level;
  int step;  // physics steps into its replay
  const char* what;
};

class SandboxMechanismShot : public playtest::PlayWorld, public ::testing::WithParamInterface<Moment> {
 protected:
  void TearDown() override {
    // The drawing systems go before the engine they joined, as in the game.
    ui.reset();
    render.reset();
    session.reset();
    gfx.reset();
    PlayWorld::TearDown();
  }
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiSystem> ui;
};

TEST_P(SandboxMechanismShot, MidPlayWithItsMechanismsAtWork) {
  const Moment& m = GetParam();
  std::ifstream in(engine::DataRoot() / "levels/sandbox" / (std::string(m.level) + ".replay"));
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(text.str(), replay, errors));
  std::string err;
  gfx = engine::Graphics::Create({.width = 1280, .height = 720, .headless = true}, &err);
  ASSERT_TRUE(gfx) << err;
  session = std::make_unique<game::LevelSession>(replay.level, [&](engine::Engine& e) {
    Install(e);
    render = std::make_unique<engine::RenderSystem>(e, *gfx);
    render->SetPresent(false);
    ui = std::make_unique<engine::UiSystem>(e, render.get());
  });
  ASSERT_TRUE(session->ok()) << session->error();
  engine::Engine& e = session->engine();
  e.RemoveSystem(render.get());  // draw only the frame shot
  engine::ReplayPlayer player(e, session->target(), replay);
  for (int i = 0; i < m.step; ++i) session->Step();
  render->DrawFrame();

  const char* env = std::getenv("BQ_SANDBOX_SHOTS");
  const std::filesystem::path dir =
      env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(dir);
  const auto file = dir / ("sandbox_" + std::string(m.level) + ".png");
  ASSERT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
  std::printf("sandbox screenshot (%s): %s\n", m.what, file.c_str());

  // The ball is in view, and the level is drawn around it (not one flat colour).
  engine::Camera* cam = engine::Camera::main(e);
  ASSERT_NE(cam, nullptr);
  const engine::Vec2 at = cam->WorldToScreen(session->manager().GetBall()->transform().position());
  EXPECT_GT(at.x, 0.0f);
  EXPECT_LT(at.x, 1280.0f);
  EXPECT_GT(at.y, 0.0f);
  EXPECT_LT(at.y, 720.0f);
  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(gfx->ReadPixels(px, w, h));
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < px.size(); i += 97) colours.insert(px[i]);
  EXPECT_GT(colours.size(), 50u);
  EXPECT_GT(render->lastFrame().renderers, 20);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxMechanismShot,
                         ::testing::Values(Moment{"switches", 570,
                                                  "the lock's plate pressed, the slide switch on"},
                                           Moment{"movers", 930, "the elevator taking the ball up"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
