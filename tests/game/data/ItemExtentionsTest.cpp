// The item helpers: the ball id range and multiplied stacks.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/ItemExtentions.h"

namespace Extentions = game::Extentions;
using game::ItemID;

namespace {

// Checks that ball ids run from 100 to 200 with both ends included, and that multiplying stacks
// returns new ones.
TEST(IsBall, IsTrueExactlyFrom100To200) {
  for (int v : {100, 150, 200}) EXPECT_TRUE(Extentions::IsBall(v)) << v;
  for (int v : {99, 201, 0, 300}) EXPECT_FALSE(Extentions::IsBall(v)) << v;
  EXPECT_FALSE(Extentions::IsBall(ItemID::Random_Ball));
  EXPECT_TRUE(Extentions::IsBall(ItemID::Ball_23));
}

TEST(ItemStackHelpers, MultiplyMakesNewStacks) {
  const game::ItemStack coins(ItemID::Coin, 300);
  // A factor of -1 turns an amount to give into the same amount to take.
  EXPECT_EQ(coins.Mutiple(-1), game::ItemStack(ItemID::Coin, -300));
  EXPECT_EQ(coins.Amount, 300);
  // The plain product is 4000000000, beyond a 32-bit int, so the amount stops at the largest
  // value.
  EXPECT_EQ(game::ItemStack(ItemID::Coin, 2000000000).Mutiple(2).Amount, 2147483647);  // clamped, no overflow
  const auto doubled = Extentions::GetMutiItemStack({{ItemID::Coin, 5}, {ItemID::Heart, 1}}, 2);
  EXPECT_EQ(doubled, (std::vector<game::ItemStack>{{ItemID::Coin, 10}, {ItemID::Heart, 2}}));
}

}  // namespace
