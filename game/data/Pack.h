#pragma once
/// A bundle of rewards with a price: shop offers, daily rewards, wheel slots.

#include <string>
#include <vector>

#include "game/data/Price.h"

namespace game {

struct Pack {
  engine::AssetPath icon;
  std::string namePack;              ///< localisation term of the title
  std::string description;           ///< localisation term of the text
  std::vector<ItemStack> lstReward;  ///< in display order
  game::Price price;

  const engine::AssetPath& Icon() const { return icon; }
  const std::string& NamePack() const { return namePack; }
  const std::string& Description() const { return description; }
  const std::vector<ItemStack>& LstReward() const { return lstReward; }
  const game::Price& Price() const { return price; }

  void Fields(engine::FieldVisitor& f) {
    f("icon", icon);
    f("namePack", namePack);
    f("description", description);
    f("lstReward", lstReward);
    f("price", price);
  }
};

}  // namespace game
