/*
 * Redirects the landing points of collected items by writing the CollectItemController's posCoin
 * and posHeart; UseHome feeds Use with the home page's counters, and a missing controller or home
 * page changes nothing.
 */
#include "game/pages/FlightTargets.h"

#include "game/objects/CollectItemController.h"
#include "game/pages/HomeCS.h"
#include "game/pages/UIManager.h"

namespace game::FlightTargets {

void Use(const engine::Ref<engine::RectTransform>& coin, const engine::Ref<engine::RectTransform>& heart) {
  CollectItemController* c = CollectItemController::Existing();
  if (c == nullptr) return;
  if (coin) c->posCoin = coin;
  if (heart) c->posHeart = heart;
}

void UseHome() {
  UIManager* ui = UIManager::Existing();
  if (HomeCS* home = ui ? ui->Home() : nullptr) Use(home->posCoin, home->posHeart);
}

}  // namespace game::FlightTargets
