#pragma once
/// Rich text as labels use it:
///   <color=#RRGGBB> ... </color>   (or #RRGGBBAA; colours nest)
///   <sprite="coin" name="coin">    an inline icon (also <sprite name="coin"> and <sprite=coin>)
///   <br> or a newline character    a line break
/// Anything else that looks like a tag, or a tag that is broken, stays as plain text, so a
/// typo shows up on screen instead of silently eating the label.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
  enum class Kind { Text, Sprite, Break };
  Kind kind = Kind::Text;
  std::string text;    ///< Text: UTF-8 without line breaks
  std::string sprite;  ///< Sprite: the icon's name
  Color color{1, 1, 1, 1};
  bool colored = false;  ///< a colour tag is in force (else the label's colour)
};

/// Splits `text` into spans; adjacent text of one colour is merged.
std::vector<RichSpan> ParseRichText(std::string_view text);
/// The same text without tags (icons become nothing, breaks stay "\n").
std::string StripRichText(std::string_view text);
/// Reads "#RRGGBB" or "#RRGGBBAA".
bool ParseColorTag(std::string_view s, Color& out);

}  // namespace engine
