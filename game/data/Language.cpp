/*
 * Finds a language's name by scanning the `EnumNames` table in order.
 */
#include "game/data/Language.h"

namespace game {

std::string_view LanguageName(Language language) {
  for (const auto& [value, name] : engine::EnumNames<Language>::names)
    if (value == language) return name;
  return {};
}

}  // namespace game
