/*
 * Plays the recorded levels over and over, compares each outcome and coin count with the
 * recording, and watches the heap and the log meanwhile. The replays are found once and sorted, so
 * every round plays the same list in the same order, and the first round sets the heap baseline.
 * For the duration a log sink of its own counts error lines, which end the run after the round
 * they appear in.
 */
#include "app/Soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/level/Replay.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/play/LevelSession.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// Growth of exactly 1,048,576 bytes still passes. The report divides by 1e6, so this limit would
// read as 1.049 MB there.
constexpr std::size_t kAllowedGrowth = 1 << 20;  // bytes after the first round
}  // namespace

int RunSoak(double seconds, const fs::path& dataDir) {
  std::vector<fs::path> replays;
  std::error_code ec;
  // With the error code a missing folder gives an empty walk instead of an exception, and ends in
  // the "no replays" message below.
  for (const auto& e : fs::recursive_directory_iterator(dataDir / "levels", ec))
    if (e.path().extension() == ".replay") replays.push_back(e.path());
  // Directory order is unspecified; sorting makes rounds and runs comparable.
  std::sort(replays.begin(), replays.end());
  if (replays.empty()) {
    std::fprintf(stderr, "soak: no replays under %s\n", (dataDir / "levels").c_str());
    return 1;
  }
  // Each replay's session is an engine of its own with no preference store: the record
  // lives in memory only and the soak never touches a save.
  int errorLines = 0;
  std::set<std::string, std::less<>> seen;  // each distinct warning is printed once
  // The sink captures locals of this function by reference, so the previous one has to be back in
  // place before the function returns.
  const engine::Log::Sink previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Info) return;
    if (level == engine::LogLevel::Error) ++errorLines;
    if (level == engine::LogLevel::Warning && !seen.emplace(line).second) return;
    std::fprintf(stderr, "%s%.*s\n",
                 level == engine::LogLevel::Error ? "error: " : "warning: ", static_cast<int>(line.size()),
                 line.data());
  });
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::size_t baseline = 0, peak = 0;
  int round = 0, failures = 0;
  double nextLine = 0;
  // Time is looked at only between rounds, so even 0 seconds plays one full round and a long round
  // can run past the limit.
  do {
    ++round;
    for (const fs::path& file : replays) {
      std::ifstream in(file);
      std::stringstream text;
      text << in.rdbuf();
      engine::Replay expected;
      std::vector<engine::ReplayParseError> parseErrors;
      engine::ParseReplay(text.str(), expected, parseErrors);
      const game::LevelRunResult r = game::RunReplayFile(file.string());
      if (!r.error.empty() || r.outcome != expected.outcome || r.coins != expected.coins) {
        std::fprintf(stderr, "soak: round %d: %s did not play as recorded%s%s\n", round, file.c_str(),
                     r.error.empty() ? "" : ": ", r.error.c_str());
        ++failures;
      }
    }
    const std::size_t heap = engine::platform::HeapInUse();
    if (round == 1) baseline = heap;
    peak = std::max(peak, heap);
    // Signed on purpose: the heap can fall below the baseline, and an unsigned difference would
    // wrap to a huge growth.
    const long long growth = static_cast<long long>(heap) - static_cast<long long>(baseline);
    // Round 1 prints a line, then the first round to end 60 seconds or more after the last line;
    // the rounds in between stay quiet.
    if (round == 1 || elapsed() >= nextLine) {
      std::printf("soak: round %d, %.0f s, heap %.2f MB (%+.3f MB since round 1)\n", round, elapsed(),
                  static_cast<double>(heap) / 1e6, static_cast<double>(growth) / 1e6);
      std::fflush(stdout);
      nextLine = elapsed() + 60;
    }
    if (round > 1 && growth > static_cast<long long>(kAllowedGrowth)) {
      std::fprintf(stderr, "soak: the heap grew %.3f MB since round 1 (1 MB allowed)\n",
                   static_cast<double>(growth) / 1e6);
      ++failures;
      break;
    }
  } while (elapsed() < seconds && failures == 0 && errorLines == 0);
  engine::Log::SetSink(previous);
  std::printf(
      "soak: %d rounds of %zu replays in %.0f s, %d error line(s), %d failure(s), heap after round 1 %.1f "
      "MB, "
      "peak %.1f MB\n",
      round, replays.size(), elapsed(), errorLines, failures, static_cast<double>(baseline) / 1e6,
      static_cast<double>(peak) / 1e6);
  return failures == 0 && errorLines == 0 ? 0 : 1;
}

}  // namespace app
