/*
 * Gives a won ball through the reward pop-up, or adds and selects it directly.
 */
#include "game/ui/IGrantBall.h"

#include <utility>

#include "game/data/DataManager.h"
#include "game/ui/UIManager.h"

namespace game {

void GiveBall(ItemID ball, std::function<void()> onClaimed) {
  UIManager* ui = UIManager::Existing();
  // `onClaimed` moves into the pop-up, so the direct path must not run as well.
  if (auto* pop = ui ? dynamic_cast<IGrantBall*>(ui->RewardBall()) : nullptr) {
    pop->GrantBall(ball, std::move(onClaimed));
    return;
  }
  if (DataManager* dm = DataManager::Existing()) {
    dm->PlayerData().AddItem(ItemStack{ball, 1});
    dm->PlayerData().SetIndexBallUse(ball);
  }
  if (onClaimed) onClaimed();
}

}  // namespace game
