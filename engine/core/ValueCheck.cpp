/*
 * Tests numbers and vectors and passes each failure to Problem with a text that shows the value.
 * The checks return nothing and do not stop the caller, so one pass can gather several problems; a
 * vector yields at most one.
 */
#include "engine/core/ValueCheck.h"

#include <cmath>

namespace engine {

namespace {

std::string Shown(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
  std::string s = std::to_string(value);
  // "0.500000" reads better as "0.5".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    // For a whole number the loop stops at the point, which goes too: "2.000000" becomes "2".
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

void ValueCheck::Positive(std::string_view field, float value) {
  // The negated comparison also catches NaN, which compares false with everything; positive
  // infinity passes it and is caught by isfinite.
  if (!(value > 0.0f) || !std::isfinite(value))
    Problem(field, "must be a finite number above 0, got " + Shown(value));
}

void ValueCheck::NotNegative(std::string_view field, float value) {
  if (!(value >= 0.0f) || !std::isfinite(value))
    Problem(field, "must be a finite number of 0 or more, got " + Shown(value));
}

void ValueCheck::Finite(std::string_view field, float value) {
  if (!std::isfinite(value)) Problem(field, "must be a finite number, got " + Shown(value));
}

void ValueCheck::Finite(std::string_view field, Vec2 value) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y))
    Problem(field, "must hold finite numbers, got (" + Shown(value.x) + ", " + Shown(value.y) + ")");
}

void ValueCheck::Finite(std::string_view field, Vec3 value) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
    Problem(field, "must hold finite numbers, got (" + Shown(value.x) + ", " + Shown(value.y) + ", " +
                       Shown(value.z) + ")");
}

}  // namespace engine
