#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/ShortestFloat.h"

namespace engine {
namespace {

struct ShortestCase {
  float value;
  const char* text;
};

// Saved data and templates are written with these; a digit too many shows in every diff,
// a digit too few changes the value read back.
TEST(ShortestFloat, WritesTheFewestDigitsThatReadBack) {
  const ShortestCase cases[] = {
      {0.1f, "0.1"},
      {0.5f, "0.5"},
      {1.0f, "1"},
      {-2.25f, "-2.25"},
      {100.0f, "1e+02"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      {1e-7f, "1e-07"},
      {0.0f, "0"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const ShortestCase& c : cases) {
    EXPECT_EQ(ShortestFloatText(c.value), c.text) << c.value;
    EXPECT_EQ(std::strtof(ShortestFloatText(c.value).c_str(), nullptr), c.value) << c.text;
    EXPECT_EQ(ShortestFloat(c.value), std::strtod(c.text, nullptr)) << c.text;
  }
}

TEST(ShortestFloat, NotFiniteIsZero) {
  for (float f : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                  std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(ShortestFloatText(f), "0");
    EXPECT_EQ(ShortestFloat(f), 0.0);
  }
}

// Every float of a spread of magnitudes reads back as itself.
TEST(ShortestFloat, EveryValueReadsBackExactly) {
  for (float f = 1e-30f; f < 1e30f; f *= 1.37f) {
    for (float v : {f, -f, std::nextafter(f, 0.0f), std::nextafter(f, 1e31f)})
      ASSERT_EQ(std::strtof(ShortestFloatText(v).c_str(), nullptr), v) << ShortestFloatText(v);
  }
}

}  // namespace
}  // namespace engine
