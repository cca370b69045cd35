#include "game/rewards/NotifySpine.h"

#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Extentions.h"

namespace game {

void NotifySpine::OnEnable() { EventDispatcher::AddListener(this, &NotifySpine::OnFreeSpine); }
void NotifySpine::OnDisable() { EventDispatcher::RemoveListener(this, &NotifySpine::OnFreeSpine); }

void NotifySpine::Refresh() {
  DataManager* dm = DataManager::Existing();
  Extentions::SetActive(display, dm != nullptr && dm->PlayerData().SpineSave.HasFreeSpine());
}

}  // namespace game
