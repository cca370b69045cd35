/*
 * Listens for the free-spin event while enabled and works out the badge from the player data and
 * the current time, keeping no copy of the state.
 */
#include "game/rewards/NotifySpine.h"

#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"

namespace game {

void NotifySpine::OnEnable() {
  EventDispatcher::AddListener(gameObject().engine(), this, &NotifySpine::OnFreeSpine);
}
void NotifySpine::OnDisable() {
  EventDispatcher::RemoveListener(gameObject().engine(), this, &NotifySpine::OnFreeSpine);
}

void NotifySpine::Refresh() {
  DataManager* dm = DataManager::Existing();
  // Without a data manager the `&&` stops before the save is read, and the badge is hidden.
  Extentions::SetActive(display, dm != nullptr && dm->PlayerData().SpineSave.HasFreeSpine(
                                                      DateText::Now(gameObject().engine())));
}

}  // namespace game
