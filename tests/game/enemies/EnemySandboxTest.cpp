// The enemy sandbox (levels/sandbox/enemies.tmj), played from its replay: it wins the same way
// every run, every enemy chases the ball, the walker and the bomb are stomped, the chaser
// loses one of its two hearts, the landing gauge measures the crate's fall and the ray post
// sees the ball go by. Then one frame of the chase is drawn (the software back end) and
// saved as enemy_chase.png in $BQ_ENEMY_SHOTS or the temporary folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/level/Replay.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemyBoom.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/Raycaster2D.h"
#include "game/enemies/TrigerMeasureBefor.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

constexpr const char* kReplay = "levels/sandbox/enemies.replay";

// A parse error is recorded as a failure but does not stop the caller, which goes on with whatever
// was parsed. EXPECT is used because ASSERT cannot return from a function that has a result.
engine::Replay ReadReplay() {
  std::ifstream in(engine::DataRoot() / kReplay, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  EXPECT_TRUE(engine::ParseReplay(text.str(), replay, errors)) << kReplay;
  return replay;
}

// Searches the components of type T, which may be a base class, and returns the first whose object
// has this name, or null. With duplicate names the engine's search order decides, so names in the
// level should be unique.
template <class T>
T* Named(engine::Engine& e, const std::string& name) {
  std::vector<T*> all;
  e.FindObjectsOfType(all, true);
  for (T* t : all)
    if (t->gameObject().name() == name) return t;
  return nullptr;
}

class EnemySandbox : public playtest::PlayWorld {};

TEST_F(EnemySandbox, TheReplayWinsTheSameWayEveryRun) {
  const std::string file = (engine::DataRoot() / kReplay).string();
  const game::LevelRunResult first = game::RunReplayFile(file);
  // The error is checked first, since the outcome and coins mean little for a run that failed to
  // start.
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.outcome, engine::ReplayOutcome::Won);
  EXPECT_EQ(first.coins, ReadReplay().coins);
  const game::LevelRunResult second = game::RunReplayFile(file);
  EXPECT_EQ(second.steps, first.steps);
  // Exact float equality is intended: any drift between two runs in the same process counts as a
  // failure.
  EXPECT_EQ(second.ballPosition.x, first.ballPosition.x) << "bit for bit";
  EXPECT_EQ(second.ballPosition.y, first.ballPosition.y);
}

// Plays the replay one step at a time instead of through RunReplayFile, because chases, the
// explosion and the ray hit are passing states that can be gone by the end.
TEST_F(EnemySandbox, EveryEnemyAndSensorDoesItsPartOnTheWay) {
  const engine::Replay replay = ReadReplay();
  session = std::make_unique<game::LevelSession>("levels/sandbox/enemies.tmj");
  ASSERT_TRUE(session->ok()) << session->error();
  game::GameManager& gm = session->manager();
  engine::Engine& e = session->engine();
  auto* walker = Named<game::EnemyBase>(e, "Walker");
  auto* chaser = Named<game::EnemyBase>(e, "Chaser");
  auto* bomb = Named<game::EnemyBoom>(e, "Bomb");
  auto* post = Named<game::Raycaster2D>(e, "Ray post");
  auto* measure = e.FindObjectOfType<game::TrigerMeasureBefor>(true);
  ASSERT_TRUE(walker && chaser && bomb && post && measure);

  // No further call is made on the player, but it must stay in scope while the session steps.
  engine::ReplayPlayer player(e, session->target(), replay);
  std::map<const game::EnemyBase*, bool> chased;
  bool exploded = false, postSawBall = false;
  float hardestLanding = 0.0f;
  // The cap of 250 extra steps, 5 s at 0.02 s each, ends a run that has gone astray; the Outcome
  // check below then fails instead of the test hanging.
  while (session->Outcome() == engine::ReplayOutcome::Playing &&
         session->Result().steps < replay.steps + 250) {
    session->Step();
    // Each flag stays set once the status has been seen. The cast gives all three list entries one
    // type, which the range loop needs to deduce the list.
    for (const game::EnemyBase* en : {walker, chaser, static_cast<game::EnemyBase*>(bomb)})
      chased[en] = chased[en] || en->status == Status::TargetPlayer;
    exploded = exploded || bomb->Exploding();
    // Falling is negative, so the minimum keeps the fastest fall: readings of -3, -8 and -1 leave
    // -8, which passes the limit of -5 below.
    hardestLanding = std::min(hardestLanding, measure->Velocity.y);
    // The test casts the post's rays itself after every step, and only a hit on the manager's own
    // ball counts.
    post->Cast(nullptr);
    for (game::Ball* b : post->GetTargets<game::Ball>()) postSawBall = postSawBall || b == gm.GetBall();
  }
  EXPECT_EQ(session->Outcome(), engine::ReplayOutcome::Won);
  EXPECT_EQ(gm.CurHeart, game::GameManager::kLevelHearts) << "a clean run";
  EXPECT_TRUE(chased[walker]);
  EXPECT_TRUE(chased[chaser]);
  EXPECT_TRUE(chased[bomb]);
  // The walker and bomb can still be read after their deaths because a killed enemy is
  // deactivated, not destroyed.
  EXPECT_FALSE(walker->gameObject().activeSelf());
  EXPECT_TRUE(chaser->gameObject().activeSelf());
  EXPECT_EQ(chaser->CurHeat(), 1);
  EXPECT_TRUE(exploded);
  EXPECT_FALSE(bomb->gameObject().activeSelf());
  EXPECT_LT(hardestLanding, -5.0f) << "the crate fell 6 units";
  EXPECT_TRUE(postSawBall);
}

