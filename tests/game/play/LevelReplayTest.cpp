// Every shipped level has a replay that wins it, headless, the same way on every run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/DataPath.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

class LevelReplay : public playtest::PlayWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelReplay, WinsTheSameWayEveryRun) {
  const std::filesystem::path file =
      engine::DataRoot() / "levels/grassfield" / (std::string(GetParam()) + ".replay");
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(text.str(), replay, errors));
  EXPECT_EQ(replay.outcome, engine::ReplayOutcome::Won);

  const game::LevelRunResult first = game::RunReplayFile(file.string());
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.outcome, engine::ReplayOutcome::Won);
  EXPECT_EQ(first.coins, replay.coins) << "the coins the recording collected";
  const game::LevelRunResult second = game::RunReplayFile(file.string());
  EXPECT_EQ(second.outcome, first.outcome);
  EXPECT_EQ(second.steps, first.steps);
  EXPECT_EQ(second.coins, first.coins);
  EXPECT_EQ(second.ballPosition.x, first.ballPosition.x) << "bit for bit";
  EXPECT_EQ(second.ballPosition.y, first.ballPosition.y);
}

INSTANTIATE_TEST_SUITE_P(GrassField, LevelReplay, ::testing::Values("00", "01", "02", "03", "04", "05"),
                         [](const auto& info) { return std::string("Level") + info.param; });

TEST(LevelReplayErrors, BrokenReplayIsRefusedWithItsLine) {
  const auto file = std::filesystem::temp_directory_path() / "bq_broken.replay";
  std::ofstream(file)
      << "ballquest-replay 1\nlevel levels/grassfield/00.tmj\noutcome won\nsteps 10\n3 press up\n";
  const game::LevelRunResult r = game::RunReplayFile(file.string());
  EXPECT_NE(r.error.find("line 5"), std::string::npos) << r.error;
  std::filesystem::remove(file);
  EXPECT_NE(game::RunReplayFile("/nonexistent/x.replay").error, "");
}

}  // namespace
