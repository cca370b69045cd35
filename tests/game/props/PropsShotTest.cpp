// Looks at the props sandbox in play: the caged ball just freed by the replay's landing on it,
// and a splash of the ball dropped into the basin. Drawn by the software back end with the
// HUD and saved as PNG (into $BQ_SANDBOX_SHOTS when set, else the temporary folder;
// docs/props_cage_freed.png and docs/props_splash.png come from here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/level/Replay.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/Ball.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"
#include "game/props/BoxHelp.h"
#include "game/props/WaterSplash.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

class PropsShot : public playtest::PlayWorld {
 protected:
  void TearDown() override {
    // The drawing systems go before the engine they joined, as in the game.
    ui.reset();
    render.reset();
    session.reset();
    gfx.reset();
    PlayWorld::TearDown();
  }
  /// The props sandbox with a 1280 x 720 software renderer that draws only when asked.
  void Open() {
    std::string err;
    gfx = engine::Graphics::Create({.width = 1280, .height = 720, .headless = true}, &err);
    ASSERT_TRUE(gfx) << err;
    session = std::make_unique<game::LevelSession>("levels/sandbox/props.tmj", [&](engine::Engine& e) {
      Install(e);
      render = std::make_unique<engine::RenderSystem>(e, *gfx);
      render->SetPresent(false);
      ui = std::make_unique<engine::UiSystem>(e, render.get());
    });
    ASSERT_TRUE(session->ok()) << session->error();
    session->engine().RemoveSystem(render.get());
  }
  /// Draws the frame, saves it as `name` and checks the ball is in view of a drawn level.
  void Shoot(const std::string& name) {
    render->DrawFrame();
    const char* env = std::getenv("BQ_SANDBOX_SHOTS");
    const std::filesystem::path dir =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    std::string err;
    ASSERT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
    std::printf("props screenshot: %s\n", file.c_str());
    engine::Camera* cam = engine::Camera::main(session->engine());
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
  }
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiSystem> ui;
};

TEST_F(PropsShot, TheReplayFreesTheCagedBall) {
  Open();
  std::ifstream in(engine::DataRoot() / "levels/sandbox/props.replay");
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(text.str(), replay, errors));
  engine::ReplayPlayer player(session->engine(), session->target(), replay);
  game::BoxHelp* cage = session->engine().FindObjectOfType<game::BoxHelp>();
  ASSERT_NE(cage, nullptr);
  int step = 0;
  for (; step < 1000 && !cage->UnLock; ++step) session->Step();
  ASSERT_TRUE(cage->UnLock) << "the replay lands on the cage";
  EXPECT_EQ(session->manager().BallHelp, cage->idBall);
  for (int i = 0; i < 12; ++i) session->Step();  // the ball on its bounce, the figure cheering
  Shoot("props_cage_freed");
}

TEST_F(PropsShot, TheBallDroppedIntoTheBasinSplashes) {
  Open();
  game::Ball& ball = *session->manager().GetBall();
  auto* body = ball.GetComponent<engine::Rigidbody2D>();
  // Held over the basin until the camera has followed it there, then let fall.
  for (int i = 0; i < 120; ++i) {
    ball.transform().SetPosition({47.5f, 12.0f, 0.0f});
    body->SetVelocity({0, 0});
    session->Step();
  }
  int live = 0;
  for (int i = 0; i < 150 && live == 0; ++i) {
    session->Step();
    live = 0;
    std::vector<engine::ParticleEmitter*> emitters;
    session->engine().FindObjectsOfType(emitters);
    for (engine::ParticleEmitter* p : emitters)
      if (p->GetComponentInParent<game::WaterSplash>() != nullptr) live += p->aliveCount();
  }
  ASSERT_GT(live, 0) << "the fall made a splash";
  for (int i = 0; i < 4; ++i) session->Step();  // the droplets in the air
  Shoot("props_splash");
}

}  // namespace
