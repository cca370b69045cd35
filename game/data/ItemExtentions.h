#pragma once
/// The item helpers of `Extentions`, beside the items they look up.

#include <vector>

#include "game/data/ItemStack.h"

namespace game {

struct ItemData;

namespace Extentions {

/// The catalogue definition of an item, or null (no `DataManager`, or no definition).
const game::ItemData* GetItemDataByItemID(game::ItemID id);
/// The player's stock of the item, created with amount 0 when missing; null without a
/// `DataManager`. Valid until the next stock of a new item is created.
ItemStack* GetItemSaveByItemID(game::ItemID id);
/// New stacks, each amount × Muti, in the same order.
std::vector<ItemStack> GetMutiItemStack(const std::vector<ItemStack>& lstStack, int Muti);
/// True exactly for values 100..200.
inline bool IsBall(int id) { return id >= 100 && id <= 200; }
inline bool IsBall(game::ItemID id) { return IsBall(static_cast<int>(id)); }

}  // namespace Extentions

}  // namespace game
