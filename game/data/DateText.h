#pragma once
/// The record's date-time text: local time as "M/D/YYYY h:mm:ss AM" ("1/1/0001 12:00:00 AM",
/// the earliest time, stands for never).

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"

namespace game {

inline constexpr std::string_view kNeverText = "1/1/0001 12:00:00 AM";

struct DateText {
  static std::string Format(const engine::DateTime& t);
  /// False (and `out` untouched) when the text is not in the form above or names no date.
  static bool Parse(std::string_view text, engine::DateTime& out);
  /// The parsed time, or the earliest time when the text cannot be read.
  static engine::DateTime ParseOrNever(std::string_view text);
  /// The time on `engine`'s clock.
  static engine::DateTime Now(engine::Engine& engine) { return engine.Service<engine::Clock>().Now(); }
};

}  // namespace game
