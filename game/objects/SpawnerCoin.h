#pragma once
/// The coin rain after a boss's death: `col` × `row` coins fly from the map's root onto a
/// grid centred on x = 0, then the caller is called back. The coins are made in the level
/// (`engine::LevelRoot`), so they go with it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/Tween.h"

namespace game {

class SpawnerCoin : public engine::Component {
 public:
  engine::TemplateRef coinPref{"templates/Coin.json"};
  float timeMove = 0.5f;
  float timeDelayCallBack = 2.0f;
  int col = 5;
  int row = 4;
  float hight_Cell = 1.5f;
  float with_Cell = 1.5f;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnDestroy() override;
  /// Rains the coins; `callBack` (may be empty) runs `timeDelayCallBack` real seconds later.
  void Spawner(std::function<void()> callBack);
  /// Where the coin of column `c`, row `r` lands (world units).
  engine::Vec2 CellPosition(int c, int r) const;
};

}  // namespace game
