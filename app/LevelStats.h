#pragma once
/// The level report (`ballquest --stats LEVEL`): what a level holds, how long its route is,
/// the time of its shipped replay, and how tight that route is to play: how many of the
/// replay's presses and releases still win when each is moved 3 physics steps earlier or
/// later (a difficulty figure; a tight level forgives few).
#include <map>
#include <string>

namespace app {

struct LevelStats {
  std::string level;   ///< data-relative map path
  std::string error;   ///< why it could not be measured ("" when it was)
  float width = 0;     ///< the map's width, world units
  float route = 0;     ///< route length from the ball's start to the gate, world units
  int coins = 0;       ///< coin objects
  int coinAmount = 0;  ///< coins they pay in all
  int hearts = 0;      ///< extra hearts lying in the level
  int checkpoints = 0;
  std::map<std::string, int> classes;  ///< objects by Tiled class
  // From the replay next to the level ("" / 0 when there is none).
  std::string replayFile;
  bool replayWins = false;  ///< the replay, played now, wins
  double bestTime = 0;      ///< seconds of play of the replay's win
  std::uint64_t bestSteps = 0;
  int events = 0;    ///< presses and releases in the replay
  int tolerant = 0;  ///< of those, how many still win moved by `shift` steps either way
  int shift = 3;     ///< physics steps
};

/// Measures `level` (data-relative); the replay is `<level>.replay` next to it.
LevelStats MeasureLevel(const std::string& level, int shift = 3);
/// The report as a few lines of text.
std::string FormatStats(const LevelStats& s);
/// The report as one row of the table in docs/LEVELS.md (tools/level_table.sh writes the
/// header): level, width, route, coins (their value), hearts, checkpoints, best time, tight
/// inputs, objects by class.
std::string StatsTableRow(const LevelStats& s);

}  // namespace app
