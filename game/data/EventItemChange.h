#pragma once
/// The event record of a stock change, beside the item types it carries.

#include "game/data/ItemStack.h"
#include "game/frame/EventStruct.h"

namespace game::EventStruct {

/// A change of one stock, with the signed amount that was asked for.
struct EventItemChange : IEventParams {
  game::ItemID ItemID = game::ItemID::None;
  int Change = 0;
  EventItemChange() = default;
  explicit EventItemChange(const ItemStack& s) : ItemID(s.ItemID), Change(s.Amount) {}
};

}  // namespace game::EventStruct
