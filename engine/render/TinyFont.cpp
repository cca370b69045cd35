/*
 * Draws text as solid quads, one for each inked cell of a character's 3 x 5 pattern, with no font
 * file or texture. DrawTinyText goes through the string byte by byte, asks Glyph for the pattern
 * and moves the pen right by a fixed step. There is no line breaking: a newline is a blank like
 * other characters without a pattern.
 */
#include "engine/render/TinyFont.h"

#include <cctype>

namespace engine {

namespace {
// Rows top to bottom, three columns each, '1' = ink.
const char* Glyph(char ch) {
  // The cast matters: a char above 127 may be negative, and toupper is undefined for such values.
  switch (std::toupper(static_cast<unsigned char>(ch))) {
    case '0':
      return "111101101101111";
    case '1':
      return "010110010010111";
    case '2':
      return "111001111100111";
    case '3':
      return "111001111001111";
    case '4':
      return "101101111001001";
    case '5':
      return "111100111001111";
    case '6':
      return "111100111101111";
    case '7':
      return "111001001010010";
    case '8':
      return "111101111101111";
    case '9':
      return "111101111001111";
    case 'A':
      return "010101111101101";
    case 'B':
      return "110101110101110";
    case 'C':
      return "011100100100011";
    case 'D':
      return "110101101101110";
    case 'E':
      return "111100110100111";
    case 'F':
      return "111100110100100";
    case 'G':
      return "011100101101011";
    case 'H':
      return "101101111101101";
    case 'I':
      return "111010010010111";
    case 'J':
      return "001001001101010";
    case 'K':
      return "101101110101101";
    case 'L':
      return "100100100100111";
    case 'M':
      return "101111111101101";
    case 'N':
      return "110101101101101";
    case 'O':
      return "010101101101010";
    case 'P':
      return "110101110100100";
    case 'Q':
      return "010101101110011";
    case 'R':
      return "110101110101101";
    case 'S':
      return "011100010001110";
    case 'T':
      return "111010010010010";
    case 'U':
      return "101101101101111";
    case 'V':
      return "101101101101010";
    case 'W':
      return "101101111111101";
    case 'X':
      return "101101010101101";
    case 'Y':
      return "101101010010010";
    case 'Z':
      return "111001010100111";
    case '.':
      return "000000000000010";
    case ':':
      return "000010000010000";
    case '-':
      return "000000111000000";
    case '/':
      return "001001010100100";
    case '%':
      return "101001010100101";
    case '(':
      return "010100100100010";
    case ')':
      return "010001001001010";
    case '=':
      return "000111000111000";
    case '+':
      return "000010111010000";
    default:
      // Blank, yet it still takes a full step, so a two-byte UTF-8 character leaves two gaps.
      return "000000000000000";
  }
}
}  // namespace

float DrawTinyText(DrawList& list, SortKey key, std::string_view text, Vec2 pos, float s, Color color) {
  list.Begin(key, nullptr);
  float x = pos.x;
  for (char ch : text) {
    const char* g = Glyph(ch);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 3; ++c) {
        // Cells are stored row by row, so row 2, column 1 is character 7. Each pattern must have
        // 15 characters, since the loops read up to index 14.
        if (g[r * 3 + c] != '1') continue;
        const float px = x + static_cast<float>(c) * s, py = pos.y + static_cast<float>(r) * s;
        list.Quad(MakeVertex({px, py}, color), MakeVertex({px + s, py}, color),
                  MakeVertex({px + s, py + s}, color), MakeVertex({px, py + s}, color));
      }
    }
    // Three columns of ink and one of space: two characters at scale 2 advance 16 pixels.
    x += 4 * s;
  }
  // Counts the space after the last character, so more text can start right at pos.x plus this
  // width; empty text gives 0.
  return x - pos.x;
}

}  // namespace engine
