#pragma once
/// The catalogue's definition of one item.

#include <string>

#include "game/data/Price.h"

namespace game {

struct ItemData {
  game::ItemID itemID = game::ItemID::None;
  engine::AssetPath icon;  ///< for a ball, its icon drawn from the ball figure (art/ball_icons)
  game::Price price;       ///< what the item costs in the skin shop
  std::string itemName;    ///< plain display name (upper-cased in analytics names)
  int BallID = 0;          ///< for a ball: its skin name in the ball figure, as a number

  game::ItemID ItemID() const { return itemID; }
  const engine::AssetPath& Icon() const { return icon; }
  const game::Price& Price() const { return price; }
  const std::string& ItemName() const { return itemName; }

  void Fields(engine::FieldVisitor& f) {
    f("itemID", itemID);
    f("icon", icon);
    f("price", price);
    f("itemName", itemName);
    f("BallID", BallID);
  }
};

}  // namespace game
