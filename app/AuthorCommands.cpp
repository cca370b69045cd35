/*
 * Runs the command-line tools for level authors: searching for a winning replay, linting,
 * measuring a level and exporting the Tiled project. AddAuthorOptions binds the switches to the
 * one object behind Author(), the parse fills it, and RunAuthorCommand then picks a single tool
 * from it. Solving and deep linting both go through SolveLevel, and its worker processes come back
 * into this program through --solver-worker. Tools return an exit code, while an empty result lets
 * the program carry on.
 */
#include "app/AuthorCommands.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/LevelStats.h"
#include "app/TiledProject.h"
#include "app/solver/LevelSolver.h"
#include "app/solver/SnapshotProcess.h"
#include "engine/level/LevelCatalogue.h"
#include "engine/level/LevelTools.h"
#include "engine/level/Replay.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "game/Registry.h"
#include "game/data/DataManager.h"
#include "game/play/GameManager.h"
#include "game/play/LevelRules.h"

namespace app {

// One object for the whole process, made on the first call. The parser keeps references into it,
// so it has to outlive the parse, which a function-local static does.
AuthorOptions& Author() {
  static AuthorOptions options;
  return options;
}

void AddAuthorOptions(CLI::App& cli) {
  AuthorOptions& o = Author();
  cli.add_option("--solve", o.solve,
                 "Find a winning replay of a level (levels/grassfield/03.tmj) by searching its play; "
                 "writes it to --out (default: next to the level)");
  cli.add_option("--budget", o.budget, "Seconds --solve may search (default 60)")
      ->check(CLI::Range(1.0, 86400.0));
  cli.add_option("--coins", o.coins, "--solve: a win must take all coins, or any (default)")
      ->check(CLI::IsMember({"all", "any"}));
  cli.add_option("--jobs", o.jobs, "--solve, --lint --deep: processes playing at once (default 4)")
      ->check(CLI::Range(1, 256));
  // A `beam` of 0 lies outside this range and so means that no width was given.
  cli.add_option("--beam", o.beam, "--solve: states kept per step of the search (default: 10, then wider)")
      ->check(CLI::Range(1, 1000));
  cli.add_option("--stats", o.stats, "Print the report of a level (its replay must lie next to it)");
  cli.add_flag("--markdown", o.markdown, "--stats: one row of the table in docs/LEVELS.md");
  cli.add_flag("--export-tiled-project", o.exportTiled,
               "Write data/levels/ballquest.tiled-project (every placeable class for the Tiled editor)");
  cli.add_flag("--check", o.check,
               "--export-tiled-project: only compare with the files on disk (1 when stale)");
  cli.add_flag("--deep", o.deep, "--lint: also ask the solver whether each level's gate can be reached");
  cli.add_option("--level", o.level, "Play this level in the window (levels/grassfield/03.tmj)");
  cli.add_flag("--watch", o.watch, "--level: reload the level when its file changes");
  // Takes exactly four values, which RunAuthorCommand reads by position. The empty group hides the
  // option from --help.
  cli.add_option("--solver-worker", o.solverWorker, "(internal) a snapshot family of --solve")
      ->expected(4)
      ->group("");
}

// A path that names no file from the current folder is returned untouched, on the assumption that
// it is data-relative already. With a data root of /g/data, /g/data/levels/a.tmj becomes
// levels/a.tmj, while /g/other/a.tmj stays as typed.
std::string DataRelativeLevel(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return path;
  // Both sides are made canonical because lexically_relative compares text only: a symlink or a
  // `..` in one of them would spoil the match.
  const auto full = std::filesystem::weakly_canonical(path, ec);
  const auto root = std::filesystem::weakly_canonical(engine::DataRoot(), ec);
  const auto rel = full.lexically_relative(root);
  // An empty result means no relative form exists; a leading `..` means the file lies outside the
  // data folder.
  if (rel.empty() || *rel.begin() == "..") return path;
  return rel.generic_string();
}

namespace {

/// The tools play many sessions on a record kept in memory on purpose: the log's note about
/// it would repeat for each. Everything else goes on to stderr as before.
class QuietMemoryRecord {
 public:
  QuietMemoryRecord() {
    m_previous = engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
      // rfind with position 0 tests the start of the line only, so a line that merely contains
      // this text is still printed.
      if (line.rfind("PlayerData: no preference store", 0) == 0) return;
      std::fprintf(stderr, "%s%.*s\n",
                   level == engine::LogLevel::Error     ? "error: "
                   : level == engine::LogLevel::Warning ? "warning: "
                                                        : "",
                   static_cast<int>(line.size()), line.data());
    });
  }
  // Puts the earlier sink back, so the filter lasts exactly as long as this object.
  ~QuietMemoryRecord() { engine::Log::SetSink(m_previous); }

