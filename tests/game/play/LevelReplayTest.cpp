// Every shipped level has a replay that wins it, headless, the same way on every run.
#include <gtest/gtest.h>

#include <algorithm>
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

// A tap made between two steps is recorded as a press and a release in one step; played back
// it jumps exactly as the tap did, on every run.
class TapReplay : public playtest::PlayWorld {};

TEST_F(TapReplay, ATapRecordedInOneStepJumpsOnReplayTheSameWay) {
  std::vector<float> heights[2];
  for (auto& run : heights) {
    Play();
    ASSERT_TRUE(session->ok());
    Seconds(2.0f);  // the hop-in is over, the ball rests
    engine::Replay recorded;
    {
      engine::ReplayRecorder recorder(session->engine());
      Steps(3);
      recorder.Press("jump");
      recorder.Release("jump");
      Steps(3);
      recorded = recorder.Finish("levels/grassfield/00.tmj", engine::ReplayOutcome::Playing, 0);
    }
    ASSERT_EQ(recorded.events.size(), 2u);
    EXPECT_EQ(recorded.events[0].step, recorded.events[1].step) << "press and release share their step";
    engine::ReplayPlayer player(session->engine(), session->target(), recorded);
    for (int i = 0; i < 40; ++i) {
      Steps(1);
      run.push_back(TheBall().transform().position().y);
    }
  }
  const float rest = heights[0].front();
  EXPECT_GT(*std::max_element(heights[0].begin(), heights[0].end()), rest + 1.0f) << "the tap jumped";
  EXPECT_EQ(heights[0], heights[1]) << "bit for bit on every run";
}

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
