#pragma once
/// What `CheckFields` of the level objects asks of their numbers: durations a time is divided
/// by or a loop runs on must be above 0, delays at least 0, and nothing may be NaN or
/// infinite. Each failed check adds one problem; the loader then refuses the level with
/// the object and the field named.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::FieldChecks {

inline std::string Number(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "infinity" : "-infinity";
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

/// " seconds" for a unit, nothing for a plain number.
inline std::string Unit(std::string_view unit) { return unit.empty() ? "" : " " + std::string(unit); }

/// `value` (in `unit`, "seconds"; none for a plain number) must be finite and above 0.
inline void Positive(std::vector<engine::FieldProblem>& out, std::string_view field, float value,
                     std::string_view unit = {}) {
  if (std::isfinite(value) && value > 0.0f) return;
  out.push_back({std::string(field), "must be more than 0" + Unit(unit) + ", got " + Number(value)});
}

/// `value` (in `unit`) must be finite and at least 0.
inline void NotNegative(std::vector<engine::FieldProblem>& out, std::string_view field, float value,
                        std::string_view unit = {}) {
  if (std::isfinite(value) && value >= 0.0f) return;
  out.push_back({std::string(field), "must be 0" + Unit(unit) + " or more, got " + Number(value)});
}

/// `value` must be a finite number.
inline void Finite(std::vector<engine::FieldProblem>& out, std::string_view field, float value) {
  if (std::isfinite(value)) return;
  out.push_back({std::string(field), "must be a finite number, got " + Number(value)});
}

inline void Finite(std::vector<engine::FieldProblem>& out, std::string_view field, engine::Vec2 value) {
  if (std::isfinite(value.x) && std::isfinite(value.y)) return;
  out.push_back(
      {std::string(field), "must be finite numbers, got (" + Number(value.x) + ", " + Number(value.y) + ")"});
}

inline void Finite(std::vector<engine::FieldProblem>& out, std::string_view field, engine::Vec3 value) {
  if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return;
  out.push_back({std::string(field), "must be finite numbers, got (" + Number(value.x) + ", " +
                                         Number(value.y) + ", " + Number(value.z) + ")"});
}

}  // namespace game::FieldChecks
