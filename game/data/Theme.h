/*
 * Numbers the level themes, checks raw numbers against them and gives each its name.
 */
#pragma once
/// The level themes.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/FieldVisitor.h"

namespace game {

// These numbers are written to the saved record, so existing ones must keep their meaning.
enum class Theme : std::int32_t { GrassField = 0, Factory = 1 };

// A new theme must be added here too, or `PlayerData::Repair` drops its saved entry.
constexpr bool IsKnownTheme(int v) { return v == 0 || v == 1; }

}  // namespace game

template <>
struct engine::EnumNames<game::Theme> {
  static constexpr std::array<std::pair<game::Theme, std::string_view>, 2> names{
      {{game::Theme::GrassField, "GrassField"}, {game::Theme::Factory, "Factory"}}};
};
