#pragma once
/// What an item or pack costs: items (usually coins), a rewarded video, or nothing that can
/// be paid (only won on the lucky spin or the daily calendar).

#include <functional>
#include <string>
#include <string_view>

#include "game/data/ItemStack.h"

namespace engine {
class Localization;
}

namespace game {

struct Price {
  enum class PriceType : std::int32_t { Item = 0, ADS = 1, Spin = 3, Daily = 4 };

  PriceType type = PriceType::Item;
  ItemStack itemStackPrice;  ///< paid when `type` is `Item`

  PriceType Type() const { return type; }
  const ItemStack& ItemStackPrice() const { return itemStackPrice; }

  /// The price label: "<amount> <coin sprite>" for items, else the translation of "watch
  /// ads", "lucky spin" or "daily reward" in the current language of `localization` (the
  /// engine's service, `engine.Service<engine::Localization>()`).
  std::string GetTextPrice(const engine::Localization& localization) const;
  /// Settles the price and calls exactly one of the two actions (an empty one is skipped):
  /// `Item` pays from the player's record, `ADS` completes at once (the caller has shown
  /// the video), `Spin` and `Daily` fail.
  void Buy(const std::function<void()>& compalate, const std::function<void()>& fail) const;

  void Fields(engine::FieldVisitor& f) {
    f("type", type);
    f("itemStackPrice", itemStackPrice);
  }
};

}  // namespace game

template <>
struct engine::EnumNames<game::Price::PriceType> {
  using P = game::Price::PriceType;
  static constexpr std::array<std::pair<P, std::string_view>, 4> names{
      {{P::Item, "Item"}, {P::ADS, "ADS"}, {P::Spin, "Spin"}, {P::Daily, "Daily"}}};
};
