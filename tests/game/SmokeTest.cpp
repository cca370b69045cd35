/*
 * Checks that 307 is formatted as 05:07, since 5 * 60 + 7 = 307.
 */
#include <gtest/gtest.h>
#include "game/frame/Extentions.h"
TEST(Smoke, Builds) { EXPECT_EQ(game::Extentions::GetLocaline(307), "05:07"); }
