/*
 * Records button presses by physics step, plays them back and converts them to and from text.
 * `ReplayRecorder` and `ReplayPlayer` both join the engine and count steps in `OnFixedStepBegin`,
 * and replaying rests on the two counts agreeing: a press stamped k by `Note` is delivered when
 * the player's count is k. `Finish` turns the recorded events into a `Replay`, `WriteReplay`
 * prints it and `ParseReplay` reads it back. The `Held` helper tracks which buttons are down for
 * the parser, the recorder and the player.
 */
#include "engine/level/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Crc32.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr std::string_view kMagic = "ballquest-replay 1";
constexpr std::string_view kButtons[] = {"right", "left", "jump"};

const char* OutcomeName(ReplayOutcome o) {
  switch (o) {
    case ReplayOutcome::Won:
      return "won";
    case ReplayOutcome::Lost:
      return "lost";
    case ReplayOutcome::Playing:
      return "playing";
  }
  return "playing";
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) w.push_back(line.substr(start, i - start));
  }
  return w;
}

// The whole word must be the number: "12x" fails because characters are left over, and a value too
// big for `T` fails as well. For an unsigned `T` a minus sign is refused, so a line starting with
// "-1" is not taken for an event.
template <class T>
bool Number(std::string_view s, T& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

void Held(std::vector<std::string>& held, ReplayAction action, std::string_view button) {
  if (action == ReplayAction::Press)
    held.emplace_back(button);
  else if (auto it = std::find(held.begin(), held.end(), button); it != held.end())
    held.erase(it);
}

}  // namespace

std::string ReplayParseError::ToString() const { return "line " + std::to_string(line) + ": " + message; }

bool IsReplayButton(std::string_view name) {
  return std::find(std::begin(kButtons), std::end(kButtons), name) != std::end(kButtons);
}

