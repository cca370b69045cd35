#pragma once
/// The level tools of the command line: --lint, --render-level FILE --out PNG, --replay FILE
/// (played headless; prints the outcome, the level's coins and the time), --soak SECONDS
/// (every shipped replay in a loop, see Soak.h) and --record FILE
/// (the next level played in the window is written as a replay when it is won or lost, or
/// when the game closes).
#include <memory>
#include <optional>
#include <string>

namespace CLI {
class App;
}
namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace app {

struct LevelCommandOptions {
  bool lint = false;
  std::string renderLevel;
  std::string out;
  std::string replay;
  std::string record;
  double soak = 0;  ///< > 0: play every shipped replay in a loop this many seconds (Soak.h)
};

/// The options as parsed.
LevelCommandOptions& LevelCommands();
/// Adds the options to the command line.
void AddLevelOptions(CLI::App& cli);
/// Runs a tool that ends the program (lint, render, replay) and returns its exit code;
/// nothing when none was asked for. The data folder must be set up; `types` are every
/// component type the levels name.
std::optional<int> RunLevelCommand(const engine::TypeRegistry& types);

/// Records the next level played (with --record); null without it. Keep it alive as long as
/// the engine runs.
class LevelRecording;
std::shared_ptr<LevelRecording> StartRecording(engine::Engine& engine);

}  // namespace app
