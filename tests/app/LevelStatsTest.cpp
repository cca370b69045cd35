// The level report of a shipped level: what it holds as built, and its replay's time and
// tightness.
#include <gtest/gtest.h>

#include "../game/frame/FrameTestSupport.h"
#include "app/LevelStats.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/Replay.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"
#include "game/data/DataManager.h"
#include "game/play/GameManager.h"

namespace {

TEST(LevelStats, ReportWhatTheLevelHoldsAndHowItsReplayWins) {
  engine::Engine engine;
  gametest::EnsureAllTypes(engine);
  const std::string level = "levels/grassfield/00.tmj";
  const app::LevelStats s = app::MeasureLevel(level);
  // Fatal, because the figures below mean nothing when the level could not be measured.
  ASSERT_EQ(s.error, "");
  const engine::LevelPlan plan = engine::PlanLevel(engine, level, game::GameManager::LevelLoadOptions());
  int coins = 0;
  // Counting from the plan gives an expected value that follows the level file, so adding a coin
  // to the level does not break the coin checks below.
  for (const auto& e : plan.entries) coins += e.cls == "Coin" ? 1 : 0;
  EXPECT_EQ(s.coins, coins);
  EXPECT_EQ(s.coinAmount, 50 * coins) << "each at the template's 50";
  // at() throws for a class the report lacks, so a missing entry fails the test instead of passing
  // as 0.
  EXPECT_EQ(s.classes.at("Ball"), 1);
  EXPECT_EQ(s.classes.at("Coin"), coins);
  EXPECT_EQ(s.checkpoints, s.classes.at("CheckPoint"));
  EXPECT_FLOAT_EQ(s.width, plan.frame.Bounds().w);
  EXPECT_GT(s.route, 30.0f);

  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  ASSERT_TRUE(engine::ParseReplay(*engine::ReadWholeFile(engine::DataRoot() / "levels/grassfield/00.replay"),
                                  replay, errors));
  EXPECT_EQ(s.replayFile, "levels/grassfield/00.replay");
  EXPECT_TRUE(s.replayWins);
  EXPECT_EQ(s.bestSteps, replay.steps);
  EXPECT_EQ(s.events, static_cast<int>(replay.events.size()));
  EXPECT_GE(s.tolerant, 0);
  // Together with the check above this asks for 0 <= tolerant < events, which a replay without
  // events could not meet.
  EXPECT_LT(s.tolerant, s.events) << "some input of a fast win is tight";
  const std::string text = app::FormatStats(s);
  // The padding after "coins" is part of the match, so a change of column width in FormatStats has
  // to be repeated here.
  EXPECT_NE(text.find("coins        " + std::to_string(coins)), std::string::npos) << text;
  EXPECT_NE(app::StatsTableRow(s).find("| 00 | 40 |"), std::string::npos) << app::StatsTableRow(s);
}

}  // namespace
