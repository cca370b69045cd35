// The boss arenas (levels/sandbox/boss<N>.tmj) played headless: each replay kills its boss
// and reaches the gate, the same way every run; every landing that should be hard is.
//
// The replays are written by a pilot that plays the fight as a player would (follow the
// boss at a distance, stomp it while stunned and cross over it, then roll to the gate):
// BQ_WRITE_BOSS_REPLAYS=1 bq_game_tests --gtest_filter='BossArena.Pilot*' writes them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/level/Replay.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/bosses/Boss3Creep.h"
#include "game/bosses/BossAttack4.h"
#include "game/bosses/BossAttack5.h"
#include "game/bosses/BossBase.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/TrigerMeasureBefor.h"
#include "game/pages/InGame.h"
#include "game/play/InGameManager.h"
#include "game/ui/BossHeartBar.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using Status = game::EnemyBase::EnemyStatus;

/// Presses the session's buttons where a replay would (at the start of a physics step, as
/// `engine::ReplayPlayer` does) and writes down what it pressed, by step.
class Pilot final : public engine::EngineSystem {
 public:
  explicit Pilot(game::LevelSession& s) : m_session(s) { s.engine().AddSystem(this); }
  ~Pilot() override { LeaveEngine(); }
  /// Asked at the start of every physics step.
  std::function<void()> decide;

  void OnFixedStepBegin(float) override {
    if (m_jump && m_step >= m_jumpAt + 8) Hold("jump", false);
    if (decide) decide();
    ++m_step;
  }
  void Hold(const char* button, bool down) {
    bool& held = std::string(button) == "right" ? m_right : std::string(button) == "left" ? m_left : m_jump;
    if (held == down) return;
    held = down;
    m_replay.events.push_back(
        {m_step, down ? engine::ReplayAction::Press : engine::ReplayAction::Release, button});
    if (down)
      m_session.target().Press(button);
    else
      m_session.target().Release(button);
  }
  /// Holds right (d > 0), left (d < 0) or neither.
  void Steer(float d) {
    Hold("right", d > 0.0f);
    Hold("left", d < 0.0f);
  }
  void Jump() {
    if (m_jump) return;
    Hold("jump", true);
    m_jumpAt = m_step;
  }
  engine::Replay Finish(const std::string& level) {
    const game::LevelRunResult r = m_session.Result();
    m_replay.level = level;
    m_replay.outcome = r.outcome;
    m_replay.coins = r.coins;
    // The replay's end lets go of what is still held.
    m_replay.steps =
        std::max<std::uint64_t>(m_step, m_replay.events.empty() ? 0 : m_replay.events.back().step + 1);
    m_replay.time = static_cast<double>(m_replay.steps) * m_session.engine().time().fixedDeltaTime;
    m_replay.levelHash = engine::LevelFileHash(level);
    return m_replay;
  }

 private:
  game::LevelSession& m_session;
  engine::Replay m_replay;
  bool m_right = false, m_left = false, m_jump = false;
  std::uint64_t m_step = 0, m_jumpAt = 0;
};

/// Stretches of floor (x from, x to) about to be hit: Boss 5's marked spots while a strike is
/// coming or under way, Boss 4's laser sweep and the spot of its dive once read.
std::vector<std::pair<float, float>> DangerZones(game::BossBase& boss) {
  std::vector<std::pair<float, float>> zones;
  if (auto* a = dynamic_cast<game::BossAttack5*>(boss.GetBossAttack())) {
    bool live = false;
    for (const auto* pool : {&a->lstWarning, &a->lstBullet, &a->lstStick})
      for (const auto& o : *pool) live = live || (o.Get() && o->activeSelf());
    if (live)
      for (int x : a->lstPosition) zones.emplace_back(x - 1.2f, x + 1.2f);
  }
  if (auto* a = dynamic_cast<game::BossAttack4*>(boss.GetBossAttack()); a && a->Running()) {
    using Step = game::BossAttack4::Step;
    if (a->step() == Step::LaserIn || a->step() == Step::LaserSweep) {
      const float x0 = a->firstTarget().x, x1 = a->secondTarget().x;
      zones.emplace_back(std::min(x0, x1) - 1.0f, std::max(x0, x1) + 1.0f);
    }
    if (a->step() == Step::Dive && a->diveRead())
      zones.emplace_back(a->diveTarget().x - 2.6f, a->diveTarget().x + 2.6f);
  }
  return zones;
}

