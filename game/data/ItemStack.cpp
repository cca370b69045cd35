/*
 * Multiplies a stack's amount without overflow and looks up the item's definition in the
 * catalogue.
 */
#include "game/data/ItemStack.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/data/ItemExtentions.h"

namespace game {

ItemStack ItemStack::Mutiple(int muti) const {
  // The product is formed in 64 bits and then clamped: 2000000000 times 2 gives 2147483647.
  const std::int64_t v = static_cast<std::int64_t>(Amount) * muti;
  const std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return {ItemID, static_cast<int>(std::clamp(v, lo, hi))};
}

const game::ItemData* ItemStack::ItemData() const { return Extentions::GetItemDataByItemID(ItemID); }

}  // namespace game