// Fills a local replay and moves it to `out` at the end, so `out` is untouched on failure.
// `errors` may already hold entries from elsewhere; success is judged by whether its size changed.
bool ParseReplay(std::string_view text, Replay& out, std::vector<ReplayParseError>& errors) {
  Replay r;
  const std::size_t before = errors.size();
  std::map<std::string, int, std::less<>> seen;  // header key -> line
  std::vector<std::string> held;
  int lineNo = 0;
  bool magic = false;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const auto w = Words(line);
    if (w.empty()) {
      if (end == text.size()) break;
      continue;
    }
    auto error = [&](std::string message) { errors.push_back({lineNo, std::move(message)}); };
    if (!magic) {
      if (w.size() != 2 || w[0] != "ballquest-replay" || w[1] != "1")
        error("expected \"" + std::string(kMagic) + "\" first");
      // Set even after a wrong first line, so that it is reported once and the lines below are
      // still checked.
      magic = true;
      continue;
    }
    std::uint64_t step = 0;
    // The first word decides the kind of line: a whole number starts an event, anything else is a
    // header key. Headers and events may therefore be mixed after the first line.
    if (Number(w[0], step)) {
      if (w.size() != 3 || (w[1] != "press" && w[1] != "release")) {
        error("an event is \"STEP press BUTTON\" or \"STEP release BUTTON\"");
        continue;
      }
      if (!IsReplayButton(w[2])) {
        error("unknown button \"" + std::string(w[2]) + "\" (expected right, left or jump)");
        continue;
      }
      // Equal steps are allowed and keep their order in the file. Going backwards is refused
      // because the player walks the events with one forward index.
      if (!r.events.empty() && step < r.events.back().step) {
        error("step " + std::to_string(step) + " comes before the previous event's step " +
              std::to_string(r.events.back().step));
        continue;
      }
      const ReplayAction action = w[1] == "press" ? ReplayAction::Press : ReplayAction::Release;
      const bool isHeld = std::find(held.begin(), held.end(), w[2]) != held.end();
      if (action == ReplayAction::Press && isHeld)
        error("\"" + std::string(w[2]) + "\" is pressed while already held");
      else if (action == ReplayAction::Release && !isHeld)
        error("\"" + std::string(w[2]) + "\" is released while not held");
      Held(held, action, w[2]);
      r.events.push_back({step, action, std::string(w[2])});
      continue;
    }
    const std::string key(w[0]);
    if (auto it = seen.find(key); it != seen.end()) {
      error("\"" + key + "\" is given twice (first on line " + std::to_string(it->second) + ")");
      continue;
    }
    // Noted before the value is checked, so a header with a bad value is not reported as missing
    // too.
    seen[key] = lineNo;
    if (w.size() != 2) {
      error("expected \"" + key + " VALUE\"");
      continue;
    }
    if (key == "level") {
      r.level = std::string(w[1]);
    } else if (key == "outcome") {
      if (w[1] == "won")
        r.outcome = ReplayOutcome::Won;
      else if (w[1] == "lost")
        r.outcome = ReplayOutcome::Lost;
      else if (w[1] == "playing")
        r.outcome = ReplayOutcome::Playing;
      else
        error("unknown outcome \"" + std::string(w[1]) + "\" (expected won, lost or playing)");
    } else if (key == "coins") {
      if (!Number(w[1], r.coins) || r.coins < 0) error("coins must be a whole number from 0");
    } else if (key == "time") {
      // `strtod` needs a terminated string, which a view does not promise. The finite test is
      // needed besides the range: "nan" parses, and compares false with both limits.
      const std::string v(w[1]);
      char* endp = nullptr;
      r.time = std::strtod(v.c_str(), &endp);
      if (endp != v.c_str() + v.size() || !std::isfinite(r.time) || r.time < 0 || r.time > kMaxReplaySeconds)
        error("time must be seconds from 0 to 3600 (one hour)");
    } else if (key == "steps") {
      if (!Number(w[1], r.steps) || r.steps > kMaxReplaySteps)
        error("steps must be a whole number from 0 to " + std::to_string(kMaxReplaySteps) +
              " (one hour of play)");
    } else if (key == "levelhash") {
      const bool hex = w[1].size() == 8 && std::all_of(w[1].begin(), w[1].end(), [](char c) {
                         return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                       });
      if (hex)
        r.levelHash = std::string(w[1]);
      else
        error("levelhash must be 8 lower-case hex digits");
    } else {
      error("unknown line \"" + key +
            "\" (expected level, outcome, coins, time, steps, levelhash or an event)");
    }
  }
  const int after = lineNo + 1;
  if (!magic) errors.push_back({1, "empty: expected \"" + std::string(kMagic) + "\" first"});
  // Skipped when the text had no content, where the one error above is enough. Coins, time and
  // levelhash may be left out.
  for (const char* key : {"level", "outcome", "steps"})
    if (magic && !seen.count(key)) errors.push_back({after, std::string("missing \"") + key + "\" line"});
  // Events are in step order, so checking the last one covers them all. With 625 steps the last
  // valid event step is 624.
  if (!r.events.empty() && seen.count("steps") && r.events.back().step >= r.steps)
    errors.push_back({seen["steps"], "steps " + std::to_string(r.steps) +
                                         " ends before the last event's step " +
                                         std::to_string(r.events.back().step)});
  if (errors.size() != before) return false;
  out = std::move(r);
  return true;
}

std::string WriteReplay(const Replay& r) {
  std::string s(kMagic);
  s += "\nlevel " + r.level + "\noutcome " + OutcomeName(r.outcome) + "\ncoins " + std::to_string(r.coins);
  char t[48];
  std::snprintf(t, sizeof t, "%.2f", r.time);
  s += std::string("\ntime ") + t + "\nsteps " + std::to_string(r.steps) + "\n";
  if (!r.levelHash.empty()) s += "levelhash " + r.levelHash + "\n";
  for (const ReplayEvent& e : r.events)
    s += std::to_string(e.step) + (e.action == ReplayAction::Press ? " press " : " release ") + e.button +
         "\n";
  return s;
}

