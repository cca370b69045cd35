/*
 * Fills in a level's references from its children when it wakes, leaving alone those already set,
 * and takes the level's number and edges from its LevelInfo component. On start it makes itself
 * the game manager's current map and has it set up, unless another level already holds that place.
 */
#include "game/play/Map.h"

#include "engine/core/GameObject.h"
#include "engine/level/LevelObject.h"
#include "game/ball/Ball.h"
#include "game/play/GameManager.h"
#include "game/play/IBoss.h"

namespace game {

void Map::Fields(engine::FieldVisitor& f) {
  f("theme", theme);
  f("levelMap", levelMap);
  f("ball", ball);
  f("gate", gate);
  f("boss", boss);
  f("bossGate", bossGate);
  f("rightBoundary", rightBoundary);
}

void Map::FindParts() {
  if (!ball) ball.Reset(gameObject().GetComponentInChildren<Ball>(true));
  if (!gate) gate.Reset(gameObject().GetComponentInChildren<IExitGate>(true));
  // IBoss is found as an interface, so the cast across to Component is what reaches its game
  // object; a boss that is no component leaves the reference empty.
  if (!boss)
    if (IBoss* b = gameObject().GetComponentInChildren<IBoss>(true))
      if (auto* c = dynamic_cast<engine::Component*>(b)) boss.Reset(&c->gameObject());
  if (!bossGate) bossGate.Reset(gameObject().GetComponentInChildren<IBossGate>(true));
  if (engine::LevelInfo* info = gameObject().GetComponent<engine::LevelInfo>()) {
    // Unlike the references above, a number of 0 or more here replaces the field's value; a
    // negative one keeps it.
    if (info->levelMap >= 0) levelMap = info->levelMap;
  }
}

void Map::SetBall(Ball* b) { ball.Reset(b); }
void Map::SetGate(IExitGate* g) { gate.Reset(g); }

float Map::RightBoundary() const {
  if (rightBoundary != 0.0f) return rightBoundary;
  const engine::LevelInfo* info = gameObject().GetComponent<engine::LevelInfo>();
  return info ? info->worldMax.x : 0.0f;
}

std::optional<float> Map::LeftBoundary() const {
  const engine::LevelInfo* info = gameObject().GetComponent<engine::LevelInfo>();
  if (info == nullptr) return std::nullopt;
  return info->worldMin.x;
}

void Map::Awake() { FindParts(); }

void Map::Start() {
  // A level placed straight into a scene sets itself up; one made by LoadLevel is CurMap already.
  GameManager* gm = GameManager::Existing();
  if (gm == nullptr || gm->CurMap.Get() != nullptr) return;
  gm->CurMap.Reset(this);
  gm->SetUpMap();
}

}  // namespace game
