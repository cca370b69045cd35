/*
 * Checks a JSON value's type and range before converting it, so a mismatch returns false and
 * leaves the caller's output untouched. JsonToFloat builds on JsonToDouble and adds the narrower
 * range.
 */
#include "engine/core/JsonRead.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

using nlohmann::json;

const char* JsonKind(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

bool JsonToBool(const json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool JsonToInt(const json& j, int& out) {
  // Unsigned values must be tested first, since the library also counts them as integers. Read as
  // signed 64-bit, 18446744073709551615 would become -1 and pass the range check.
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined. 3.0 passes and gives 3, while 2.5 differs from its floor and is refused.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
      return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

bool JsonToFloat(const json& j, float& out) {
  double d = 0;
  // 1e39 is a finite double but exceeds float's maximum of about 3.4e38, so it is refused.
  if (!JsonToDouble(j, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool JsonToDouble(const json& j, double& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  out = d;
  return true;
}

bool JsonToString(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

const json* JsonMember(const json& j, std::string_view key) {
  if (!j.is_object()) return nullptr;
  const auto it = j.find(key);
  // The pointer refers into `j` itself, so it must not outlive that object or the member's
  // removal.
  return it == j.end() ? nullptr : &*it;
}

}  // namespace engine
