#pragma once
/// Plays a replay on the HUD's buttons from the first physics step of the next level the
/// game builds, however the level is reached (the play button, next level, a retry). The
/// shipped replays were recorded from a level's first step, one step per frame; started a
/// step late they drift and miss a jump. Drive the frames at the step length meanwhile.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/level/Replay.h"
#include "game/play/LevelSession.h"

namespace game {

class Map;

class NextLevelReplay final : public engine::EngineSystem {
 public:
  /// Joins `engine`; a level already built when this is made is not the one played.
  NextLevelReplay(engine::Engine& engine, engine::Replay replay);
  ~NextLevelReplay() override;
  NextLevelReplay(const NextLevelReplay&) = delete;
  NextLevelReplay& operator=(const NextLevelReplay&) = delete;

  void OnFixedStepBegin(float dt) override;

  /// A new level was found and the replay runs on it.
  bool started() const { return m_started; }
  /// Every step of the replay ran (its held buttons are released).
  bool finished() const { return m_player->finished(); }
  /// Physics steps of the level played so far.
  std::uint64_t step() const { return m_player->step(); }
  const engine::Replay& replay() const { return m_player->replay(); }

 private:
  ReplayTarget m_target;
  std::unique_ptr<engine::ReplayPlayer> m_player;
  engine::Ref<Map> m_before;
  bool m_started = false;
};

}  // namespace game
