#pragma once
/// Root component of every level: which theme and level it is, its ball, its exit gate, its
/// boss and its portal, and where the camera's view must stop on the right. Levels made from a
/// Tiled map get `ball`, `gate`, `boss` and `bossGate` found among their children and `rightBoundary` from
/// the map's extent when the map does not set them. A map is the engine's `LevelRoot`: what the level makes
/// at run time goes under it (`engine::LevelRoot::Spawn`) and goes with it.
#include <optional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/level/LevelRoot.h"
#include "game/data/Theme.h"
#include "game/play/IBossGate.h"
#include "game/play/IExitGate.h"

namespace game {

class Ball;

class Map : public engine::LevelRoot {
 public:
  game::Theme theme = game::Theme::GrassField;
  int levelMap = 0;
  engine::Ref<game::Ball> ball;
  /// The exit gate (`GateCS`).
  engine::Ref<game::IExitGate> gate;
  /// The level's boss object (an `IBoss`); none in a level without one.
  engine::Ref<engine::GameObject> boss;
  /// The portal the boss comes out of (`GateBoss`); may be absent (the boss is then where
  /// the level puts it).
  engine::Ref<game::IBossGate> bossGate;
  /// World x of the camera view's right edge; 0 takes the map's right edge.
  float rightBoundary = 0.0f;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

  game::Theme Theme() const { return theme; }
  int LevelMap() const { return levelMap; }
  game::Ball* GetBall() const { return ball.Get(); }
  game::IExitGate* GetGate() const { return gate.Get(); }
  engine::GameObject* Boss() const { return boss.Get(); }
  bool HasBoss() const { return boss.Get() != nullptr; }
  game::IBossGate* BossGate() const { return bossGate.Get(); }
  /// `rightBoundary`, or the map's right edge when unset.
  float RightBoundary() const;
  /// The map's left edge, where the loader stands the level's left wall (none for a level
  /// not made from a Tiled map).
  std::optional<float> LeftBoundary() const;

  void SetTheme(game::Theme t) { theme = t; }
  void SetLevelMap(int l) { levelMap = l; }
  void SetBall(game::Ball* b);
  void SetGate(game::IExitGate* g);
  void SetBoss(engine::GameObject* b) { boss.Reset(b); }
  void SetRightBound(float x) { rightBoundary = x; }
  void UpLevelMap() { ++levelMap; }
  void DownLevelMap() { --levelMap; }

 private:
  void FindParts();
};

}  // namespace game
