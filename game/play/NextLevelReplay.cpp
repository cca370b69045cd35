#include "game/play/NextLevelReplay.h"

#include "game/play/GameManager.h"
#include "game/play/Map.h"

namespace game {

NextLevelReplay::NextLevelReplay(engine::Engine& engine, engine::Replay replay) {
  // The player is stepped from here, so it starts on the level's first step rather than on
  // the engine's next one.
  m_player = std::make_unique<engine::ReplayPlayer>(engine, m_target, std::move(replay));
  engine.RemoveSystem(m_player.get());
  if (GameManager* gm = GameManager::Existing()) m_before = gm->CurMap;
  engine.AddSystem(this);
}

NextLevelReplay::~NextLevelReplay() {
  LeaveEngine();
  m_player.reset();
}

void NextLevelReplay::OnFixedStepBegin(float dt) {
  if (!m_started) {
    GameManager* gm = GameManager::Existing();
    Map* map = gm ? gm->CurMap.Get() : nullptr;
    if (map == nullptr || map == m_before.Get()) return;
    m_started = true;
  }
  m_player->OnFixedStepBegin(dt);
}

}  // namespace game
