// Looks at the sandbox levels mid-play: each played from its replay to a busy moment (the
// ball crossing the planks that give way; the ball waiting for the turning laser), drawn by the
// software back end with the HUD at 1280 x 720 and saved as PNG (into $BQ_SANDBOX_SHOTS when
// set, else the temporary folder): docs/sandbox_traps.png and docs/sandbox_shooters.png come
// from here. Checks that the ball, a blinking plank and a beam coloured the frame where they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/level/Replay.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/ball/Ball.h"
#include "game/mechanisms/DropWooden.h"
#include "game/mechanisms/Laser.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"

namespace {

struct Shot {
  const char* name;
  std::uint64_t step;  // of the replay
};

class Shots : public ::testing::Test {
 protected:
  void TearDown() override {
    ui.reset();
    render.reset();
    session.reset();
    gfx.reset();
  }
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiSystem> ui;
  std::unique_ptr<game::LevelSession> session;
};

class SandboxShot : public Shots, public ::testing::WithParamInterface<Shot> {};

TEST_P(SandboxShot, MidPlay) {
  const Shot shot = GetParam();
  std::ifstream in(engine::DataRoot() / "levels/sandbox" / (std::string(shot.name) + ".replay"));
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(text.str(), replay, errors));
  std::string err;
  gfx = engine::Graphics::Create({.width = 1280, .height = 720, .headless = true}, &err);
  ASSERT_TRUE(gfx) << err;
  session = std::make_unique<game::LevelSession>(replay.level, [&](engine::Engine& e) {
    render = std::make_unique<engine::RenderSystem>(e, *gfx);
    render->SetPresent(false);
    ui = std::make_unique<engine::UiSystem>(e, render.get());
  });
  ASSERT_TRUE(session->ok()) << session->error();
  engine::Engine& e = session->engine();
  {
    engine::ReplayPlayer player(e, session->target(), replay);
    while (player.step() < shot.step && session->Outcome() == engine::ReplayOutcome::Playing) session->Step();
  }
  ASSERT_EQ(session->Outcome(), engine::ReplayOutcome::Playing);
  render->DrawFrame();

  std::vector<std::uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(gfx->ReadPixels(px, w, h));
  const engine::Camera* cam = engine::Camera::main(e);
  ASSERT_NE(cam, nullptr);
  auto at = [&](engine::Vec2 world) {
    const engine::Vec2 s = cam->WorldToScreen(world);
    const int x = std::clamp(static_cast<int>(s.x), 0, w - 1),
              y = std::clamp(static_cast<int>(s.y), 0, h - 1);
    return engine::PixelAt(px, w, x, y);
  };
  const std::uint32_t sky = engine::PixelAt(px, w, w / 2, 2);
  game::Ball* ball = session->manager().GetBall();
  ASSERT_NE(ball, nullptr);
  EXPECT_NE(at(ball->transform().position().xy()), sky) << "the ball is drawn";
  if (std::string(shot.name) == "traps") {
    // On the bridge of planks: the one under the ball blinks, drawn dimmer than the last.
    std::vector<game::DropWooden*> planks;
    e.FindObjectsOfType(planks);
    ASSERT_EQ(planks.size(), 3u);
    EXPECT_TRUE(planks[1]->IsDrop);
    EXPECT_FALSE(planks[2]->IsDrop);
    EXPECT_NE(at(planks[1]->transform().position().xy()), at(planks[2]->transform().position().xy()))
        << "the blinking plank is drawn paler";
  } else {
    // The roof laser's beam runs on past the ball, 2 units above the floor.
    engine::GameObject* go = e.Find("Roof laser");
    ASSERT_NE(go, nullptr);
    const game::Laser& laser = *go->GetComponent<game::Laser>();
    ASSERT_GT(laser.laserHit.x, ball->transform().position().x + 2.0f);
    const std::uint32_t beam = at({ball->transform().position().x + 2.0f, laser.transform().position().y});
    const std::uint32_t red = beam >> 24, green = (beam >> 16) & 0xFF;  // 0xRRGGBBAA
    EXPECT_GT(red, 2 * green) << "the beam is red where it runs";
  }

