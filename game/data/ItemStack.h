#pragma once
/// An item with an amount: the unit of every stock, reward and price. Negative amounts
/// are payments.

#include "game/data/ItemID.h"

namespace game {

struct ItemData;

struct ItemStack {
  game::ItemID ItemID = game::ItemID::None;
  int Amount = 0;

  ItemStack() = default;
  ItemStack(game::ItemID id, int amount) : ItemID(id), Amount(amount) {}

  /// A new stack with `Amount` × muti (clamped to the 32-bit range); this one is unchanged.
  ItemStack Mutiple(int muti) const;
  /// The catalogue definition of the item, or null when the catalogue has none.
  const game::ItemData* ItemData() const;

  bool operator==(const ItemStack&) const = default;
  void Fields(engine::FieldVisitor& f) {
    f("ItemID", ItemID);
    f("Amount", Amount);
  }
};

}  // namespace game