 private:
  engine::Log::Sink m_previous;
};

/// Writes through a temporary next to the file, so a reader never sees half of it.
bool WriteText(const std::filesystem::path& file, const std::string& text) {
  // The temporary is in the target's own folder, which keeps the rename within one file system:
  // 03.replay is written as 03.replay.tmp first.
  const std::filesystem::path tmp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the file is renamed.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may fail only when it is pushed out, as on a full disk; returning here leaves
    // the old target untouched.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

// Returns 0 only when a win was found and its replay written. An error and a search that ended
// without a win both give 1, with different messages.
int Solve(const std::string& out) {
  const AuthorOptions& a = Author();
  SolveOptions o;
  o.level = DataRelativeLevel(a.solve);
  o.budget = a.budget;
  o.allCoins = a.coins == "all";
  o.jobs = a.jobs;
  o.beam = a.beam;
  o.progress = stdout;
  const SolveResult r = SolveLevel(o);
  if (!r.error.empty()) {
    std::fprintf(stderr, "ballquest: %s\n", r.error.c_str());
    return 1;
  }
  if (!r.solved) {
    // The steps are turned into seconds at 0.02 s each, so 500 steps print as 10.00 s.
    std::printf(
        "solve %s: no win found in %.1f s (%d beam(s), %llu segments played); the nearest the ball came: "
        "%.1f of "
        "%.1f units from the gate, at (%.2f, %.2f) after %.2f s of play\n",
        o.level.c_str(), r.seconds, r.rounds, static_cast<unsigned long long>(r.segments), r.bestDistance,
        r.routeLength, r.final.x, r.final.y, static_cast<double>(r.final.step) * 0.02);
    return 1;
  }
  engine::Replay replay = r.replay;
  // Stamps the replay with the hash of the level file it was found on.
  replay.levelHash = engine::LevelFileHash(o.level);
  std::filesystem::path file = out;
  // Without --out, levels/grassfield/03.tmj gives levels/grassfield/03.replay under the data root.
  // If `o.level` is absolute, joining the paths drops the root, and the replay still lands next to
  // its level.
  if (file.empty()) file = engine::DataRoot() / std::filesystem::path(o.level).replace_extension(".replay");
  if (!WriteText(file, engine::WriteReplay(replay))) {
    std::fprintf(stderr, "ballquest: cannot write %s\n", file.string().c_str());
    return 1;
  }
  std::printf(
      "solved %s in %.1f s (%d job(s), %d beam(s), %llu segments; in the snapshots %.1f s forking, %.1f s "
      "playing): won after %.2f s of play (%llu steps), coins %d, hearts %d; replayed twice, the same bit "
      "for "
      "bit\nreplay written: %s\n",
      o.level.c_str(), r.seconds, a.jobs, r.rounds, static_cast<unsigned long long>(r.segments),
      r.forkSeconds, r.playSeconds, replay.time, static_cast<unsigned long long>(replay.steps), replay.coins,
      r.final.hearts, file.string().c_str());
  return 0;
}

}  // namespace

