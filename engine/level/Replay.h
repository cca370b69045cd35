#pragma once
/// Input replays: the control events of one play of a level, at physics-step numbers, with
/// what the play ended in. The text format (docs/LEVELS.md):
///
///   ballquest-replay 1
///   level levels/grassfield/00.tmj
///   outcome won            (won, lost or playing)
///   coins 10
///   time 12.50             (seconds of play)
///   steps 625              (physics steps the replay runs)
///   levelhash 1c291ca3     (optional: CRC-32 of the level file it was made for)
///   0 press right
///   120 press jump
///   135 release jump
///
/// Step k is the k-th physics step (from 0) after the recorder or player joined the engine.
/// An event of step k reaches the target at the start of step k, before any FixedUpdate.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class ReplayOutcome { Won, Lost, Playing };
enum class ReplayAction { Press, Release };

struct ReplayEvent {
  std::uint64_t step = 0;
  ReplayAction action = ReplayAction::Press;
  std::string button;  ///< "right", "left" or "jump"
  bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
  std::string level;  ///< data-relative map path
  ReplayOutcome outcome = ReplayOutcome::Playing;
  int coins = 0;    ///< coins collected in the level
  double time = 0;  ///< seconds of play, written with two decimals
  std::uint64_t steps =
      0;  ///< physics steps to run (at most kMaxReplaySteps); every event's step is below it
  std::vector<ReplayEvent> events;  ///< by step, in the order they happened
  /// `LevelFileHash` of the level when the replay was made (8 hex digits), "" when unknown.
  std::string levelHash;
  bool operator==(const Replay&) const = default;
};

/// The longest replay: one hour of game time at the default 50 physics steps a second. A
/// longer `steps` (or `time`) is refused, so no replay runs for hours or wraps a step sum.
constexpr std::uint64_t kMaxReplaySteps = 3600 * 50;
constexpr double kMaxReplaySeconds = 3600.0;

struct ReplayParseError {
  int line = 0;  ///< 1-based; the line after the last for what is missing
  std::string message;
  /// "line 7: unknown button \"up\" (expected right, left or jump)"
  std::string ToString() const;
};

/// True for the buttons a replay knows: "right", "left", "jump".
bool IsReplayButton(std::string_view name);
/// Reads a replay; false (with every error found) when the text is not a valid one.
bool ParseReplay(std::string_view text, Replay& out, std::vector<ReplayParseError>& errors);
/// The replay as text; `ParseReplay` reads it back equal (time to two decimals).
std::string WriteReplay(const Replay& replay);
/// CRC-32 of the level file `levelPath` (data-relative) as 8 lower-case hex digits, carriage
/// returns left out (a checkout with CRLF line ends hashes the same); "" when unreadable.
std::string LevelFileHash(std::string_view levelPath);

/// What a replay drives: the game's controls, by button name.
class IReplayTarget {
 public:
  virtual ~IReplayTarget() = default;
  virtual void Press(std::string_view button) = 0;
  virtual void Release(std::string_view button) = 0;
};

/// Records the presses and releases it is given, stamped with the physics step they will
/// take effect in, and passes them on to `forward` (may be null).
class ReplayRecorder final : public EngineSystem, public IReplayTarget {
 public:
  /// Joins `engine`'s frame; step 0 is the next physics step.
  explicit ReplayRecorder(Engine& engine, IReplayTarget* forward = nullptr);
  ~ReplayRecorder() override;
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  /// Unknown button names are ignored (and logged).
  void Press(std::string_view button) override;
  void Release(std::string_view button) override;
  void OnFixedStepBegin(float dt) override;

  /// Physics steps begun since joining.
  std::uint64_t steps() const { return m_steps; }
  /// The replay so far, with the header filled from the arguments; buttons still held are
  /// released at the last step.
  Replay Finish(std::string level, ReplayOutcome outcome, int coins) const;

 private:
  void Note(ReplayAction action, std::string_view button);
  Engine& m_engine;
  IReplayTarget* m_forward;
  std::uint64_t m_steps = 0;
  std::vector<ReplayEvent> m_events;
  std::vector<std::string> m_held;
};

/// Plays a replay into a target from `OnFixedStepBegin`, counting physics steps. Add it to
/// the engine before the input system that turns held buttons into forces, so a press is
/// seen in the step it is stamped with.
class ReplayPlayer final : public EngineSystem {
 public:
  /// Joins `engine`'s frame; the replay's step 0 is the next physics step.
  ReplayPlayer(Engine& engine, IReplayTarget& target, Replay replay);
  ~ReplayPlayer() override;
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  void OnFixedStepBegin(float dt) override;
  /// Physics steps begun since joining.
  std::uint64_t step() const { return m_step; }
  /// True once `replay().steps` steps have run; held buttons are released then.
  bool finished() const { return m_step >= m_replay.steps; }
  const Replay& replay() const { return m_replay; }

 private:
  Engine& m_engine;
  IReplayTarget& m_target;
  Replay m_replay;
  std::size_t m_next = 0;
  std::uint64_t m_step = 0;
  std::vector<std::string> m_held;
};

}  // namespace engine
