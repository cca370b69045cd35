#pragma once
// What bench_play and bench_frame share: the game's types, the shipped levels and their
// replays, per-frame statistics and a timer around the physics step.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/Replay.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/Registry.h"
#include "game/data/DataManager.h"
#include "game/play/LevelSession.h"

namespace playbench {

constexpr int kLevelCount = 6;
/// Index past the shipped levels: a sandbox level of test pieces (levels/sandbox), for
/// bench_play's frame timing only. `kSandboxName` is the heavier of the two.
constexpr int kSandboxLevel = kLevelCount;
constexpr const char* kSandboxName = "traps";
/// The next index: the busiest boss arena (Boss 5's strikes: warnings, bullets and spikes).
constexpr int kBossArenaLevel = kLevelCount + 1;
constexpr const char* kBossArenaName = "boss5";

/// A quiet log. Each level session's engine has the game's types and no preference store,
/// so the record stays in memory.
inline void SetUpGame() { engine::Log::SetEnabled(false); }

inline std::string ReplayFile(int level) {
  if (level == kSandboxLevel)
    return (engine::DataRoot() / "levels/sandbox" / (std::string(kSandboxName) + ".replay")).string();
  if (level == kBossArenaLevel)
    return (engine::DataRoot() / "levels/sandbox" / (std::string(kBossArenaName) + ".replay")).string();
  char name[64];
  if (level == kSandboxLevel)
    std::snprintf(name, sizeof name, "levels/sandbox/%s.replay", kSandboxName);
  else
    std::snprintf(name, sizeof name, "levels/grassfield/%02d.replay", level);
  return (engine::DataRoot() / name).string();
}

/// The shipped replay of `level`; false when it cannot be read.
inline bool LoadReplay(int level, engine::Replay& out) {
  std::ifstream in(ReplayFile(level), std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  std::vector<engine::ReplayParseError> errors;
  return engine::ParseReplay(text.str(), out, errors);
}

/// CPU time of this thread, nanoseconds. A system call here (about 1 us): per frame only
/// where frames take milliseconds; per play otherwise.
inline std::int64_t ThreadNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

/// The monotonic clock, nanoseconds (about 30 ns a call): the per-frame timer headless, where
/// one thread does all the work and never waits.
inline std::int64_t WallNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

/// Mean, median, 99th percentile and max of frame times, microseconds.
struct Summary {
  double mean = 0, median = 0, p99 = 0, max = 0;
};

inline Summary Summarise(std::vector<std::int64_t> ns) {
  Summary s;
  if (ns.empty()) return s;
  std::sort(ns.begin(), ns.end());
  double sum = 0;
  for (std::int64_t v : ns) sum += static_cast<double>(v);
  const std::size_t n = ns.size();
  s.mean = sum / static_cast<double>(n) / 1000.0;
  s.median = (n % 2 ? static_cast<double>(ns[n / 2]) : 0.5 * static_cast<double>(ns[n / 2 - 1] + ns[n / 2])) /
             1000.0;
  // Nearest rank: the smallest time at or above 99 % of the frames.
  const std::size_t rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99 = static_cast<double>(ns[std::max<std::size_t>(rank, 1) - 1]) / 1000.0;
  s.max = static_cast<double>(ns.back()) / 1000.0;
  return s;
}

/// Puts a summary into the benchmark's counters as `prefix_mean_us` and so on.
inline void Report(benchmark::State& state, const std::string& prefix, const Summary& s) {
  state.counters[prefix + "_mean_us"] = s.mean;
  state.counters[prefix + "_median_us"] = s.median;
  state.counters[prefix + "_p99_us"] = s.p99;
  state.counters[prefix + "_max_us"] = s.max;
}

/// Stands in for the physics world in the frame and times its step (monotonic clock). The world
/// leaves the engine's systems; this joins at the end and passes on both calls the world
/// answers (the frame's start, where it notes tweened movers, and the physics step), which
/// changes no order that matters. `before` runs ahead of each step, untimed.
class TimedPhysics final : public engine::EngineSystem {
 public:
  TimedPhysics(engine::Engine& engine, engine::PhysicsWorld& world) : m_world(world) {
    engine.RemoveSystem(&world);
    engine.AddSystem(this);
  }
  ~TimedPhysics() override { LeaveEngine(); }
  void OnFrameBegin() override { m_world.OnFrameBegin(); }
  void OnPhysicsStep(float dt) override {
    if (before) before();
    const std::int64_t t0 = WallNs();
    m_world.OnPhysicsStep(dt);
    last += WallNs() - t0;
    if (after) after();
  }
  std::function<void()> before, after;
  std::int64_t last = 0;  ///< physics nanoseconds since the caller last cleared it

 private:
  engine::PhysicsWorld& m_world;
};

}  // namespace playbench
