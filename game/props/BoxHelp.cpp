/*
 * Decides once at start whether the cage has anything to offer, then waits for a ball to touch it.
 * `Start` either switches the object off or dresses the figure, and `TriggerBall` judges the touch
 * from `Centre` and opens the cage. `UnLock` links the two: it is cleared at start and set on the
 * first landing, after which touches return at once.
 */
#include "game/props/BoxHelp.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/FigureRenderer.h"
#include "game/audio/PlayClip.h"
#include "game/ball/Ball.h"
#include "game/ball/BallMove.h"
#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/frame/Extentions.h"
#include "game/play/GameManager.h"

namespace game {

namespace {

/// True when the record holds at least one of `id` (read without adding an empty stock).
bool Owns(PlayerData& pd, ItemID id) {
  for (const ItemStack& s : pd.LstItem)
    if (s.ItemID == id && s.Amount > 0) return true;
  return false;
}

}  // namespace

void BoxHelp::Start() {
  DataManager* dm = DataManager::Existing();
  const ItemData* data = dm && Extentions::IsBall(idBall) ? dm->GetItemDataByID(idBall) : nullptr;
  // Without a data manager `data` is null too, so the first test also keeps `dm` from being used
  // as null in the second.
  if (data == nullptr || Owns(dm->PlayerData(), idBall)) {
    // Nothing to offer: not a ball we sell, or one the player has.
    gameObject().SetActive(false);
    return;
  }
  UnLock = false;
  if (AnimationController* a = anim.Get())
    if (engine::FigureRenderer* fig = a->Skeleton()) {
      // The skin's name is the catalogue number in decimal: a `BallID` of 7 asks for skin "7".
      fig->initialSkin = std::to_string(data->BallID);
      fig->Initialize();
    }
}

engine::Vec2 BoxHelp::Centre() const {
  std::vector<engine::Collider2D*> colliders;
  gameObject().GetComponents(colliders);
  // The first trigger found decides. A rect with x 2 and width 4 has its centre at x 4.
  for (engine::Collider2D* c : colliders)
    if (c->isTrigger()) {
      const engine::Rect b = c->bounds();
      return {b.x + b.w * 0.5f, b.y + b.h * 0.5f};
    }
  return transform().position().xy();
}

void BoxHelp::TriggerBall(Ball& ball) {
  if (UnLock) return;
  const Direct side = Extentions::GetDirectionCollider(Centre(), ball.transform().position().xy(),
                                                       kTopBottomDeg, kLeftRightDeg);
  // A touch from another side leaves `UnLock` false, so a later landing still frees the ball.
  if (side != Direct::Top) return;
  if (BallMove* move = ball.GetBallMove()) move->JumpAddForce(kBounce);
  PlayClip(gameObject().engine(), soundGiaiCuu);
  UnLock = true;
  if (engine::GameObject* bars = col.Get()) bars->SetActive(false);
  if (engine::GameObject* back = background.Get()) back->SetActive(false);
  if (AnimationController* a = anim.Get()) a->SetAnim(0, animWin, true);
  if (GameManager* gm = GameManager::Existing()) gm->BallHelp = idBall;
}

}  // namespace game
