#pragma once
/// One level played without a window: the persistent objects level play needs (event bus,
/// player record in memory only, game manager), the in-game scene (camera, HUD, in-game
/// manager) and the level, stepped one physics step per frame as fast as the machine allows.
/// Replays and their tests run here; nothing is written to the player's save.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/level/Replay.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

class GameManager;

/// Drives the HUD's three controls by replay button name ("right", "left", "jump"): each
/// press is a press of the HUD button, so the control acts exactly as a finger or key would.
/// Without a HUD the ball's movement is called directly.
class ReplayTarget final : public engine::IReplayTarget {
 public:
  /// The pointer id replays press with (no real pointer or action uses it).
  static constexpr std::int64_t kSource = -4242;
  void Press(std::string_view button) override;
  void Release(std::string_view button) override;

 private:
  bool m_right = false, m_left = false;
};

/// What the level in play has come to: playing until it is won or lost.
engine::ReplayOutcome LevelOutcome(const GameManager& manager);

struct LevelRunResult {
  engine::ReplayOutcome outcome = engine::ReplayOutcome::Playing;
  int coins = 0;
  double time = 0.0;        ///< seconds of play (physics steps × step length)
  std::uint64_t steps = 0;  ///< physics steps run
  engine::Vec2 ballPosition{};
  std::string error;  ///< why the level could not be played ("" when it ran)
};

class LevelSession {
 public:
  /// Builds the world and the level `levelPath` ("levels/grassfield/00.tmj") in an engine of
  /// its own, with every component type of the game. The data folder must be set up first.
  /// `beforeScene`, when given, runs on the new engine before the in-game scene loads: a
  /// window's drawing and interface systems join there, as in the game, and services (a
  /// preference store, a clock, analytics) are installed there.
  explicit LevelSession(std::string levelPath, const std::function<void(engine::Engine&)>& beforeScene = {});
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }
  engine::Engine& engine() { return *m_engine; }
  GameManager& manager() { return *m_manager; }
  ReplayTarget& target() { return m_target; }

  /// Runs one physics step (one frame of the step's length).
  void Step();
  engine::ReplayOutcome Outcome() const;
  /// What the play has come to so far.
  LevelRunResult Result() const;
  /// Plays `replay` until it ends or the level is won or lost.
  LevelRunResult Play(const engine::Replay& replay);

 private:
  std::unique_ptr<engine::Engine> m_engine;
  std::unique_ptr<engine::PhysicsWorld> m_physics;
  GameManager* m_manager = nullptr;
  ReplayTarget m_target;
  std::string m_error;
  std::uint64_t m_steps = 0;
};

/// Reads, checks and plays a replay file headless; `error` set when it cannot be played.
LevelRunResult RunReplayFile(const std::string& file);

}  // namespace game