  const char* env = std::getenv("BQ_SANDBOX_SHOTS");
  const std::filesystem::path dir =
      env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(dir);
  const auto file = dir / ("sandbox_" + std::string(shot.name) + ".png");
  ASSERT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
  std::printf("sandbox screenshot: %s\n", file.c_str());
}

// One picture of each piece where it stands in its sandbox level, for docs/LEVELS.md: the
// camera (its follower off) over the piece, the level run 1.4 s so beams, shots and the
// press are under way. Saved as piece_<name>.png beside the mid-play shots.
struct Piece {
  const char* level;
  const char* object;  // its name in the level
  const char* file;
  float size;  // camera half height, world units
};

class PieceShot : public Shots {};

TEST_F(PieceShot, EachPieceWhereItStands) {
  const Piece pieces[] = {
      {"traps", "Rail saw", "Sawblade", 2.5f},     {"traps", "Pit saw", "SawCS", 2.5f},
      {"traps", "Saw arm", "SawArm", 3.5f},        {"traps", "Spike 1", "Spear", 2.0f},
      {"traps", "Sliding shaft", "SpearCS", 3.0f}, {"traps", "Press", "Press", 3.5f},
      {"traps", "Plank 2", "DropWooden", 3.0f},    {"traps", "Block 2", "DropItem", 2.0f},
      {"traps", "Laser", "LaserItem", 3.0f},       {"traps", "Mushroom", "MushRoom", 2.5f},
      {"traps", "Launcher", "MushroomCS", 2.0f},   {"traps", "Balloon", "Balloon", 3.0f},
      {"shooters", "Gun 1", "Gun", 3.0f},          {"shooters", "Gun 2", "GunLeft", 3.0f},
      {"shooters", "Pit laser", "Laser", 2.5f},    {"shooters", "Sweeping laser", "SweepLaser", 4.5f}};
  const char* env = std::getenv("BQ_SANDBOX_SHOTS");
  const std::filesystem::path dir =
      env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(dir);
  std::string err;
  gfx = engine::Graphics::Create({.width = 480, .height = 320, .headless = true}, &err);
  ASSERT_TRUE(gfx) << err;
  for (const char* level : {"traps", "shooters"}) {
    ui.reset();
    render.reset();
    session.reset();
    session = std::make_unique<game::LevelSession>(std::string("levels/sandbox/") + level + ".tmj",
                                                   [&](engine::Engine& e) {
                                                     render = std::make_unique<engine::RenderSystem>(e, *gfx);
                                                     render->SetPresent(false);
                                                   });
    ASSERT_TRUE(session->ok()) << session->error();
    engine::Engine& e = session->engine();
    for (int i = 0; i < 70; ++i) session->Step();
    engine::Camera* cam = engine::Camera::main(e);
    ASSERT_NE(cam, nullptr);
    if (auto* follow = cam->GetComponent<engine::CameraFollow>()) follow->SetEnabled(false);
    for (const Piece& p : pieces) {
      if (std::string(p.level) != level) continue;
      SCOPED_TRACE(p.object);
      engine::GameObject* go = e.Find(p.object);
      ASSERT_NE(go, nullptr);
      const engine::Vec2 at = go->transform().position().xy();
      cam->orthographicSize = p.size;
      cam->transform().SetPosition({at.x, at.y, cam->transform().position().z});
      render->DrawFrame();
      std::vector<std::uint32_t> px;
      int w = 0, h = 0;
      ASSERT_TRUE(gfx->ReadPixels(px, w, h));
      int painted = 0;
      const std::uint32_t sky = engine::PixelAt(px, w, 0, 0);
      for (int y = h / 2 - 8; y < h / 2 + 8; ++y)
        for (int x = w / 2 - 8; x < w / 2 + 8; ++x) painted += engine::PixelAt(px, w, x, y) != sky;
      EXPECT_GT(painted, 0) << "something drawn where it stands";
      ASSERT_TRUE(gfx->SaveScreenshot(dir / (std::string("piece_") + p.file + ".png"), &err)) << err;
    }
  }
  std::printf("piece pictures in %s\n", dir.c_str());
}

INSTANTIATE_TEST_SUITE_P(Levels, SandboxShot, ::testing::Values(Shot{"traps", 165}, Shot{"shooters", 560}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
