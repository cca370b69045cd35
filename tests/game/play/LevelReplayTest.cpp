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
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root / "levels", ec))
    if (e.is_regular_file() && e.path().extension() == extension)
      out.push_back(e.path().lexically_relative(root).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  name = name.substr(name.find('/') + 1);  // after "levels/"
  name = name.substr(0, name.rfind('.'));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class LevelReplay : public playtest::PlayWorld, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelReplay, WinsTheSameWayEveryRun) {
  const std::filesystem::path file = engine::DataRoot() / GetParam();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(ReadText(file), replay, errors)) << errors.front().ToString();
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

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(LevelFiles(".replay")), TestName);

class LevelHasReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelHasReplay, MadeForTheLevelAsItIsNow) {
  const std::string level = GetParam();
  const std::string replayPath = std::filesystem::path(level).replace_extension(".replay").generic_string();
  const std::string solve = "solve it again and commit the replay: build/app/ballquest --solve " + level;
  const std::filesystem::path file = engine::DataRoot() / replayPath;
  ASSERT_TRUE(std::filesystem::exists(file)) << level << " has no replay; " << solve;
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(ReadText(file), replay, errors)) << errors.front().ToString();
  EXPECT_EQ(replay.level, level) << replayPath << " names another level";
  ASSERT_FALSE(replay.levelHash.empty())
      << replayPath << " does not say which version of the level it won; " << solve;
  EXPECT_EQ(replay.levelHash, engine::LevelFileHash(level))
      << level << " changed since " << replayPath << " was made; " << solve;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelHasReplay, ::testing::ValuesIn(LevelFiles(".tmj")), TestName);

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
