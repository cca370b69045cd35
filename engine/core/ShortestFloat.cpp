#include "engine/core/ShortestFloat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string ShortestFloatText(float f) {
  if (!std::isfinite(f)) return "0";
  char buf[32];
  // Nine significant digits always read back as the same float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}

double ShortestFloat(float f) { return std::strtod(ShortestFloatText(f).c_str(), nullptr); }

}  // namespace engine
