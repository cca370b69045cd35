/*
 * Makes a grid of coins at the parent's origin, sends each to its cell with its own tween, and
 * runs the caller's callback from a separate timer. The callback therefore does not depend on how
 * many coins were made.
 */
#include "game/objects/SpawnerCoin.h"

#include "engine/core/Template.h"
#include "engine/level/LevelRoot.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Extentions.h"

namespace game {

void SpawnerCoin::Fields(engine::FieldVisitor& f) {
  f("coinPref", coinPref);
  f("timeMove", timeMove);
  f("timeDelayCallBack", timeDelayCallBack);
  f("col", col);
  f("row", row);
  f("hight_Cell", hight_Cell);
  f("with_Cell", with_Cell);
}

void SpawnerCoin::OnDestroy() { Extentions::KillTween(tween); }

engine::Vec2 SpawnerCoin::CellPosition(int c, int r) const {
  // With 5 columns this is -2, so at a cell width of 1.5 the columns land at -3, -1.5, 0, 1.5 and
  // 3. With 4 it is -1, giving -1.5 to 3.
  const int q = (1 - col) / 2;  // integer division truncates toward zero
  return {with_Cell * static_cast<float>(q + c), hight_Cell * static_cast<float>(r + 1)};
}

void SpawnerCoin::Spawner(std::function<void()> callBack) {
  engine::Transform* parent = engine::LevelRoot::SpawnParent(gameObject().engine(), &gameObject());
  for (int c = 0; c < col; ++c)
    for (int r = 0; r < row; ++r) {
      auto made = engine::Templates::Instantiate(gameObject().engine(), coinPref, parent);
      if (!made.ok()) {
        engine::Log::Error("SpawnerCoin: " + made.ErrorText());
        continue;
      }
      made.root->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
      const engine::Vec2 p = CellPosition(c, r);
      engine::Tweens::Move(made.root->transform(), {p.x, p.y, 0.0f}, timeMove).SetLink(*made.root);
    }
  // A second call replaces the waiting timer, so the earlier callback is dropped, while coins
  // already flying carry on.
  Extentions::KillTween(tween);
  tween = engine::Tweens::DelayedCall(
      gameObject().engine(), timeDelayCallBack,
      [cb = std::move(callBack)] {
        if (cb) cb();
      },
      true);
  tween.SetLink(gameObject());
}

}  // namespace game
