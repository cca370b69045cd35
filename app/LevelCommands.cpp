/*
 * Declares the level tools' command line options, runs the tool that was asked for, and records a
 * played level into a replay file. The parser fills one process-wide options object, which the
 * later calls read, so parsing has to come before them. Tools that end the program return an exit
 * code, while recording rides along with the running game as an engine system. The recorder waits
 * for a built level, takes its input from the HUD buttons' events, and writes its file once.
 */
#include "app/LevelCommands.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>

#include "app/AuthorCommands.h"
#include "app/Soak.h"
#include "engine/core/Engine.h"
#include "engine/level/LevelObject.h"
#include "engine/level/LevelTools.h"
#include "engine/level/Replay.h"
#include "engine/platform/DataPath.h"
#include "engine/ui/Button.h"
#include "game/data/DataManager.h"
#include "game/pages/InGame.h"
#include "game/play/GameManager.h"
#include "game/play/InGameManager.h"
#include "game/play/LevelSession.h"
#include "game/ui/ButtonKey.h"

namespace app {

LevelCommandOptions& LevelCommands() {
  // The command line of the process, parsed once in main.
  static LevelCommandOptions options;
  return options;
}

void AddLevelOptions(CLI::App& cli) {
  LevelCommandOptions& o = LevelCommands();
  // The parser keeps references to these members and fills them when it parses, which is why the
  // options live in a static object that outlasts this call.
  cli.add_flag("--lint", o.lint, "Check every level under data/levels and exit (1 on any error)");
  cli.add_option("--render-level", o.renderLevel,
                 "Draw a level (levels/grassfield/00.tmj) to the PNG given by --out");
  cli.add_option(
      "--out", o.out,
      "PNG written by --render-level, replay written by --solve, project by --export-tiled-project");
  cli.add_option("--replay", o.replay, "Play a replay file headless and print its outcome, coins and time");
  cli.add_option("--record", o.record, "Write the next level played in the window as a replay file");
  AddAuthorOptions(cli);
  cli.add_option(
         "--soak", o.soak,
         "Play every shipped replay headless in a loop for this many seconds; fail on an error line, a "
         "replay played otherwise or heap growth past 1 MB after the first round (tools/soak)")
      ->check(CLI::Range(0.0, 864000.0));
}

namespace {

const char* OutcomeName(engine::ReplayOutcome o) {
  switch (o) {
    case engine::ReplayOutcome::Won:
      return "won";
    case engine::ReplayOutcome::Lost:
      return "lost";
    default:
      return "still playing";
  }
}

int PlayReplay(const std::string& file) {
  // The session's engine is given no preference store: the record lives in memory only and a
  // replay never touches the player's save.
  const game::LevelRunResult r = game::RunReplayFile(file);
  // Only a replay that could not be run gives exit code 1. A lost or unfinished one still returns
  // 0, with its outcome in the printed line.
  if (!r.error.empty()) {
    std::fprintf(stderr, "ballquest: %s\n", r.error.c_str());
    return 1;
  }
  std::printf("replay %s: %s, coins %d, time %.2f s (%llu steps), ball at (%.3f, %.3f)\n", file.c_str(),
              OutcomeName(r.outcome), r.coins, r.time, static_cast<unsigned long long>(r.steps),
              r.ballPosition.x, r.ballPosition.y);
  return 0;
}

}  // namespace

std::optional<int> RunLevelCommand(const engine::TypeRegistry& types) {
  const LevelCommandOptions& o = LevelCommands();
  // The first match wins: author commands, then lint, render, replay and soak. The author commands
  // also receive the lint flag and the output path, so they can act before the plain lint below.
  if (auto code = RunAuthorCommand(o.lint, o.out)) return code;
  if (o.lint)
    return engine::LintLevels(engine::DataRoot().string(), types, game::GameManager::LevelLoadOptions());
  if (!o.renderLevel.empty()) {
    if (o.out.empty()) {
      std::fprintf(stderr, "ballquest: --render-level needs --out PNG\n");
      return 2;
    }
    return engine::RenderLevelToPng(o.renderLevel, o.out, types, game::GameManager::LevelLoadOptions());
  }
  if (!o.replay.empty()) return PlayReplay(o.replay);
  if (o.soak > 0) return RunSoak(o.soak, engine::DataRoot());
  return std::nullopt;
}

/// Watches for a level to be built, records the HUD's three controls from then on, and
/// writes the replay when the level ends or the game closes.
class LevelRecording final : public engine::EngineSystem {
 public:
  LevelRecording(engine::Engine& engine, std::string file) : m_engine(engine), m_file(std::move(file)) {
    m_engine.AddSystem(this);
  }
  ~LevelRecording() override {
    // Writes first, while this object is still registered, so closing the game in the middle of a
    // level keeps what was recorded. The engine must outlive this object, since both steps use it.
    Write();
    m_engine.RemoveSystem(this);
  }
  void OnFrameBegin() override {
    game::GameManager* gm = game::GameManager::Existing();
    if (gm == nullptr || m_written) return;
    // No recorder yet means still waiting. Each frame tries again until the map, the ball and the
    // HUD all exist, because the buttons to listen to belong to the HUD.
    if (!m_recorder) {
      if (!gm->CurMap || gm->GetBall() == nullptr) return;
      game::InGameManager* igm = game::InGameManager::Existing();
      auto* hud = igm ? dynamic_cast<game::InGame*>(igm->UIInGame()) : nullptr;
      if (hud == nullptr) return;
      m_recorder = std::make_unique<engine::ReplayRecorder>(m_engine);
      if (engine::LevelInfo* info = gm->CurMap->gameObject().GetComponent<engine::LevelInfo>())
        m_level = info->levelFile;
      Watch(hud->btn_Right.Get(), "right");
      Watch(hud->btn_Left.Get(), "left");
      Watch(hud->btn_Jump.Get(), "jump");
      std::printf("recording %s into %s\n", m_level.c_str(), m_file.c_str());
      return;
    }
    // (`HomeType` stays Win through a level started with next level: ask whether it ended.)
    if (gm->LevelEnded()) Write();
  }

