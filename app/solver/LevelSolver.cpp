#include "app/solver/LevelSolver.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

#include "app/solver/BallFlight.h"
#include "app/solver/SnapshotPool.h"
#include "engine/core/Engine.h"
#include "engine/level/LevelLoader.h"
#include "game/Registry.h"
#include "game/ball/Ball.h"
#include "game/play/GameManager.h"
#include "game/play/HeldButtons.h"
#include "game/play/LevelSession.h"
#include "game/play/RouteField.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

/// The held sets tried from every state.
constexpr std::uint8_t kActions[] = {
    game::kHoldRight, game::kHoldRight | game::kHoldJump, 0, game::kHoldJump,
    game::kHoldLeft,  game::kHoldLeft | game::kHoldJump,
};
constexpr int kActionCount = static_cast<int>(sizeof kActions);
constexpr int kBeams[] = {10, 30, 90};

/// Seconds of look-ahead along the velocity when scoring a ball on the ground: one rolling
/// the right way is further on than one standing at the same spot.
constexpr float kLookAhead = 0.15f;
/// Route units a ball in the air costs when every way of steering lands it in a fall zone
/// (a guess: not pruned outright).
constexpr float kDoomedCost = 60.0f;
/// Route units a lost heart costs.
constexpr float kHeartCost = 40.0f;
/// Route units a coin is worth: a tie-break normally, a must with --coins all.
constexpr float kCoinWorth = 0.5f;
constexpr float kCoinWorthAll = 15.0f;
/// Cells that keep one state each (world units, units per second).
constexpr float kCellPos = 0.35f, kCellVx = 1.2f, kCellVy = 1.5f;
/// A beam that gains no ground for this long (physics steps) is given up.
constexpr std::uint64_t kStallSteps = 400;

/// Every this many depths the beam's states are made again from the untouched level: a
/// long chain of forks makes each fork dearer (see SnapshotPool.h).
constexpr int kRebaseEvery = 2;

struct Record {
  int parent = -1;
  std::uint64_t from = 0;  ///< the segment's first step
  std::uint8_t held = 0;   ///< held through the segment
  std::vector<engine::ReplayEvent> events;
};

struct Node {
  int slot = -1;
  int record = -1;
  app::PlayState state;
  float score = 0;
  float distance = 0;
};

class Progress {
 public:
  explicit Progress(std::FILE* out) : m_out(out), m_tty(out != nullptr && isatty(fileno(out))) {}
  void Show(double seconds, const std::string& level, int beam, float route, float best,
            const app::PlayState& s, bool force = false) {
    if (m_out == nullptr) return;
    if (!force && seconds - m_last < 1.0) return;
    m_last = seconds;
    const float done = route > 0 && std::isfinite(route) ? std::clamp(1.0f - best / route, 0.0f, 1.0f) : 0.0f;
    if (m_tty) {
      constexpr int kBar = 30;
      const int filled = static_cast<int>(done * kBar);
      std::fprintf(m_out, "\rsolve %s [%.*s%*s] %3.0f%%  %5.1f s  beam %d  play %.1f s  to go %.1f  ",
                   level.c_str(), filled, "##############################", kBar - filled, "", done * 100.0f,
                   seconds, beam, static_cast<double>(s.step) * 0.02, best);
    } else {
      std::fprintf(
          m_out,
          "solve %s: %.1f s, beam %d, play %.2f s, ball (%.1f, %.1f), %.1f of %.1f units to go, hearts %d\n",
          level.c_str(), seconds, beam, static_cast<double>(s.step) * 0.02, s.x, s.y, best, route, s.hearts);
    }
    std::fflush(m_out);
  }
  void End() {
    if (m_out != nullptr && m_tty) std::fprintf(m_out, "\n");
  }

 private:
  std::FILE* m_out;
  bool m_tty;
  double m_last = -1.0;
};