// The three stages add up: the loader's result is kept in `code`, and each playability or solver
// complaint raises `findings`. Only a rules file that fails to load ends the run early.
int LintAll(bool deep, const DeepLintOptions& d) {
  const engine::LevelOptions options = game::GameManager::LevelLoadOptions();
  // One engine plans every level (its template cache serves them all).
  engine::Engine planner;
  // The types must be registered before the lint and the planning below, which both work from this
  // engine.
  game::RegisterAllTypes(planner.types());
  int code = engine::LintLevels(engine::DataRoot().string(), planner.types(), options);
  game::LevelRules rules;
  std::string error;
  if (!game::LevelRules::Load(kLevelRulesFile, rules, error)) {
    std::printf("playability: %s\n", error.c_str());
    return 1;
  }
  const engine::LevelCatalogue catalogue = engine::LevelCatalogue::Scan(planner, options);
  int levels = 0, findings = 0;
  for (const engine::LevelEntry& e : catalogue.entries()) {
    // Entries that are not ok are left out of the playability rules, the solver and the level
    // count.
    if (!e.ok()) continue;
    ++levels;
    const engine::LevelPlan plan = engine::PlanLevel(planner, e.file, options);
    for (const engine::LevelError& f : game::CheckPlayability(plan, options, rules)) {
      std::printf("%s\n", f.ToString().c_str());
      ++findings;
    }
    if (!deep) continue;
    SolveOptions o;
    o.level = e.file;
    o.budget = d.budget;
    o.jobs = d.jobs;
    o.beam = d.beam;
    o.workerExe = d.workerExe;
    const SolveResult r = SolveLevel(o);
    if (r.solved) {
      std::printf("%s: the solver reaches the gate (a win after %.2f s of play, found in %.1f s)\n",
                  e.file.c_str(), r.replay.time, r.seconds);
      // A solved level adds no finding; past this point the level counts as one, whether the
      // solver failed or found no route.
      continue;
    }
    ++findings;
    if (!r.error.empty())
      std::printf("%s: the solver could not play it: %s\n", e.file.c_str(), r.error.c_str());
    else
      std::printf(
          "%s: no route to the gate found in %.0f s of search: the ball came no nearer than %.1f of %.1f "
          "units "
          "(at %.1f, %.1f)\n",
          e.file.c_str(), r.seconds, r.bestDistance, r.routeLength, r.final.x, r.final.y);
  }
  std::printf("playability: %d level(s), %d finding(s)%s\n", levels, findings,
              deep ? " (with the solver)" : "");
  return code != 0 || findings != 0 ? 1 : 0;
}

// The order of the tests decides when several tools are asked for: worker, solve, lint, export,
// then stats. --level and --watch are not handled here, so alone they give an empty result.
std::optional<int> RunAuthorCommand(bool lint, const std::string& out) {
  (void)lint;
  const AuthorOptions& a = Author();
  // Has to stay in scope until the return, as its destructor restores the log.
  const QuietMemoryRecord quiet;
  if (a.solverWorker.size() == 4) {
    try {
      return RunSnapshotWorker(std::stoi(a.solverWorker[0]), std::stoi(a.solverWorker[1]),
                               std::stoi(a.solverWorker[2]), a.solverWorker[3]);
    } catch (const std::exception&) {
      // std::stoi throws on text that is no number; such a worker ends with 2, apart from the
      // tools' own 1.
      return 2;
    }
  }
  if (!a.solve.empty()) return Solve(out);
  // On Linux /proc/self/exe is the running program, so the solver's workers start from the same
  // executable.
  if (lint) return LintAll(a.deep, DeepLintOptions{a.budget, a.jobs, a.beam, "/proc/self/exe"});
  if (a.exportTiled) return ExportTiledProject(out, a.check);
  if (!a.stats.empty()) {
    const LevelStats s = MeasureLevel(DataRelativeLevel(a.stats));
    std::fputs(a.markdown ? StatsTableRow(s).c_str() : FormatStats(s).c_str(), stdout);
    // A level without a replay file passes; one with a replay passes only if that replay wins.
    return s.error.empty() && (s.replayFile.empty() || s.replayWins) ? 0 : 1;
  }
  return std::nullopt;
}

}  // namespace app
