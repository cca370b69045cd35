#pragma once
/// The languages of the game.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/FieldVisitor.h"

namespace game {

/// The languages of the game, in the order of the saved `SettingSave.Language` and of the
/// term table's columns; each name is the table's column and the term of the language's
/// own name.
enum class Language : std::int32_t {
  ENGLISH = 0,
  VIETNAMESE = 1,
  KOREA = 2,
  CHINESE = 3,
  INDIA = 4,
  GERMAN = 5,
  HINDI = 6,
  ITALIAN = 7,
  JAPANESE = 8
};

/// "GERMAN" for `GERMAN`; "" for a value outside the list.
std::string_view LanguageName(Language language);

}  // namespace game

template <>
struct engine::EnumNames<game::Language> {
  using L = game::Language;
  static constexpr std::array<std::pair<L, std::string_view>, 9> names{{{L::ENGLISH, "ENGLISH"},
                                                                        {L::VIETNAMESE, "VIETNAMESE"},
                                                                        {L::KOREA, "KOREA"},
                                                                        {L::CHINESE, "CHINESE"},
                                                                        {L::INDIA, "INDIA"},
                                                                        {L::GERMAN, "GERMAN"},
                                                                        {L::HINDI, "HINDI"},
                                                                        {L::ITALIAN, "ITALIAN"},
                                                                        {L::JAPANESE, "JAPANESE"}}};
};