/// Replays from a fresh session and checks it ends where the search did.
bool Confirm(const engine::Replay& replay, const app::PlayState& expected, std::string& why,
             game::LevelRunResult& result) {
  for (int run = 0; run < 2; ++run) {
    game::LevelSession session(replay.level);
    if (!session.ok()) {
      why = session.error();
      return false;
    }
    const game::LevelRunResult r = session.Play(replay);
    if (r.outcome != engine::ReplayOutcome::Won || r.steps != expected.step ||
        r.ballPosition.x != expected.x || r.ballPosition.y != expected.y || r.coins != expected.coinInGame) {
      char line[320];
      std::snprintf(
          line, sizeof line,
          "the win did not replay the same (run %d: %s after %llu steps, ball (%.6f, %.6f), coins %d; "
          "the search: %llu steps, ball (%.6f, %.6f), coins %d)",
          run + 1, r.outcome == engine::ReplayOutcome::Won ? "won" : "not won",
          static_cast<unsigned long long>(r.steps), r.ballPosition.x, r.ballPosition.y, r.coins,
          static_cast<unsigned long long>(expected.step), expected.x, expected.y, expected.coinInGame);
      why = line;
      return false;
    }
    result = r;
  }
  return true;
}

const engine::LevelPlan::Entry* FindBallEntry(const engine::LevelPlan& plan) {
  for (const auto& e : plan.entries)
    if (e.cls == "Ball") return &e;
  return nullptr;
}

game::LevelRunResult Play(const engine::Replay& replay) {
  game::LevelSession session(replay.level);
  return session.Play(replay);
}

/// Drops pairs of presses and releases the win does without (a short let-go of right, a jump
/// held for nothing), keeping the win no slower and with no fewer coins: a replay a person
/// can read, and a tightness figure about the inputs that matter. `played` is its play.
engine::Replay Simplify(engine::Replay replay, game::LevelRunResult& played) {
  played = Play(replay);
  if (played.outcome != engine::ReplayOutcome::Won) return replay;
  for (std::size_t i = 0; i < replay.events.size();) {
    std::size_t j = i + 1;
    while (j < replay.events.size() && replay.events[j].button != replay.events[i].button) ++j;
    if (j == replay.events.size()) {
      ++i;
      continue;
    }
    engine::Replay fewer = replay;
    fewer.events.erase(fewer.events.begin() + static_cast<std::ptrdiff_t>(j));
    fewer.events.erase(fewer.events.begin() + static_cast<std::ptrdiff_t>(i));
    const game::LevelRunResult r = Play(fewer);
    if (r.outcome == engine::ReplayOutcome::Won && r.steps <= played.steps && r.coins >= played.coins) {
      fewer.steps = r.steps;
      replay = std::move(fewer);
      played = r;
      continue;  // the next pair starts at the same place
    }
    ++i;
  }
  replay.steps = played.steps;
  replay.coins = played.coins;
  replay.time = std::round(static_cast<double>(replay.steps) * 0.02 * 100.0) / 100.0;
  return replay;
}

}  // namespace

