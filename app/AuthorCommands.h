#pragma once
/// The level author's tools on the command line:
///   --solve LEVEL [--out FILE] [--budget S] [--coins all|any] [--jobs N]   find a win, write its replay
///   --stats LEVEL [--markdown]          the level report (length, objects, replay time, tightness)
///   --export-tiled-project [--out FILE] [--check]   the Tiled project of every placeable class
///   --lint [--deep]                     the level checks, the playability rules (and the solver's verdict)
///   --level FILE --watch                play a level in the window, reloaded when the file changes
/// Each prints what it does and ends the program with an exit code (0: fine), except --watch.
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

struct AuthorOptions {
  std::string solve;
  double budget = 60.0;
  std::string coins = "any";
  int jobs = 4;
  int beam = 0;
  std::string stats;
  bool markdown = false;
  bool exportTiled = false;
  bool check = false;
  bool deep = false;
  std::string level;
  bool watch = false;
  std::vector<std::string> solverWorker;  ///< internal: FD TREE SLOT LEVEL of a snapshot family
};

/// The options as parsed.
AuthorOptions& Author();
/// Adds the options to the command line.
void AddAuthorOptions(CLI::App& cli);
/// Runs a tool that ends the program and returns its exit code; nothing when none was asked
/// for. `lint` and `out` are the level commands' own options. Types and the data folder must
/// be set up.
std::optional<int> RunAuthorCommand(bool lint, const std::string& out);
/// Where the playability rules live, data-relative.
inline constexpr const char* kLevelRulesFile = "settings/level_rules.json";

struct DeepLintOptions {
  double budget = 60.0;  ///< seconds the solver may search each level
  int jobs = 4;
  int beam = 0;
  std::string workerExe = "/proc/self/exe";  ///< the game's executable (answers --solver-worker)
};
/// `--lint [--deep]`: the loader's checks of every level (`engine::LintLevels`), then the
/// playability rules of `kLevelRulesFile`, then with `deep` the solver on each level; every
/// finding one line, a summary; 0 when there is none.
int LintAll(bool deep, const DeepLintOptions& options = {});

/// A level path as the catalogue names it ("levels/grassfield/03.tmj") from what a user
/// typed: that form, a path of a file inside the data folder, or an absolute one.
std::string DataRelativeLevel(const std::string& path);

}  // namespace app