/// The ground boss fight: keep `kFollow` behind the boss; while it is stunned run at it and
/// jump onto it; after a stomp (or a jump) keep going the same way for `kCross` seconds, over
/// it to its far side; once it is gone, roll right to the gate.
void FlyGroundBoss(game::LevelSession& s, Pilot& pilot, game::BossBase& boss, double seconds) {
  constexpr float kFollow = 4.5f;  // units behind the boss
  constexpr float kReach = 3.0f;   // horizontal distance to jump from
  constexpr double kCross = 1.1;   // seconds
  game::Ball* ball = s.manager().GetBall();
  double crossUntil = -1.0;
  float crossDir = 0.0f;
  double t = 0.0;
  int hearts = boss.CurHeat();
  const double dt = s.engine().time().fixedDeltaTime;
  pilot.decide = [&] {
    t += dt;
    const engine::Vec2 b = ball->transform().position().xy();
    const bool grounded = b.y < 0.56f;
    if (!boss.gameObject().activeInHierarchy() || boss.status == Status::Die) {
      pilot.Steer(1.0f);
      if (grounded && std::fmod(t, 1.0) < dt) pilot.Jump();  // hop the coins up
      return;
    }
    const engine::Vec2 p = boss.transform().position().xy();
    const float dx = p.x - b.x;
    if (std::getenv("BQ_PILOT_TRACE") && std::fmod(t, 0.25) < dt)
      std::printf("t %.2f ball %.2f %.2f boss %.2f %.2f st %d hearts %d/%d\n", t, b.x, b.y, p.x, p.y,
                  static_cast<int>(boss.status), boss.CurHeat(), s.manager().CurHeart);
    // A stomp just landed: go on the way it came, over the boss to its far side.
    if (boss.CurHeat() < hearts) {
      hearts = boss.CurHeat();
      crossUntil = t + kCross;
    }
    // Boss 3's creep: stomp it (its death stuns the boss).
    std::vector<game::Boss3Creep*> creeps;
    s.engine().FindObjectsOfType(creeps, false);
    const game::Boss3Creep* creep = nullptr;
    for (const game::Boss3Creep* c : creeps)
      if (c->gameObject().activeInHierarchy() && c->transform().position().y < 1.0f) creep = c;
    if (creep != nullptr && boss.status == Status::Attack) {
      // Let it come (it chases the ball), hop straight up as it arrives and come down on it.
      const float cx = creep->transform().position().x - b.x;
      if (!grounded)
        pilot.Steer(std::abs(cx) > 0.2f ? cx : 0.0f);
      else
        pilot.Steer(std::abs(cx) > 3.5f ? cx : 0.0f);
      if (grounded && std::abs(cx) < 1.5f) pilot.Jump();
      return;
    }
    // A strike, a sweep or a dive coming: wait it out on the nearest spot clear of it and of
    // the boss (when it is low enough to touch).
    if (const auto zones = DangerZones(boss); !zones.empty()) {
      float best = b.x, bestGap = 1e9f;
      for (float x = -12.0f; x <= 12.0f; x += 0.25f) {
        bool safe = p.y > 3.5f || std::abs(x - p.x) > 2.2f;
        for (const auto& [lo, hi] : zones) safe = safe && (x < lo || x > hi);
        if (safe && std::abs(x - b.x) < bestGap) {
          best = x;
          bestGap = std::abs(x - b.x);
        }
      }
      pilot.Steer(std::abs(best - b.x) > 0.15f ? best - b.x : 0.0f);
      return;
    }
    if (t < crossUntil) {
      pilot.Steer(crossDir);
    } else if (boss.status == Status::Block) {
      pilot.Steer(dx);
      if (grounded && std::abs(dx) < kReach) {
        pilot.Jump();
        crossUntil = t + kCross;
        crossDir = dx > 0 ? 1.0f : -1.0f;
      }
    } else {
      // Stand kFollow off the boss on the side it walks away from.
      const float walk = boss.GetEnemyMove() ? boss.GetEnemyMove()->curSpeed : 0.0f;
      const float side =
          walk != 0.0f && boss.status == Status::Normal ? (walk > 0 ? -1.0f : 1.0f) : (dx > 0 ? -1.0f : 1.0f);
      const float want = std::clamp(p.x + side * kFollow, -12.0f, 12.0f);
      const float gap = want - b.x;
      pilot.Steer(std::abs(gap) > 0.4f ? gap : 0.0f);
    }
  };
  for (double u = 0; u < seconds && s.Outcome() == engine::ReplayOutcome::Playing; u += dt) s.Step();
  pilot.decide = nullptr;
}