SolveResult SolveLevel(const SolveOptions& o) {
  SolveResult result;
  const auto t0 = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };

  const engine::LevelOptions levelOptions = game::GameManager::LevelLoadOptions();
  engine::Engine planner;
  game::RegisterAllTypes(planner.types());
  const engine::LevelPlan plan = engine::PlanLevel(planner, o.level, levelOptions);
  if (!plan.ok()) {
    result.error = engine::LevelErrorText(plan.errors);
    return result;
  }
  const game::RouteField field = game::RouteField::Build(plan, levelOptions);
  if (!field.ok()) {
    result.error = o.level + ": " + field.error();
    return result;
  }
  result.routeLength = field.RouteLength();
  result.bestDistance = result.routeLength;
  Progress progress(o.progress);
  BallModel ball;
  if (const engine::LevelPlan::Entry* b = FindBallEntry(plan))
    ball = BallModel::FromTemplate(b->templatePath);
  const float topSpeed = ball.AirTopSpeed();
  // A state's worth: the route distance it will have left at a moment ahead (its landing when
  // in the air), plus the distance a ball at top speed covers by then, so states on the
  // ground and in the air compare.
  auto remaining = [&](const app::PlayState& s) {
    const engine::Vec2 p{s.x, s.y}, v{s.vx, s.vy};
    float best = game::RouteField::kNoRoute;
    bool airborne = false;
    for (int steer : {1, 0, -1}) {
      const Landing l = PredictLanding(ball, field, p, v, steer);
      if (!l.airborne) break;
      airborne = true;
      if (l.fell) continue;
      best = std::min(best, field.Distance(l.at) + topSpeed * l.seconds);
    }
    if (!airborne) {
      const float ahead = field.Distance(p + v * kLookAhead);
      return (std::isfinite(ahead) ? ahead : field.Distance(p)) + topSpeed * kLookAhead;
    }
    return std::isfinite(best) ? best : field.Distance(p) + kDoomedCost;
  };
  const float coinWorth = o.allCoins ? kCoinWorthAll : kCoinWorth;

  std::vector<int> beams;
  if (o.beam > 0)
    beams = {o.beam};
  else
    beams.assign(std::begin(kBeams), std::end(kBeams));

  for (std::size_t round = 0; round < beams.size() || o.beam <= 0; ++round) {
    const int width = round < beams.size() ? beams[round] : beams.back() * 3;
    if (elapsed() > o.budget) break;
    ++result.rounds;
    SnapshotPool pool(o.jobs, 2 * width * kActionCount + 2 * width + o.jobs + 8, o.workerExe);
    std::string error;
    app::PlayState start;
    if (!pool.Start(o.level, start, error)) {
      result.error = o.level + ": " + error;
      return result;
    }
    const int root = pool.Root(0);
    std::vector<Record> records(1);
    std::vector<Node> beam(1);
    beam[0].slot = root;
    beam[0].record = 0;
    beam[0].state = start;
    int depth = 0;
    // The root's state comes back with the first branch; its hearts and coins set the scale.
    const int startHearts = start.hearts, startCoins = start.coinsLeft;
    float roundBest = result.routeLength;
    std::uint64_t lastGain = 0;
    bool stalled = false;

    while (!beam.empty()) {
      if (elapsed() > o.budget) break;
      std::vector<SnapshotPool::Task> tasks;
      for (const Node& n : beam)
        for (std::uint8_t a : kActions) tasks.push_back({n.slot, a, o.segment});
      std::vector<SnapshotPool::Outcome> outs;
      const std::vector<int> slots = pool.Branch(tasks, outs);
      ++depth;
      result.segments += tasks.size();

      std::vector<Node> children;
      const Node* winner = nullptr;
      std::vector<Node> wins;
      for (std::size_t k = 0; k < tasks.size(); ++k) {
        if (slots[k] < 0) continue;
        result.forkSeconds += outs[k].forkSeconds;
        result.playSeconds += outs[k].playSeconds;
        const Node& parent = beam[k / kActionCount];
        const app::PlayState& s = outs[k].state;
        Node c;
        c.slot = slots[k];
        c.state = s;
        records.push_back({parent.record, parent.state.step, tasks[k].held, std::move(outs[k].events)});
        c.record = static_cast<int>(records.size()) - 1;
        const bool dead = s.outcome == engine::ReplayOutcome::Lost ||
                          s.ballStatus == static_cast<int>(game::Ball::BallStatus::Die);
        if (s.outcome == engine::ReplayOutcome::Won) {
          if (!o.allCoins || s.coinsLeft == 0)
            wins.push_back(c);
          else
            pool.Release(c.slot);
          continue;
        }
        if (dead || s.AtGate()) {  // a gate that never finished is no win either
          pool.Release(c.slot);
          continue;
        }
        c.distance = field.Distance({s.x, s.y});
        if (!std::isfinite(c.distance)) {
          pool.Release(c.slot);
          continue;
        }
        c.score = -remaining(s) - kHeartCost * static_cast<float>(startHearts - s.hearts) +
                  coinWorth * static_cast<float>(startCoins - s.coinsLeft);
        if (c.distance < roundBest - 0.05f) {
          roundBest = c.distance;
          lastGain = s.step;
        }
        if (c.distance < result.bestDistance) {
          result.bestDistance = c.distance;
          result.final = s;
        }
        children.push_back(std::move(c));
      }

      if (!wins.empty()) {
        // The same depth: the most coins, then the most hearts, then the earliest finish.
        std::sort(wins.begin(), wins.end(), [](const Node& a, const Node& b) {
          return std::tuple(a.state.coinsLeft, -a.state.hearts, a.state.step) <
                 std::tuple(b.state.coinsLeft, -b.state.hearts, b.state.step);
        });
        winner = &wins.front();
        std::vector<std::vector<engine::ReplayEvent>*> chain;
        for (int r = winner->record; r >= 0; r = records[static_cast<std::size_t>(r)].parent)
          chain.push_back(&records[static_cast<std::size_t>(r)].events);
        engine::Replay replay;
        replay.level = o.level;
        replay.outcome = engine::ReplayOutcome::Won;
        replay.steps = winner->state.step;
        replay.coins = winner->state.coinInGame;
        replay.time = std::round(static_cast<double>(replay.steps) * 0.02 * 100.0) / 100.0;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
          replay.events.insert(replay.events.end(), (*it)->begin(), (*it)->end());
        const app::PlayState won = winner->state;
        pool.ReleaseAll();
        progress.Show(elapsed(), o.level, width, result.routeLength, 0.0f, won, true);
        progress.End();
        game::LevelRunResult confirmed;
        std::string why;
        result.final = won;
        result.bestDistance = 0;
        result.seconds = elapsed();
        if (!Confirm(replay, won, why, confirmed)) {
          result.error = why;
          return result;
        }
        if (o.simplify) {
          game::LevelRunResult played;
          replay = Simplify(std::move(replay), played);
          app::PlayState end = won;
          end.step = played.steps;
          end.x = played.ballPosition.x;
          end.y = played.ballPosition.y;
          end.coinInGame = played.coins;
          if (!Confirm(replay, end, why, confirmed)) {
            result.error = "the simplified win: " + why;
            return result;
          }
          result.final = end;
        }
        replay.coins = confirmed.coins;
        result.seconds = elapsed();
        result.replay = std::move(replay);
        result.solved = true;
        return result;
      }

      // Keep the best state of each cell, then the best cells.
      std::sort(children.begin(), children.end(),
                [](const Node& a, const Node& b) { return a.score > b.score; });
      std::map<std::tuple<int, int, int, int, int, int>, bool> seen;
      std::vector<Node> next;
      for (Node& c : children) {
        const app::PlayState& s = c.state;
        const auto key = std::make_tuple(static_cast<int>(std::floor(s.x / kCellPos)),
                                         static_cast<int>(std::floor(s.y / kCellPos)),
                                         static_cast<int>(std::floor(s.vx / kCellVx)),
                                         static_cast<int>(std::floor(s.vy / kCellVy)), s.hearts, s.coinsLeft);
        if (static_cast<int>(next.size()) < width && seen.emplace(key, true).second)
          next.push_back(c);
        else
          pool.Release(c.slot);
      }
      beam = std::move(next);
      if (!beam.empty() && depth % kRebaseEvery == 0) {
        std::vector<SnapshotPool::Script> scripts;
        for (const Node& n : beam) {
          SnapshotPool::Script script;
          script.steps = n.state.step;
          for (int r = n.record; r > 0; r = records[static_cast<std::size_t>(r)].parent)
            script.holds.emplace_back(records[static_cast<std::size_t>(r)].from,
                                      records[static_cast<std::size_t>(r)].held);
          std::reverse(script.holds.begin(), script.holds.end());
          scripts.push_back(std::move(script));
        }
        std::vector<SnapshotPool::Outcome> again;
        const std::vector<int> fresh = pool.Replay(scripts, again);
        for (std::size_t k = 0; k < beam.size(); ++k) {
          const app::PlayState& a = beam[k].state;
          const app::PlayState& b = again[k].state;
          if (fresh[k] < 0 || a.step != b.step || a.x != b.x || a.y != b.y || a.vx != b.vx || a.vy != b.vy ||
              a.hearts != b.hearts || a.coinsLeft != b.coinsLeft) {
            char line[300];
            std::snprintf(
                line, sizeof line,
                "playing the held history again from the start did not reach the same state (step %llu: "
                "ball (%.6f, %.6f), made again (%.6f, %.6f)%s%s): the play is not deterministic",
                static_cast<unsigned long long>(a.step), a.x, a.y, b.x, b.y,
                again[k].error.empty() ? "" : ", ", again[k].error.c_str());
            result.error = line;
            result.seconds = elapsed();
            return result;
          }
          pool.Release(beam[k].slot);
          beam[k].slot = fresh[k];
          result.forkSeconds += again[k].forkSeconds;
          result.playSeconds += again[k].playSeconds;
        }
      }
      if (!beam.empty()) {
        progress.Show(elapsed(), o.level, width, result.routeLength, result.bestDistance, beam.front().state);
        if (beam.front().state.step - lastGain > kStallSteps) {
          stalled = true;
          break;
        }
      }
    }
    (void)stalled;
    pool.ReleaseAll();
    if (o.beam > 0 && round + 1 >= beams.size()) break;
  }
  progress.End();
  result.seconds = elapsed();
  return result;
}

}  // namespace app
