/*
 * Draws one wheel slot's pack, first swapping out a ball the player has no use for. The swap
 * overwrites `item`, so it outlasts the call.
 */
#include "game/pages/WheelSlot.h"

#include "game/data/DataManager.h"
#include "game/data/ItemExtentions.h"
#include "game/pages/WheelController.h"
#include "game/ui/ItemStackShow.h"

namespace game {

void WheelSlot::Fields(engine::FieldVisitor& f) {
  f("itemShow", itemShow);
  f("percentRandom", percentRandom);
}

bool WheelSlot::BallOwned(const Pack& pack) {
  if (pack.lstReward.empty() || !Extentions::IsBall(pack.lstReward.front().ItemID)) return false;
  DataManager* dm = DataManager::Existing();
  if (dm == nullptr) return false;
  PlayerData& pd = dm->PlayerData();
  return pd.GetItemStackByID(pack.lstReward.front().ItemID).Amount > 0 ||
         pd.GetItemStackByID(ItemID::Free_Skin).Amount > 0;
}

void WheelSlot::Show() {
  DataManager* dm = DataManager::Existing();
  // Entry 2 exists only in a list of three packs or more; with a shorter one the slot keeps its
  // ball.
  if (dm != nullptr && BallOwned(item) && dm->LstWheelReward().size() > 2) item = dm->LstWheelReward()[2];
  if (ItemStackShow* show = itemShow.Get()) show->Show(item);
}

}  // namespace game
