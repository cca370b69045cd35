/*
 * Defines the item numbers, the tests on their ranges and the table of their names. The ranges are
 * wider than the items in them: 350 passes IsRandomItem although no item has that value, while
 * IsKnownItemID, which searches the table, refuses it. A new item therefore needs a line in the
 * enum and one in the table.
 */
#pragma once
/// Everything the player can own or receive. 100..200 is the ball range (`IsBall`),
/// 300..400 the random placeholders, which the player's record never stocks.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/FieldVisitor.h"

namespace game {

enum class ItemID : std::int32_t {
  None = 0,
  Coin = 1,
  Heart = 2,
  Remove_ADS = 21,
  Free_Skin = 22,
  Free_Heart = 23,
  Free_Coins = 24,
  // The balls after this one have no explicit value and count up by one to Ball_23 = 123; BallItem
  // depends on this unbroken run.
  Ball_0 = 100,
  Ball_1,
  Ball_2,
  Ball_3,
  Ball_4,
  Ball_5,
  Ball_6,
  Ball_7,
  Ball_8,
  Ball_9,
  Ball_10,
  Ball_11,
  Ball_12,
  Ball_13,
  Ball_14,
  Ball_15,
  Ball_16,
  Ball_17,
  Ball_18,
  Ball_19,
  Ball_20,
  Ball_21,
  Ball_22,
  Ball_23,
  Random_All = 300,
  Random_Ball = 301,
};

/// Ball number n (0..23).
constexpr ItemID BallItem(int n) { return static_cast<ItemID>(100 + n); }
/// True for the random placeholders (300..400).
constexpr bool IsRandomItem(ItemID id) {
  const auto v = static_cast<std::int32_t>(id);
  return v >= 300 && v <= 400;
}
/// True when `value` names one of the items above.
bool IsKnownItemID(int value);

}  // namespace game

template <>
struct engine::EnumNames<game::ItemID> {
  using I = game::ItemID;
  // The 33 is 7 plain items, 24 balls and 2 placeholders, and must change with the list: too small
  // a number does not compile, and too large a one leaves extra entries for None with an empty
  // name at the end.
  static constexpr std::array<std::pair<I, std::string_view>, 33> names{{
      {I::None, "None"},
      {I::Coin, "Coin"},
      {I::Heart, "Heart"},
      {I::Remove_ADS, "Remove_ADS"},
      {I::Free_Skin, "Free_Skin"},
      {I::Free_Heart, "Free_Heart"},
      {I::Free_Coins, "Free_Coins"},
      {I::Ball_0, "Ball_0"},
      {I::Ball_1, "Ball_1"},
      {I::Ball_2, "Ball_2"},
      {I::Ball_3, "Ball_3"},
      {I::Ball_4, "Ball_4"},
      {I::Ball_5, "Ball_5"},
      {I::Ball_6, "Ball_6"},
      {I::Ball_7, "Ball_7"},
      {I::Ball_8, "Ball_8"},
      {I::Ball_9, "Ball_9"},
      {I::Ball_10, "Ball_10"},
      {I::Ball_11, "Ball_11"},
      {I::Ball_12, "Ball_12"},
      {I::Ball_13, "Ball_13"},
      {I::Ball_14, "Ball_14"},
      {I::Ball_15, "Ball_15"},
      {I::Ball_16, "Ball_16"},
      {I::Ball_17, "Ball_17"},
      {I::Ball_18, "Ball_18"},
      {I::Ball_19, "Ball_19"},
      {I::Ball_20, "Ball_20"},
      {I::Ball_21, "Ball_21"},
      {I::Ball_22, "Ball_22"},
      {I::Ball_23, "Ball_23"},
      {I::Random_All, "Random_All"},
      {I::Random_Ball, "Random_Ball"},
  }};
};
