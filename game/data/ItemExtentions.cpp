/*
 * Passes item lookups on to the DataManager instance, with null when there is none, and multiplies
 * lists of stacks.
 */
#include "game/data/ItemExtentions.h"

#include "game/data/DataManager.h"

namespace game {

const game::ItemData* Extentions::GetItemDataByItemID(game::ItemID id) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetItemDataByID(id) : nullptr;
}

ItemStack* Extentions::GetItemSaveByItemID(game::ItemID id) {
  DataManager* dm = DataManager::Instance();
  // PlayerData() loads the record on first use, so this lookup can set off the whole load.
  return dm ? &dm->PlayerData().GetItemStackByID(id) : nullptr;
}

std::vector<ItemStack> Extentions::GetMutiItemStack(const std::vector<ItemStack>& lstStack, int Muti) {
  std::vector<ItemStack> out;
  out.reserve(lstStack.size());
  for (const ItemStack& s : lstStack) out.push_back(s.Mutiple(Muti));
  return out;
}

}  // namespace game
