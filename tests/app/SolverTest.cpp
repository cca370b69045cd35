// The solver: a win it finds replays from a fresh session to the same end; a gate behind a
// wall no jump clears is reported with how near the ball came; the snapshot pool makes a
// state again from its held history exactly and leaves no process behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../game/frame/FrameTestSupport.h"
#include "app/solver/LevelSolver.h"
#include "app/solver/SnapshotPool.h"
#include "engine/core/Template.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/DataPath.h"
#include "game/data/DataManager.h"
#include "game/play/HeldButtons.h"
#include "game/play/LevelSession.h"

namespace {

/// Processes whose parent is this one (the pool's snapshots are reaped into it).
int ChildProcesses() {
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream status(e.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("PPid:", 0) == 0 && std::stoi(line.substr(5)) == getpid()) ++n;
  }
  return n;
}

class Solver : public ::testing::Test {
 protected:
  app::SolveOptions Options(const std::string& level) {
    app::SolveOptions o;
    o.level = level;
    o.jobs = 2;
    o.budget = 120;
    o.workerExe = BQ_BALLQUEST_EXE;
    return o;
  }
};

TEST_F(Solver, AWinItFindsWinsAgainFromAFreshSessionTheSameWay) {
  const app::SolveResult r = app::SolveLevel(Options("levels/grassfield/00.tmj"));
  ASSERT_EQ(r.error, "");
  ASSERT_TRUE(r.solved) << "nearest " << r.bestDistance << " of " << r.routeLength;
  EXPECT_EQ(r.replay.outcome, engine::ReplayOutcome::Won);
  EXPECT_EQ(r.replay.steps, r.final.step);
  // The text round trip is what --solve writes and --replay reads.
  engine::Replay back;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(engine::WriteReplay(r.replay), back, errors)) << errors.front().ToString();
  for (int run = 0; run < 2; ++run) {
    game::LevelSession session(back.level);
    const game::LevelRunResult played = session.Play(back);
    EXPECT_EQ(played.outcome, engine::ReplayOutcome::Won);
    EXPECT_EQ(played.steps, r.final.step);
    EXPECT_EQ(played.ballPosition.x, r.final.x) << "bit for bit";
    EXPECT_EQ(played.ballPosition.y, r.final.y);
    EXPECT_EQ(played.coins, r.replay.coins);
  }
  EXPECT_EQ(ChildProcesses(), 0) << "every snapshot ended";
}

TEST_F(Solver, AGateBehindAWallNoJumpClearsIsReportedWithTheNearestPoint) {
  // A copy of the data with the level in the place of level 06: level 00 with a wall 13
  // units tall at x = 27.
  const std::filesystem::path old = engine::DataRoot();
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("bq_solver_" + std::to_string(getpid()));
  std::filesystem::remove_all(copy);
  std::filesystem::copy(old, copy, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::filesystem::path(BQ_APP_TEST_DIR) / "fixtures/unreachable_gate.tmj",
                             copy / "levels/grassfield/06.tmj",
                             std::filesystem::copy_options::overwrite_existing);
  engine::SetDataRoot(copy);
  app::SolveOptions o = Options("levels/grassfield/06.tmj");
  o.beam = 10;
  const app::SolveResult r = app::SolveLevel(o);
  engine::SetDataRoot(old);
  std::filesystem::remove_all(copy);
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.solved);
  EXPECT_LT(r.final.x, 27.0f) << "the ball stays before the wall";
  EXPECT_GT(r.bestDistance, 10.0f);
  EXPECT_LT(r.bestDistance, r.routeLength);
}

TEST_F(Solver, AStateMadeAgainFromItsHeldHistoryIsTheSameBitForBit) {
  app::SnapshotPool pool(2, 16, BQ_BALLQUEST_EXE);
  app::PlayState start;
  std::string error;
  ASSERT_TRUE(pool.Start("levels/grassfield/00.tmj", start, error)) << error;
  EXPECT_EQ(start.step, 0u);
  // Two segments by branching: right for 40 steps, then right and jump for 30.
  std::vector<app::SnapshotPool::Outcome> first, second, again;
  const auto a = pool.Branch({{pool.Root(0), game::kHoldRight, 40}}, first);
  ASSERT_GE(a[0], 0);
  const auto b = pool.Branch({{a[0], game::kHoldRight | game::kHoldJump, 30}}, second);
  ASSERT_GE(b[0], 0);
  EXPECT_EQ(second[0].events.size(), 1u) << "only jump is pressed anew";
  const app::PlayState& s = second[0].state;
  EXPECT_EQ(s.step, 70u);
  EXPECT_GT(s.x, start.x + 2.0f);
  const app::SnapshotPool::Script script{{{0, game::kHoldRight}, {40, game::kHoldRight | game::kHoldJump}},
                                         70};
  const auto c = pool.Replay({script, script}, again);
  ASSERT_GE(c[0], 0);
  ASSERT_GE(c[1], 0);
  EXPECT_NE(pool.TreeOf(c[0]), pool.TreeOf(c[1])) << "spread over the families";
  for (const auto& o : again) {
    EXPECT_EQ(o.state.step, s.step);
    EXPECT_EQ(o.state.x, s.x);
    EXPECT_EQ(o.state.y, s.y);
    EXPECT_EQ(o.state.vx, s.vx);
    EXPECT_EQ(o.state.vy, s.vy);
  }
}

TEST_F(Solver, TheHeldButtonsEventsReplayToTheSamePlay) {
  std::vector<engine::ReplayEvent> events;
  app::PlayState end;
  {
    game::LevelSession session("levels/grassfield/00.tmj");
    game::HeldButtons held(session.engine(), session.target());
    const std::pair<int, std::uint8_t> plan[] = {
        {0, game::kHoldRight}, {30, game::kHoldRight | game::kHoldJump}, {45, game::kHoldLeft}, {70, 0}};
    for (const auto& [until, set] : plan) {
      held.Hold(set);
      while (held.step() < static_cast<std::uint64_t>(until) + 15) session.Step();
    }
    events = held.events();
    end = app::ReadPlayState(session.engine(), session.manager(), held.step());
  }
  // press right (0); press jump (15); release right, release jump, press left (45); release left (60)
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[1], (engine::ReplayEvent{15, engine::ReplayAction::Press, "jump"}));
  EXPECT_EQ(events[2], (engine::ReplayEvent{45, engine::ReplayAction::Release, "right"}))
      << "releases come before presses in a step";
  EXPECT_EQ(events[4], (engine::ReplayEvent{45, engine::ReplayAction::Press, "left"}));
  engine::Replay replay;
  replay.level = "levels/grassfield/00.tmj";
  replay.events = events;
  replay.steps = end.step;
  game::LevelSession again(replay.level);
  engine::ReplayPlayer player(again.engine(), again.target(), replay);
  while (!player.finished()) again.Step();
  const app::PlayState r = app::ReadPlayState(again.engine(), again.manager(), player.step());
  EXPECT_EQ(r.step, end.step);
  EXPECT_EQ(r.x, end.x) << "bit for bit";
  EXPECT_EQ(r.y, end.y);
  EXPECT_EQ(r.vx, end.vx);
}

}  // namespace