engine::Replay ReadReplay(const std::string& file) {
  std::ifstream in(engine::DataRoot() / file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  EXPECT_TRUE(engine::ParseReplay(text.str(), replay, errors)) << file;
  return replay;
}

class BossArena : public playtest::PlayWorld {
 protected:
  game::BossBase& Open(const std::string& level) {
    session.reset();  // one level session at a time
    session = std::make_unique<game::LevelSession>(level, [this](engine::Engine& e) { Install(e); });
    EXPECT_TRUE(session->ok()) << session->error();
    auto* boss = session->engine().FindObjectOfType<game::BossBase>(true);
    EXPECT_NE(boss, nullptr) << level;
    return *boss;
  }
};

struct ArenaCase {
  const char* level;
  const char* replay;
  const char* header;
  bool attackLandsHard;  // the attack ends on a hard landing (a soft one stuns Boss 2 too)
};

const ArenaCase kArenas[] = {
    {"levels/sandbox/boss1.tmj", "levels/sandbox/boss1.replay",
     "# Written by the pilot of BossArenaTest (BQ_WRITE_BOSS_REPLAYS=1): it follows Boss 1, stomps it\n"
     "# three times while it is stunned after its jumps, crossing over it each time, then rolls to\n"
     "# the gate.\n",
     true},
    {"levels/sandbox/boss2.tmj", "levels/sandbox/boss2.replay",
     "# Written by the pilot of BossArenaTest (BQ_WRITE_BOSS_REPLAYS=1): it follows Boss 2 as it hops,\n"
     "# stomps it three times while it is stunned by its landing after a turn, crossing over it each\n"
     "# time, then rolls to the gate.\n",
     false},
    {"levels/sandbox/boss3.tmj", "levels/sandbox/boss3.replay",
     "# Written by the pilot of BossArenaTest (BQ_WRITE_BOSS_REPLAYS=1): it follows Boss 3, stomps each\n"
     "# creep it summons, then the boss while the creep's death stuns it, crossing over it, three\n"
     "# times, then rolls to the gate.\n",
     false},
    {"levels/sandbox/boss5.tmj", "levels/sandbox/boss5.replay",
     "# Written by the pilot of BossArenaTest (BQ_WRITE_BOSS_REPLAYS=1): it waits out each strike of\n"
     "# Boss 5 clear of the marked spots, stomps the boss while it is stunned, crossing over it, three\n"
     "# times, then rolls to the gate.\n",
     true},
    {"levels/sandbox/boss4.tmj", "levels/sandbox/boss4.replay",
     "# Written by the pilot of BossArenaTest (BQ_WRITE_BOSS_REPLAYS=1): it keeps clear of Boss 4's\n"
     "# laser sweep and of the spot its dive reads, stomps it while it is stunned after the dive,\n"
     "# crossing over it, three times, then rolls to the gate.\n",
     false},
};

TEST_F(BossArena, PilotWritesAWinningReplay) {
  if (std::getenv("BQ_WRITE_BOSS_REPLAYS") == nullptr) GTEST_SKIP() << "set BQ_WRITE_BOSS_REPLAYS=1 to write";
  for (const ArenaCase& a : kArenas) {
    game::BossBase& boss = Open(a.level);
    Pilot pilot(*session);
    FlyGroundBoss(*session, pilot, boss, 120.0);
    ASSERT_EQ(session->Outcome(), engine::ReplayOutcome::Won) << a.level;
    const engine::Replay replay = pilot.Finish(a.level);
    std::string text = engine::WriteReplay(replay);
    text.insert(text.find('\n') + 1, a.header);
    std::ofstream(engine::DataRoot() / a.replay, std::ios::binary) << text;
  }
}

TEST_F(BossArena, EachReplayKillsItsBossAndReachesTheGateTheSameWayEveryRun) {
  for (const ArenaCase& a : kArenas) {
    const engine::Replay replay = ReadReplay(a.replay);
    EXPECT_EQ(replay.levelHash, engine::LevelFileHash(a.level)) << a.level << ": the level changed";
    game::BossBase& boss = Open(a.level);
    int deaths = 0;
    engine::ReplayPlayer player(session->engine(), session->target(), replay);
    bool sawBlock = false;
    while (session->Outcome() == engine::ReplayOutcome::Playing &&
           session->Result().steps < replay.steps + 250) {
      session->Step();
      sawBlock = sawBlock || boss.status == Status::Block;
      deaths = boss.status == Status::Die ? 1 : deaths;
    }
    EXPECT_EQ(session->Outcome(), engine::ReplayOutcome::Won) << a.level;
    EXPECT_TRUE(sawBlock) << a.level;
    EXPECT_EQ(deaths, 1) << a.level;
    EXPECT_EQ(boss.CurHeat(), 0) << a.level;
    EXPECT_FALSE(boss.gameObject().activeSelf()) << a.level;
    const std::uint64_t steps = session->Result().steps;
    session.reset();
    const game::LevelRunResult again = game::RunReplayFile((engine::DataRoot() / a.replay).string());
    EXPECT_EQ(again.outcome, engine::ReplayOutcome::Won) << a.level;
    EXPECT_EQ(again.steps, steps) << a.level << ": bit for bit";
  }
}

TEST_F(BossArena, TheFallFromThePortalAndTheAttackJumpLandHard) {
  // A soft landing would leave a boss waiting in Hello or Attack for good.
  for (const ArenaCase& a : kArenas) {
    game::BossBase& boss = Open(a.level);
    if (dynamic_cast<game::BossAttack4*>(boss.GetBossAttack())) continue;  // it flies: no landings
    float fallFromPortal = 0.0f, attackLanding = 0.0f;
    bool attacked = false;
    for (int i = 0; i < 1500 && !(attacked && boss.status != Status::Attack); ++i) {
      session->Step();
      const float v = boss.LandingSpeed();
      if (boss.status == Status::Hello) fallFromPortal = std::max(fallFromPortal, v);
      if (boss.status == Status::Attack) {
        attacked = true;
        attackLanding = std::max(attackLanding, v);
      }
    }
    EXPECT_GT(fallFromPortal, game::BossBase::kHardLanding) << a.level;
    EXPECT_TRUE(attacked) << a.level;
    if (a.attackLandsHard) EXPECT_GT(attackLanding, game::BossBase::kHardLanding) << a.level;
  }
}

class BossArenaShot : public BossArena {
 protected:
  void TearDown() override {
    ui.reset();
    render.reset();
    session.reset();
    gfx.reset();
    BossArena::TearDown();
  }
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiSystem> ui;
};

// Mid-fight, on screen: each boss stunned after an attack with one heart gone, the HUD's
// boss bar at two thirds with the boss's icon. Saved as boss<N>.png in $BQ_BOSS_SHOTS or the
// temporary folder.
TEST_F(BossArenaShot, EachStunnedBossAndItsHeartBarOnScreen) {
  for (const ArenaCase& a : kArenas) {
    ui.reset();
    render.reset();
    session.reset();
    gfx.reset();
    std::string err;
    gfx = engine::Graphics::Create({.width = 1280, .height = 720, .headless = true}, &err);
    ASSERT_TRUE(gfx) << err;
    session = std::make_unique<game::LevelSession>(a.level, [this](engine::Engine& e) {
      Install(e);
      render = std::make_unique<engine::RenderSystem>(e, *gfx);
      render->SetPresent(false);
      ui = std::make_unique<engine::UiSystem>(e, render.get());
    });
    ASSERT_TRUE(session->ok()) << session->error();
    engine::Engine& e = session->engine();
    auto* boss = e.FindObjectOfType<game::BossBase>(true);
    ASSERT_NE(boss, nullptr);
    engine::ReplayPlayer player(e, session->target(), ReadReplay(a.replay));
    while (session->Result().steps < 3000 && !(boss->CurHeat() == 2 && boss->status == Status::Block))
      session->Step();
    ASSERT_EQ(boss->status, Status::Block) << a.level;
    for (int i = 0; i < 20; ++i) session->Step();  // the shock loop going

    auto* hud = dynamic_cast<game::InGame*>(game::InGameManager::Existing()->UIInGame());
    ASSERT_NE(hud, nullptr);
    game::BossHeartBar* bar = hud->bossHeartBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject().activeInHierarchy()) << a.level;
    EXPECT_NEAR(bar->objPercent->transform().localScale().x, 2.0f / 3.0f, 1e-4f) << a.level;
    auto* fig = boss->gameObject().GetComponentInChildren<engine::FigureRenderer>();
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->current(0)->name(), "Shock") << a.level;
    EXPECT_NEAR(fig->transform().localScale().x, 0.7f, 1e-4f) << a.level << ": grown back out of the portal";

    // The boss's figure is drawn where it stands.
    auto frame = [&] {
      render->DrawFrame();
      std::vector<std::uint32_t> px;
      int w = 0, h = 0;
      EXPECT_TRUE(gfx->ReadPixels(px, w, h));
      return px;
    };
    fig->gameObject().SetActive(false);
    const std::vector<std::uint32_t> without = frame();
    fig->gameObject().SetActive(true);
    const std::vector<std::uint32_t> with = frame();
    int changed = 0;
    for (std::size_t i = 0; i < with.size(); ++i) changed += with[i] != without[i] ? 1 : 0;
    EXPECT_GT(changed, 5000) << a.level;

    const char* env = std::getenv("BQ_BOSS_SHOTS");
    const std::filesystem::path dir =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    const auto file = dir / (std::filesystem::path(a.level).stem().string() + ".png");
    EXPECT_TRUE(gfx->SaveScreenshot(file, &err)) << err;
    std::printf("boss screenshot: %s\n", file.c_str());
  }
}

}  // namespace
