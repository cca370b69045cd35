#pragma once
/// Plays a level while its file is being edited (`ballquest --level FILE --watch`): looks at
/// the file a few times a second and, when it changed, checks it first. A good edit is built
/// in place of the old level at once (no mask): the ball restarts at the checkpoint it
/// reached last (found again by its Tiled id, so a moved checkpoint counts where it is now),
/// or at the new start, and the camera stays where it was. A broken edit keeps the old level
/// playing and lists the errors for the screen (`OverlayText`) until the file is good again.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace app {

class LevelWatch final : public engine::EngineSystem {
 public:
  /// Seconds (unscaled game time) between looks at the file.
  static constexpr double kPollSeconds = 0.25;

  /// Watches `levelPath` (data-relative, a level of the catalogue) in `engine`, whose game
  /// manager plays it.
  LevelWatch(engine::Engine& engine, std::string levelPath);
  ~LevelWatch() override;
  LevelWatch(const LevelWatch&) = delete;
  LevelWatch& operator=(const LevelWatch&) = delete;

  void OnFrameBegin() override;

  /// Looks at the file now (the frames do it every `kPollSeconds`); true when it reloaded.
  bool Poll();
  /// The errors of the last edit that was refused, one per line; empty once a good edit loads.
  const std::vector<std::string>& errors() const { return m_errors; }
  /// Good edits built so far.
  int reloads() const { return m_reloads; }
  /// What the screen shows: the errors with a heading, or "" when the level is fine.
  std::string OverlayText() const;

 private:
  bool Changed();
  void Reload();

  engine::Engine& m_engine;
  std::string m_level;
  std::string m_seen;  // the file's text last looked at
  double m_nextPoll = 0.0;
  std::vector<std::string> m_errors;
  int m_reloads = 0;
};

}  // namespace app