 private:
  void Watch(game::ButtonKey* b, const char* name) {
    if (b == nullptr) return;
    std::string n = name;
    // The handler owns a copy of the name and checks the state on each press, so input after the
    // file is written is ignored.
    b->onPointerDown.Subscribe([this, n] {
      if (m_recorder && !m_written) m_recorder->Press(n);
    });
    b->onPointerUp.Subscribe([this, n] {
      if (m_recorder && !m_written) m_recorder->Release(n);
    });
  }
  void Write() {
    if (!m_recorder || m_written) return;
    // Set before any output, so the destructor does not write a second time after the level's end
    // already did, even if that write failed.
    m_written = true;
    game::GameManager* gm = game::GameManager::Existing();
    // The manager may already be gone when the game closes; the replay is then marked as still
    // playing, with 0 coins.
    const engine::ReplayOutcome outcome = gm ? game::LevelOutcome(*gm) : engine::ReplayOutcome::Playing;
    engine::Replay replay = m_recorder->Finish(m_level, outcome, gm ? gm->CoinInGame : 0);
    // Time is counted in physics steps, not wall time: 500 steps of 0.02 s make 10 s.
    replay.time = static_cast<double>(m_recorder->steps()) * m_engine.time().fixedDeltaTime;
    std::ofstream out(m_file, std::ios::binary);
    out << engine::WriteReplay(replay);
    // A file that could not be opened is caught here too, because output to an unopened stream
    // leaves it failed.
    if (!out)
      std::fprintf(stderr, "ballquest: cannot write the replay %s\n", m_file.c_str());
    else
      std::printf("replay written: %s (%s)\n", m_file.c_str(), OutcomeName(outcome));
  }
  engine::Engine& m_engine;
  std::string m_file;
  std::string m_level;
  std::unique_ptr<engine::ReplayRecorder> m_recorder;
  bool m_written = false;
};

std::shared_ptr<LevelRecording> StartRecording(engine::Engine& engine) {
  if (LevelCommands().record.empty()) return nullptr;
  return std::make_shared<LevelRecording>(engine, LevelCommands().record);
}

}  // namespace app
