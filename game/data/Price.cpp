/*
 * Builds the label of a price and settles it. Only `Item` touches the player's stock, through
 * `BuyItem` with no reward, so handing over the goods is left to the success action.
 */
#include "game/data/Price.h"

#include "engine/ui/Localization.h"
#include "game/data/DataManager.h"

namespace game {

std::string Price::GetTextPrice(const engine::Localization& localization) const {
  switch (type) {
    case PriceType::Item:
      return std::to_string(itemStackPrice.Amount) + " <sprite=\"coin\" name=\"coin\">";
    case PriceType::ADS:
      return localization.Translate("watch ads");
    case PriceType::Spin:
      return localization.Translate("lucky spin");
    case PriceType::Daily:
      return localization.Translate("daily reward");
  }
  // Reached only by a value outside the enumerators, such as 2, which the numbering skips.
  return "no info";
}

void Price::Buy(const std::function<void()>& compalate, const std::function<void()>& fail) const {
  bool ok = false;
  if (type == PriceType::Item) {
    // Without a `DataManager` instance `ok` stays false and the failure action runs.
    if (DataManager* dm = DataManager::Instance())
      ok = dm->PlayerData().BuyItem(std::nullopt, itemStackPrice);
  } else if (type == PriceType::ADS) {
    ok = true;
  }
  if (ok) {
    if (compalate) compalate();
  } else if (fail) {
    fail();
  }
}

}  // namespace game
