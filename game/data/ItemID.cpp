/*
 * Checks a raw number against the name table, so gaps such as 150 are refused.
 */
#include "game/data/ItemID.h"

namespace game {

bool IsKnownItemID(int value) {
  for (const auto& [id, name] : engine::EnumNames<ItemID>::names)
    if (static_cast<int>(id) == value) return true;
  return false;
}

}  // namespace game