std::string LevelFileHash(std::string_view levelPath) {
  const auto full = ResolveDataPath(levelPath);
  if (!full) return "";
  const std::optional<std::string> text = ReadWholeFile(*full);
  if (!text) return "";
  std::string bytes;
  bytes.reserve(text->size());
  for (char c : *text)
    if (c != '\r') bytes += c;
  char hex[16];
  // The padding matters: 0x1c29 becomes "00001c29", the eight digits that `ParseReplay` demands.
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(Crc32(bytes)));
  return hex;
}

ReplayRecorder::ReplayRecorder(Engine& engine, IReplayTarget* forward)
    : m_engine(engine), m_forward(forward) {
  m_engine.AddSystem(this);
}

ReplayRecorder::~ReplayRecorder() { LeaveEngine(); }

// `m_steps` counts the steps already begun, which is also the number of the next one: a press
// after three begun steps (0, 1 and 2) is stamped 3. Dropping repeats keeps presses and releases
// alternating for each button, as `ParseReplay` requires.
void ReplayRecorder::Note(ReplayAction action, std::string_view button) {
  if (!IsReplayButton(button)) {
    Log::Warning("replay: unknown button \"" + std::string(button) + "\" not recorded");
    return;
  }
  const bool isHeld = std::find(m_held.begin(), m_held.end(), button) != m_held.end();
  if ((action == ReplayAction::Press) == isHeld) return;  // repeats change nothing
  Held(m_held, action, button);
  m_events.push_back({m_steps, action, std::string(button)});
}

void ReplayRecorder::Press(std::string_view button) {
  Note(ReplayAction::Press, button);
  if (m_forward) m_forward->Press(button);
}

void ReplayRecorder::Release(std::string_view button) {
  Note(ReplayAction::Release, button);
  if (m_forward) m_forward->Release(button);
}

void ReplayRecorder::OnFixedStepBegin(float) { ++m_steps; }

Replay ReplayRecorder::Finish(std::string level, ReplayOutcome outcome, int coins) const {
  Replay r;
  r.level = std::move(level);
  r.outcome = outcome;
  r.coins = coins;
  r.events = m_events;
  // Events stamped after the last step begun would never play: run one step more.
  r.steps = std::max<std::uint64_t>(m_steps, r.events.empty() ? 0 : r.events.back().step + 1);
  // Placed at the last step, these releases keep the order and stay below `steps`: with 10 steps
  // begun and a press stamped 10, `steps` is 11 and the release gets 10. A held button implies a
  // recorded event, so `steps` is at least 1 and the subtraction cannot wrap.
  for (const std::string& b : m_held) r.events.push_back({r.steps - 1, ReplayAction::Release, b});
  // Rounded to hundredths, as `WriteReplay` prints it, so the time compares equal after being read
  // back; 625 steps of 0.02 s give 12.5.
  r.time = std::round(static_cast<double>(r.steps) * m_engine.time().fixedDeltaTime * 100.0) / 100.0;
  return r;
}

ReplayPlayer::ReplayPlayer(Engine& engine, IReplayTarget& target, Replay replay)
    : m_engine(engine), m_target(target), m_replay(std::move(replay)) {
  m_engine.AddSystem(this);
}

ReplayPlayer::~ReplayPlayer() { LeaveEngine(); }

// Events go out before the count rises, so an event of step 0 arrives in the first call. The loop
// delivers all events due by this step, in their stored order.
void ReplayPlayer::OnFixedStepBegin(float) {
  if (finished()) return;
  for (; m_next < m_replay.events.size() && m_replay.events[m_next].step <= m_step; ++m_next) {
    const ReplayEvent& e = m_replay.events[m_next];
    Held(m_held, e.action, e.button);
    if (e.action == ReplayAction::Press)
      m_target.Press(e.button);
    else
      m_target.Release(e.button);
  }
  ++m_step;
  // With `steps` at 625 this becomes true in the call for step 624, so buttons still down are
  // released at the start of the last step, where `Finish` puts its releases as well.
  if (finished()) {
    for (const std::string& b : m_held) m_target.Release(b);
    m_held.clear();
  }
}

}  // namespace engine
