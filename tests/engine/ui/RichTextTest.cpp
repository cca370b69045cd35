// Rich-text parsing: icons, colours that nest, line breaks, and broken or unknown tags that
// stay visible as text.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::RichSpan;
using Kind = engine::RichSpan::Kind;

// Flattens the spans into one string so that a case can be written as a literal. The "|" marks
// each span boundary, which makes a wrongly split or merged text visible, and only coloured text
// gets a colour prefix.
std::string Describe(const std::vector<RichSpan>& spans) {
  std::string out;
  for (const RichSpan& s : spans) {
    if (!out.empty()) out += "|";
    if (s.kind == Kind::Break)
      out += "BR";
    else if (s.kind == Kind::Sprite)
      out += "[" + s.sprite + "]";
    else if (s.colored) {
      // The prefix needs nine bytes: "#", six hex digits, ":" and the terminator. Adding 0.5
      // before the cast rounds to the nearest value, so a channel just under 255 still prints as
      // FF. This holds for channels from 0 to 1.
      char hex[16];
      std::snprintf(hex, sizeof hex, "#%02X%02X%02X:", static_cast<int>(s.color.r * 255 + 0.5f),
                    static_cast<int>(s.color.g * 255 + 0.5f), static_cast<int>(s.color.b * 255 + 0.5f));
      out += hex + s.text;
    } else
      out += s.text;
  }
  return out;
}

TEST(RichText, ParsesTagsAndKeepsBrokenOnesAsText) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"300 <sprite=\"coin\" name=\"coin\">", "300 |[coin]"},
      {"<sprite name=\"infinity\">", "[infinity]"},
      {"<sprite=heart>x2", "[heart]|x2"},
      {"free on\n05:00", "free on|BR|05:00"},
      {"a<br>b", "a|BR|b"},
      {"<color=#FF0000>red <color=#00FF00>green</color> red</color> plain",
       "#FF0000:red |#00FF00:green|#FF0000: red| plain"},
      {"<color=#12345>x</color>", "<color=#12345>x"},      // bad colour: shown
      {"1 < 2 and <b>bold</b>", "1 < 2 and <b>bold</b>"},  // unknown tags and a lone '<'
      {"<sprite=\"coin>", "<sprite=\"coin>"},              // unclosed quote
      {"<color=#FFFFFF", "<color=#FFFFFF"},                // no '>'
      {"</color>extra close", "extra close"},
  };
  // Closing the inner colour brings back the outer red instead of plain text. A closing tag with
  // nothing open disappears, while unknown tags stay inside the surrounding text span, so no "|"
  // appears around them.
  for (const Case& c : cases) EXPECT_EQ(Describe(engine::ParseRichText(c.in)), c.out) << c.in;
  // Stripping drops the icon entirely but keeps the space before it and the line break after it.
  EXPECT_EQ(engine::StripRichText("<color=#FF0000>5</color> <sprite=\"coin\" name=\"coin\">\nok"), "5 \nok");
}

}  // namespace
