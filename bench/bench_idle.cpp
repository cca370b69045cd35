// What the game costs while the player only looks: the process's CPU seconds per wall second
// (all threads, the renderer's included) over a stretch of the home screen and of a level
// nobody touches, and its peak memory. Each iteration starts the game, lets it settle on the
// screen, measures, then asks it to quit (SIGTERM, as a window manager would). Run under a
// display: xvfb-run -a -s "-screen 0 1280x720x24".
//
//   BQ_BALLQUEST=<path>        the game (default: ../app/ballquest next to this program)
//   BQ_IDLE_COMPARE=<path>     another build, run in turn with the first (compare_* counters)
//   BQ_IDLE_SECONDS=10         the measured stretch, seconds
//   BQ_IDLE_SETTLE=8           seconds from start until measuring (boot, the mask, the level)
//   BQ_IDLE_LEVEL=levels/grassfield/05.tmj   the level of the level case
//
// A warm-up start first fills the art disk cache in a throwaway save folder, as any start
// after a player's first has it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GamePath.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using benchgame::GamePath;

double EnvNumber(const char* name, double fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atof(v) : fallback;
}

std::string LevelPath() {
  const char* v = std::getenv("BQ_IDLE_LEVEL");
  return v && *v ? v : "levels/grassfield/05.tmj";
}

// User + system CPU seconds of a process, all its threads, from /proc.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  double user = 0, sys = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) user = std::atof(field.c_str());
    if (i == 15) sys = std::atof(field.c_str());
  }
  return (user + sys) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Peak resident memory of a process, MiB (VmHWM).
double PeakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

struct Idle {
  double cores = -1;    // CPU seconds per wall second over the measured stretch
  double peakMiB = -1;  // peak resident memory at its end
};

// Starts the game with `extra` arguments, waits `settle` s, measures `seconds` s, ends it.
Idle RunOnce(const std::string& game, const fs::path& saveDir, const std::vector<std::string>& extra,
             double settle, double seconds) {
  std::vector<std::string> args = {game, "--save-dir", saveDir.string(), "--log-off"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  Idle idle;
  if (rc != 0) return idle;
  std::this_thread::sleep_for(std::chrono::duration<double>(settle));
  const double cpu0 = CpuSeconds(pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu1 = CpuSeconds(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  if (cpu0 >= 0 && cpu1 >= 0) {
    idle.cores = (cpu1 - cpu0) / wall;
    idle.peakMiB = PeakMiB(pid);
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return idle;
}

void Measure(benchmark::State& state, const std::vector<std::string>& extra) {
  const std::string game = GamePath();
  const char* other = std::getenv("BQ_IDLE_COMPARE");
  const std::string compare = other ? other : "";
  const double settle = EnvNumber("BQ_IDLE_SETTLE", 8), seconds = EnvNumber("BQ_IDLE_SECONDS", 10);
  const fs::path saveDir = fs::temp_directory_path() / ("bq_bench_idle_" + std::to_string(getpid()));
  const fs::path compareSaveDir = saveDir.string() + "_compare";
  // Warm-up starts: the art disk cache and the save folder as a returning player has them.
  if (RunOnce(game, saveDir, extra, settle, 0.5).cores < 0 ||
      (!compare.empty() && RunOnce(compare, compareSaveDir, extra, settle, 0.5).cores < 0)) {
    state.SkipWithError(("no run of " + game + " (is there a display?)").c_str());
    return;
  }
  double cores = 0, peak = 0, compareCores = 0, comparePeak = 0;
  int runs = 0;
  for (auto _ : state) {
    // Taking turns, first one build then the other, shares out other load fairly.
    const bool compareFirst = !compare.empty() && runs % 2 == 1;
    Idle c;
    if (compareFirst) c = RunOnce(compare, compareSaveDir, extra, settle, seconds);
    const Idle s = RunOnce(game, saveDir, extra, settle, seconds);
    if (!compare.empty() && !compareFirst) c = RunOnce(compare, compareSaveDir, extra, settle, seconds);
    if (s.cores < 0 || (!compare.empty() && c.cores < 0)) {
      state.SkipWithError("a run ended early");
      break;
    }
    state.SetIterationTime(seconds);
    cores += s.cores;
    peak = std::max(peak, s.peakMiB);
    compareCores += c.cores;
    comparePeak = std::max(comparePeak, c.peakMiB);
    ++runs;
  }
  if (runs > 0) {
    state.counters["cores"] = cores / runs;
    state.counters["peak_MiB"] = peak;
    if (!compare.empty()) {
      state.counters["compare_cores"] = compareCores / runs;
      state.counters["compare_peak_MiB"] = comparePeak;
    }
  }
  std::error_code ec;
  fs::remove_all(saveDir, ec);
  fs::remove_all(compareSaveDir, ec);
}

void BM_IdleHome(benchmark::State& state) { Measure(state, {}); }
void BM_IdleLevel(benchmark::State& state) { Measure(state, {"--level", LevelPath()}); }

BENCHMARK(BM_IdleHome)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_IdleLevel)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
