// Start-up of the game as a player sees it: from exec of `ballquest` until its first frame
// is on screen. Each iteration spawns the game with `--frames 2` and times, from just before
// the spawn, the moment its log says the first frame was presented (the line is written
// right after that present). Run under a display: xvfb-run -a -s "-screen 0 1280x720x24".
//
//   BQ_BALLQUEST=<path>   the game to start (default: ../app/ballquest next to this program)
//   BQ_STARTUP_ARGS="..." extra arguments for the game
//   BQ_STARTUP_COMPARE=<path>  another build, started in turn with the first (compare_* counters)
//
// A warm-up start first fills the art disk cache in a throwaway save folder, as any start
// after a player's first has it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GamePath.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using benchgame::GamePath;

struct Start {
  double firstFrameMs = -1;  // exec until the first-frame line arrived, measured here
  double loggedMs = -1;      // the game's own figure (from its process start time, 10 ms steps)
};

// Spawns the game once and waits for it to end; the timing stops at the first-frame line.
Start RunOnce(const std::string& game, const fs::path& saveDir) {
  std::vector<std::string> args = {game, "--frames", "2", "--save-dir", saveDir.string()};
  if (const char* extra = std::getenv("BQ_STARTUP_ARGS")) {
    std::istringstream words(extra);
    for (std::string w; words >> w;) args.push_back(w);
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Start s;
  if (rc != 0) {
    close(out[0]);
    return s;
  }
  FILE* in = fdopen(out[0], "r");
  char line[1024];
  while (in && std::fgets(line, sizeof line, in)) {
    if (s.firstFrameMs >= 0) continue;  // drain the rest so the game never blocks on the pipe
    const char* at = std::strstr(line, "first frame presented ");
    if (!at) continue;
    s.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    s.loggedMs = std::atof(at + std::strlen("first frame presented "));
  }
  if (in) std::fclose(in);
  int status = 0;
  waitpid(pid, &status, 0);
  return s;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

void BM_ExecToFirstFrame(benchmark::State& state) {
  const std::string game = GamePath();
  const char* other = std::getenv("BQ_STARTUP_COMPARE");
  const std::string compare = other ? other : "";
  const fs::path saveDir = fs::temp_directory_path() / ("bq_bench_startup_" + std::to_string(getpid()));
  const fs::path compareSaveDir = saveDir.string() + "_compare";
  if (RunOnce(game, saveDir).firstFrameMs < 0 ||
      (!compare.empty() && RunOnce(compare, compareSaveDir).firstFrameMs < 0)) {
    state.SkipWithError(("no first frame from " + game + " (is there a display?)").c_str());
    return;
  }
  std::vector<double> times, logged, compared;
  for (auto _ : state) {
    // Taking turns with the other build, first one then the other, shares out other load fairly.
    const bool compareFirst = !compare.empty() && times.size() % 2 == 1;
    if (compareFirst) compared.push_back(RunOnce(compare, compareSaveDir).firstFrameMs);
    const Start s = RunOnce(game, saveDir);
    if (!compare.empty() && !compareFirst) compared.push_back(RunOnce(compare, compareSaveDir).firstFrameMs);
    if (s.firstFrameMs < 0) {
      state.SkipWithError("a start showed no first frame");
      break;
    }
    state.SetIterationTime(s.firstFrameMs / 1000.0);
    times.push_back(s.firstFrameMs);
    logged.push_back(s.loggedMs);
  }
  if (!times.empty()) {
    state.counters["median_ms"] = Median(times);
    state.counters["fastest_ms"] = *std::min_element(times.begin(), times.end());  // least disturbed
    state.counters["logged_median_ms"] = Median(logged);
  }
  if (!compared.empty()) {
    state.counters["compare_median_ms"] = Median(compared);
    state.counters["compare_fastest_ms"] = *std::min_element(compared.begin(), compared.end());
  }
  std::error_code ec;
  fs::remove_all(saveDir, ec);
  fs::remove_all(compareSaveDir, ec);
}
BENCHMARK(BM_ExecToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