class EnemyChaseShot : public playtest::PlayWorld {
 protected:
  // The UI was built on the renderer, and the renderer on the session's engine and the graphics
  // device, so each is released before what it uses, all ahead of the base TearDown.
  void TearDown() override {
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

// Uses no replay: the ball is put down by hand, the chase is stepped until the chaser is close,
// and the same moment is drawn with and without its figure to find the pixels it covers.
TEST_F(EnemyChaseShot, TheChaserRunsAtTheBallOnScreen) {
  std::string err;
  gfx = engine::Graphics::Create({.width = 1280, .height = 720, .headless = true}, &err);
  ASSERT_TRUE(gfx) << err;
  session = std::make_unique<game::LevelSession>("levels/sandbox/enemies.tmj", [this](engine::Engine& e) {
    Install(e);
    // The renderer comes before the UI, which takes a pointer to it.
    render = std::make_unique<engine::RenderSystem>(e, *gfx);
    render->SetPresent(false);
    ui = std::make_unique<engine::UiSystem>(e, render.get());
  });
  ASSERT_TRUE(session->ok()) << session->error();
  engine::Engine& e = session->engine();
  auto* chaser = Named<game::EnemyBase>(e, "Chaser");
  ASSERT_NE(chaser, nullptr);
  // The ball put down on the far side of the wall, in the chaser's sight: it runs at the ball.
  game::Ball* ball = session->manager().GetBall();
  ASSERT_NE(ball, nullptr);
  for (int i = 0; i < 60; ++i) session->Step();  // the level-start hop
  // Taken once, so it stays a fixed mark while the chaser runs: it starts 4.5 units to the right
  // of it.
  const float x0 = chaser->transform().position().x - 4.5f;
  ball->gameObject().GetComponent<engine::Rigidbody2D>()->SetPosition({x0, 3.5f});
  // The limit counts the session's total steps, so the 60 already run leave 240. Stopping below
  // 2.4 units means the chaser has covered more than 2.1 of the 4.5.
  while (session->Result().steps < 300) {
    session->Step();
    if (chaser->status == Status::TargetPlayer && chaser->transform().position().x - x0 < 2.4f) break;
  }
  ASSERT_EQ(chaser->status, Status::TargetPlayer);
  EXPECT_LT(chaser->GetEnemyMove()->curSpeed, 0.0f) << "towards the ball, on its left";
  EXPECT_LT(ball->transform().position().x, chaser->transform().position().x);
  auto* fig = chaser->gameObject().GetComponentInChildren<engine::FigureRenderer>();
  ASSERT_NE(fig, nullptr);
  EXPECT_EQ(fig->current(0)->name(), "Chase");
  EXPECT_TRUE(fig->flipX) << "facing left, the way it runs";

  // The chaser's figure is drawn where it stands: the frame without it differs there.
  auto frame = [&] {
    render->DrawFrame();
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gfx->ReadPixels(px, w, h));
    return px;
  };
  // Only the figure's object is switched, and no step runs between the two frames, so any
  // differing pixel comes from the figure. That is why the count elsewhere must be exactly 0.
  fig->gameObject().SetActive(false);
  const std::vector<std::uint32_t> without = frame();
  fig->gameObject().SetActive(true);
  const std::vector<std::uint32_t> with = frame();
  engine::Camera* cam = engine::Camera::main(e);
  ASSERT_NE(cam, nullptr);
  const engine::Vec2 at = cam->WorldToScreen(chaser->transform().position());
  const int w = 1280, h = 720;
  int changed = 0, elsewhere = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (engine::PixelAt(with, w, x, y) == engine::PixelAt(without, w, x, y)) continue;
      // The box reaches 48 pixels to each side of the chaser's screen position, about 96 by 96 or
      // some 9,200 pixels, of which more than 1,500 must change.
      const bool near = std::abs(x - at.x) < 48 && std::abs(y - at.y) < 48;
      ++(near ? changed : elsewhere);
    }
  EXPECT_GT(changed, 1500) << "at " << at.x << ", " << at.y;
  EXPECT_EQ(elsewhere, 0);

  // An empty variable is treated like an unset one and falls back to the temporary folder.
  const char* env = std::getenv("BQ_ENEMY_SHOTS");
  const std::filesystem::path dir =
      env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(dir);
  const auto file = dir / "enemy_chase.png";
  // The last frame drawn was the one with the figure switched back on, so the saved picture shows
  // the chaser.
  EXPECT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
  std::printf("enemy chase screenshot: %s\n", file.c_str());
}

}  // namespace
