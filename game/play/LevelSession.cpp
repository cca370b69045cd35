/*
 * Builds a single level in an engine of its own and plays recorded input on it. `RunReplayFile`
 * parses the file, opens a `LevelSession` for the level it names and calls `Play`, which steps the
 * engine while a `ReplayPlayer` presses the controls through `ReplayTarget`. A failed set-up
 * leaves its reason in `m_error`, so `ok()` must be asked before stepping. Outcome, coins and ball
 * position are read from the session's `GameManager`.
 */
#include "game/play/LevelSession.h"

#include <fstream>
#include <sstream>

#include "engine/level/LevelCatalogue.h"
#include "engine/platform/DataPath.h"
#include "engine/ui/Button.h"
#include "game/Registry.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/GameScenes.h"
#include "game/play/GameManager.h"
#include "game/play/InGameManager.h"

namespace game {

namespace {

// Null when the manager, the HUD or the control is missing; `Press` and `Release` then drive the
// ball directly.
engine::Button* HudButton(std::string_view button) {
  InGameManager* igm = InGameManager::Existing();
  IInGameHud* hud = igm ? igm->UIInGame() : nullptr;
  return hud ? hud->Control(button) : nullptr;
}

BallMove* CurrentMove() {
  GameManager* gm = GameManager::Existing();
  Ball* ball = gm ? gm->GetBall() : nullptr;
  return ball ? ball->GetBallMove() : nullptr;
}

}  // namespace

void ReplayTarget::Press(std::string_view button) {
  if (engine::Button* b = HudButton(button)) {
    b->Press(kSource);
    return;
  }
  // Without a HUD control the ball is moved directly, and `m_right` and `m_left` remember what is
  // held so that `Release` can fall back to it.
  BallMove* m = CurrentMove();
  if (m == nullptr) return;
  if (button == "right")
    m_right = true, m->MoveRight();
  else if (button == "left")
    m_left = true, m->MoveLeft();
  else if (button == "jump")
    m->Jump();
}

void ReplayTarget::Release(std::string_view button) {
  if (engine::Button* b = HudButton(button)) {
    b->Release(kSource, false);
    return;
  }
  BallMove* m = CurrentMove();
  if (m == nullptr) return;
  if (button == "right")
    m_right = false;
  else if (button == "left")
    m_left = false;
  // Letting go of one direction resumes the other if it is still held: right, then left, then left
  // released moves right again. Releasing jump leaves the movement alone.
  if (button == "jump")
    m->StopJump();
  else if (m_right)
    m->MoveRight();
  else if (m_left)
    m->MoveLeft();
  else
    m->Stop();
}

LevelSession::LevelSession(std::string levelPath, const std::function<void(engine::Engine&)>& beforeScene) {
  m_engine = std::make_unique<engine::Engine>();
  // The fixed seed starts each session with the same random sequence, which a replay needs to play
  // out alike.
  m_engine->random().Seed(1);
  RegisterAllTypes(m_engine->types());
  m_physics = std::make_unique<engine::PhysicsWorld>(*m_engine);
  if (beforeScene) beforeScene(*m_engine);
  RegisterGameScenes(m_engine->scenes());
  // Persistent pieces only: no scene flow, no mask, no sound, no analytics file.
  auto& boot = m_engine->CreateObject("Play boot");
  // Must come before `LoadScene`, or the managers would go with the scene being replaced.
  m_engine->DontDestroyOnLoad(boot);
  boot.AddComponent<EventDispatcher>();
  boot.AddComponent<DataManager>();
  m_manager = &boot.AddComponent<GameManager>();
  m_engine->scenes().LoadScene(static_cast<int>(2));
  // This frame is not counted in `m_steps`, since only `Step` counts.
  m_engine->Frame(m_engine->time().fixedDeltaTime);

  engine::LevelCatalogue catalogue = engine::LevelCatalogue::Scan(*m_engine, GameManager::LevelLoadOptions());
  const engine::LevelEntry* found = nullptr;
  for (const engine::LevelEntry& e : catalogue.entries())
    if (e.file == levelPath) found = &e;
  if (found == nullptr) {
    m_error = "the level \"" + levelPath + "\" is not in the level catalogue";
    return;
  }
  if (!found->ok()) {
    m_error = engine::LevelErrorText(found->errors);
    return;
  }
  m_manager->CurTheme =
      found->themeFolder == "factory" || found->theme == "Factory" ? Theme::Factory : Theme::GrassField;
  m_manager->CurLevel = found->levelMap;
  // A sandbox level belongs to no theme: it is built from its file.
  if (found->loose) m_manager->levelFile = found->file;
  // `InGameManager::Start` returns early without a `SceneGame`, and the boot object has none, so
  // the level is loaded here. `CurTheme`, `CurLevel` and `levelFile` have to be set first.
  m_manager->LoadLevel({});
  if (!m_manager->CurMap || m_manager->GetBall() == nullptr) {
    m_error = m_manager->LastLoadError().empty() ? "the level has no ball" : m_manager->LastLoadError();
    return;
  }
  if (!found->loose && m_manager->CurMap->levelMap != found->levelMap)
    m_error = "the catalogue loaded another level than " + levelPath;
}

LevelSession::~LevelSession() {
  // The physics world was built on the engine, so it goes first.
  m_physics.reset();
  m_engine.reset();
}

// Advances by exactly one fixed time step, which lets `Result` compute the time from the count:
// 100 steps of 0.02 s make 2 s.
void LevelSession::Step() {
  m_engine->Frame(m_engine->time().fixedDeltaTime);
  ++m_steps;
}

engine::ReplayOutcome LevelOutcome(const GameManager& manager) {
  // `HomeType` stays Win through a level started with next level: ask whether it ended.
  if (!manager.LevelEnded()) return engine::ReplayOutcome::Playing;
  switch (manager.HomeType) {
    case TypeHome::Win:
      return engine::ReplayOutcome::Won;
    case TypeHome::Lose:
      return engine::ReplayOutcome::Lost;
    default:
      return engine::ReplayOutcome::Playing;
  }
}

engine::ReplayOutcome LevelSession::Outcome() const { return LevelOutcome(*m_manager); }

// Also works after a failed set-up, as the engine and manager exist by then; without a ball the
// position keeps its default.
LevelRunResult LevelSession::Result() const {
  LevelRunResult r;
  r.error = m_error;
  r.outcome = Outcome();
  r.coins = m_manager->CoinInGame;
  r.steps = m_steps;
  r.time = static_cast<double>(m_steps) * m_engine->time().fixedDeltaTime;
  if (Ball* b = m_manager->GetBall()) r.ballPosition = b->transform().position().xy();
  return r;
}

LevelRunResult LevelSession::Play(const engine::Replay& replay) {
  // A failed session returns its error without taking a step.
  if (!ok()) return Result();
  // The win is reported some seconds after the gate is reached; allow for it past the end.
  const std::uint64_t grace = static_cast<std::uint64_t>(5.0f / m_engine->time().fixedDeltaTime);
  engine::ReplayPlayer player(*m_engine, m_target, replay);
  // The limit counts from here, so steps taken before `Play` do not shorten the run. With a step
  // of 0.02 s the grace is 250, and a replay of 1000 steps ends after 1250 at the latest.
  const std::uint64_t start = m_steps;
  while (Outcome() == engine::ReplayOutcome::Playing && m_steps - start < replay.steps + grace) Step();
  return Result();
}

LevelRunResult RunReplayFile(const std::string& file) {
  LevelRunResult r;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    r.error = "cannot read the replay \"" + file + "\"";
    return r;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::Replay replay;
  std::vector<engine::ReplayParseError> errors;
  // Reports all collected parse errors, one to a line, instead of just the first.
  if (!engine::ParseReplay(text.str(), replay, errors)) {
    r.error = file + ": not a valid replay:";
    for (const auto& e : errors) r.error += "\n  " + e.ToString();
    return r;
  }
  LevelSession session(replay.level);
  if (!session.ok()) {
    r.error = replay.level + ": " + session.error();
    return r;
  }
  return session.Play(replay);
}

}  // namespace game
