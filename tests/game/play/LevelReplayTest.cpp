// Every level under data/levels has a replay that wins it, headless, the same way on every
// run, made for the level file as it is now.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/DataPath.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

/// Data-relative paths of the files under data/levels ending in `extension`, sorted.
std::vector<std::string> LevelFiles(const std::string& extension) {
  std::vector<std::string> out;
  const std::filesystem::path root = engine::DataRoot();
  // An error opening the folder goes into `ec` and gives an empty range instead of throwing, so a
  // missing levels folder simply yields no paths.
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root / "levels", ec))
    if (e.is_regular_file() && e.path().extension() == extension)
      out.push_back(e.path().lexically_relative(root).generic_string());
  // Directory iteration has no specified order; sorting keeps the order of the generated tests the
  // same on every machine.
  std::sort(out.begin(), out.end());
  return out;
}

// Reads the bytes untranslated. A file that can't be opened gives an empty string, so the failure
// shows up when the text is parsed, not here.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Turns a path into a test name, which GoogleTest limits to letters, digits and underscores:
// "levels/grassfield/00.replay" becomes "grassfield/00", then "grassfield_00". Names must be
// unique within a suite, so two levels whose paths differ only in punctuation would clash.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  name = name.substr(name.find('/') + 1);  // after "levels/"
  name = name.substr(0, name.rfind('.'));
  // The cast matters because `std::isalnum` is undefined for negative values, which a plain `char`
  // can hold.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class LevelReplay : public playtest::PlayWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelReplay, WinsTheSameWayEveryRun) {
  const std::filesystem::path file = engine::DataRoot() / GetParam();
  // The file is parsed here as well as by `RunReplayFile`, because the expected outcome and coin
  // count come from the recording itself.
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(ReadText(file), replay, errors)) << errors.front().ToString();
  EXPECT_EQ(replay.outcome, engine::ReplayOutcome::Won);

  const game::LevelRunResult first = game::RunReplayFile(file.string());
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.outcome, engine::ReplayOutcome::Won);
  EXPECT_EQ(first.coins, replay.coins) << "the coins the recording collected";
  // The second run starts again from the file and is held to the first run's result, not to the
  // recording, so it tests repeatability alone.
  const game::LevelRunResult second = game::RunReplayFile(file.string());
  EXPECT_EQ(second.outcome, first.outcome);
  EXPECT_EQ(second.steps, first.steps);
  EXPECT_EQ(second.coins, first.coins);
  // Exact equality on floats is intended: a tolerance would hide small drift between runs.
  EXPECT_EQ(second.ballPosition.x, first.ballPosition.x) << "bit for bit";
  EXPECT_EQ(second.ballPosition.y, first.ballPosition.y);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(LevelFiles(".replay")), TestName);

// Runs over the level files, not the replays, so a level without a replay fails here;
// `LevelReplay` only gets the replays that exist and could not notice one missing.
class LevelHasReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelHasReplay, MadeForTheLevelAsItIsNow) {
  const std::string level = GetParam();
  // The replay sits beside its level under the same name: "levels/grassfield/00.tmj" is paired
  // with "levels/grassfield/00.replay".
  const std::string replayPath = std::filesystem::path(level).replace_extension(".replay").generic_string();
  const std::string solve = "solve it again and commit the replay: build/app/ballquest --solve " + level;
  const std::filesystem::path file = engine::DataRoot() / replayPath;
  ASSERT_TRUE(std::filesystem::exists(file)) << level << " has no replay; " << solve;
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(ReadText(file), replay, errors)) << errors.front().ToString();
  EXPECT_EQ(replay.level, level) << replayPath << " names another level";
  // An empty hash would also fail the comparison below, but with the misleading message that the
  // level had changed; stopping here tells the two cases apart.
  ASSERT_FALSE(replay.levelHash.empty())
      << replayPath << " does not say which version of the level it won; " << solve;
  EXPECT_EQ(replay.levelHash, engine::LevelFileHash(level))
      << level << " changed since " << replayPath << " was made; " << solve;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelHasReplay, ::testing::ValuesIn(LevelFiles(".tmj")), TestName);

// A tap made between two steps is recorded as a press and a release in one step; played back
// it jumps exactly as the tap did, on every run.
class TapReplay : public playtest::PlayWorld {};

TEST_F(TapReplay, ATapRecordedInOneStepJumpsOnReplayTheSameWay) {
  std::vector<float> heights[2];
  for (auto& run : heights) {
    // `Play` drops the previous session and builds a new one, so the second run inherits nothing
    // from the first.
    Play();
    ASSERT_TRUE(session->ok());
    Seconds(2.0f);  // the hop-in is over, the ball rests
    engine::Replay recorded;
    {
      // The inner block ends the recorder's life before a player is attached to the same engine.
      engine::ReplayRecorder recorder(session->engine());
      Steps(3);
      // No step runs between press and release, which is what puts both events on one step number.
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
  // The tap was recorded after three steps, so the first sample, taken one step into playback,
  // serves as the resting height.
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
