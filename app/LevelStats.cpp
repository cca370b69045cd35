/*
 * Measures a level and formats the result as a text report or a table row. The level is first
 * planned for its width, object classes and route, then built in a session to count what it really
 * holds. If a replay lies beside it, the replay is played as it is and then again with single
 * events moved, to see how much timing error it forgives. Everything gathers in one LevelStats,
 * where a filled error replaces the whole report and an empty replayFile means there is no replay.
 */
#include "app/LevelStats.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/Replay.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"
#include "game/Registry.h"
#include "game/objects/CheckPoint.h"
#include "game/objects/CoinCS.h"
#include "game/objects/HeartCS.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"
#include "game/play/RouteField.h"

namespace app {

namespace {

bool Wins(const engine::Replay& replay) {
  // Every call builds a fresh session, so no run can affect the next. A level that cannot be built
  // counts as not won.
  game::LevelSession session(replay.level);
  return session.ok() && session.Play(replay).outcome == engine::ReplayOutcome::Won;
}

/// The replay with event `i` moved by `by` steps, kept between its button's neighbouring
/// events (one step apart at least) and inside the replay; the events re-sorted by step.
engine::Replay Shifted(const engine::Replay& r, std::size_t i, int by) {
  engine::Replay out = r;
  const engine::ReplayEvent& e = r.events[i];
  // Signed numbers are needed here: step 2 moved by -3 gives -1, which is clamped to 0, where an
  // unsigned step would wrap to a huge value.
  std::int64_t lo = 0, hi = static_cast<std::int64_t>(r.steps) - 1;
  for (std::size_t j = i; j-- > 0;)
    if (r.events[j].button == e.button) {
      lo = static_cast<std::int64_t>(r.events[j].step) + 1;
      break;
    }
  for (std::size_t j = i + 1; j < r.events.size(); ++j)
    if (r.events[j].button == e.button) {
      hi = static_cast<std::int64_t>(r.events[j].step) - 1;
      break;
    }
  const std::int64_t to =
      std::clamp(static_cast<std::int64_t>(e.step) + by, std::min(lo, hi), std::max(lo, hi));
  out.events[i].step = static_cast<std::uint64_t>(std::max<std::int64_t>(to, 0));
  // Events of different buttons may pass each other, so the list is sorted again; the stable sort
  // keeps the order of those sharing a step.
  std::stable_sort(
      out.events.begin(), out.events.end(),
      [](const engine::ReplayEvent& a, const engine::ReplayEvent& b) { return a.step < b.step; });
  return out;
}

}  // namespace

LevelStats MeasureLevel(const std::string& level, int shift) {
  LevelStats s;
  s.level = level;
  s.shift = shift;
  const engine::LevelOptions options = game::GameManager::LevelLoadOptions();
  engine::Engine planner;
  // The planner is a bare engine, so the game's component types are registered before it plans a
  // level that names them.
  game::RegisterAllTypes(planner.types());
  const engine::LevelPlan plan = engine::PlanLevel(planner, level, options);
  if (!plan.ok()) {
    s.error = engine::LevelErrorText(plan.errors);
    return s;
  }
  s.width = plan.frame.Bounds().w;
  for (const auto& e : plan.entries) ++s.classes[e.cls];
  const game::RouteField field = game::RouteField::Build(plan, options);
  s.route = field.ok() ? field.RouteLength() : 0.0f;
  {
    // Count what the level holds as built: template defaults and overrides both count.
    game::LevelSession session(level);
    if (!session.ok()) {
      s.error = session.error();
      return s;
    }
    std::vector<game::CoinCS*> coins;
    std::vector<game::HeartCS*> hearts;
    std::vector<game::CheckPoint*> checkpoints;
    session.engine().FindObjectsOfType(coins);
    session.engine().FindObjectsOfType(hearts);
    session.engine().FindObjectsOfType(checkpoints);
    s.coins = static_cast<int>(coins.size());
    for (const game::CoinCS* c : coins) s.coinAmount += c->amount;
    s.hearts = static_cast<int>(hearts.size());
    s.checkpoints = static_cast<int>(checkpoints.size());
  }

  // levels/grassfield/00.tmj leads to levels/grassfield/00.replay.
  const std::filesystem::path file = std::filesystem::path(level).replace_extension(".replay");
  const auto full = engine::ResolveDataPath(file.generic_string());
  const auto text = full ? engine::ReadWholeFile(*full) : std::nullopt;
  // A missing replay is not an error: the figures so far are returned and replayFile stays empty.
  if (!text) return s;
  s.replayFile = file.generic_string();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  if (!engine::ParseReplay(*text, replay, errors)) {
    s.error = s.replayFile + ": not a valid replay: " + errors.front().ToString();
    return s;
  }
  // The replay is played on the level being measured, whatever path its file names.
  replay.level = level;
  s.replayWins = Wins(replay);
  s.bestTime = replay.time;
  s.bestSteps = replay.steps;
  s.events = static_cast<int>(replay.events.size());
  // If the unmoved replay does not win, moving its events says nothing, so tolerant stays 0 and
  // both formatters leave the tightness out.
  if (!s.replayWins) return s;
  // An event counts only if it wins both earlier and later. This is the slow part: 30 events can
  // take 60 full runs on top of the first, though a failed early move skips the late one.
  for (std::size_t i = 0; i < replay.events.size(); ++i)
    if (Wins(Shifted(replay, i, -shift)) && Wins(Shifted(replay, i, shift))) ++s.tolerant;
  return s;
}

namespace {

std::string Classes(const LevelStats& s) {
  std::string out;
  for (const auto& [cls, n] : s.classes) out += (out.empty() ? "" : ", ") + cls + " " + std::to_string(n);
  return out;
}

int TightPercent(const LevelStats& s) {
  // The share of events that are not tolerant, rounded to the nearest percent: 8 events with 5
  // tolerant give 37.5 + 0.5, cut to 38. Zero events give 0 and avoid the division.
  return s.events > 0 ? static_cast<int>(100.0 * (s.events - s.tolerant) / s.events + 0.5) : 0;
}

}  // namespace

std::string FormatStats(const LevelStats& s) {
  if (!s.error.empty()) return s.level + ": " + s.error + "\n";
  char buf[1024];
  std::string out = "level " + s.level + "\n";
  std::snprintf(buf, sizeof buf,
                "  length       %.1f units wide; the route from the ball to the gate %.1f units\n", s.width,
                s.route);
  out += buf;
  std::snprintf(buf, sizeof buf,
                "  coins        %d (%d in all)\n  hearts       %d extra\n  checkpoints  %d\n", s.coins,
                s.coinAmount, s.hearts, s.checkpoints);
  out += buf;
  // Joined as a string and not through buf, since the list grows with the number of classes.
  out += "  objects      " + Classes(s) + "\n";
  if (s.replayFile.empty()) {
    out += "  best time    no replay (solve it: ballquest --solve " + s.level + ")\n";
    return out;
  }
  std::snprintf(buf, sizeof buf, "  best time    %.2f s (%llu steps) by %s, which %s\n", s.bestTime,
                static_cast<unsigned long long>(s.bestSteps), s.replayFile.c_str(),
                s.replayWins ? "wins" : "no longer wins");
  out += buf;
  if (s.replayWins) {
    std::snprintf(
        buf, sizeof buf,
        "  tightness    %d of %d input events must be within %d steps (%d still win moved %d steps either "
        "way): %d %%\n",
        s.events - s.tolerant, s.events, s.shift, s.tolerant, s.shift, TightPercent(s));
    out += buf;
  }
  return out;
}

std::string StatsTableRow(const LevelStats& s) {
  const std::string name = std::filesystem::path(s.level).stem().string();
  if (!s.error.empty()) return "| " + name + " | (" + s.error + ") |||||||\n";
  char buf[512];
  char time[64] = "no replay";
  // The time comes from the replay file, so it is shown even when the replay no longer wins, with
  // a remark saying so.
  if (!s.replayFile.empty())
    std::snprintf(time, sizeof time, s.replayWins ? "%.2f s" : "%.2f s (does not win)", s.bestTime);
  char tight[64] = "";
  if (s.replayWins)
    std::snprintf(tight, sizeof tight, "%d of %d (%d %%)", s.events - s.tolerant, s.events, TightPercent(s));
  std::snprintf(buf, sizeof buf, "| %s | %.0f | %.1f | %d (%d) | %d | %d | %s | %s | %s |\n", name.c_str(),
                s.width, s.route, s.coins, s.coinAmount, s.hearts, s.checkpoints, time, tight,
                Classes(s).c_str());
  return buf;
}

}  // namespace app
