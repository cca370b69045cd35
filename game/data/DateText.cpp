/*
 * Converts between DateTime values and the record's 12-hour text. Parse walks the text with one
 * position that Number and Char move forward, checks the ranges, and only then writes the result.
 * Valid dates up to year 9999 that Format writes are read back to the same second.
 */
#include "game/data/DateText.h"

#include <cctype>
#include <cstdio>

namespace game {

std::string DateText::Format(const engine::DateTime& t) {
  // Hours 0 and 12 both show as 12 and are told apart by AM and PM; hour 15 shows as 3.
  const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", t.month, t.day, t.year, h12, t.minute,
                t.second, t.hour < 12 ? "AM" : "PM");
  return buf;
}

namespace {
// Reads 1..maxDigits decimal digits.
bool Number(std::string_view s, std::size_t& pos, int maxDigits, int& out) {
  int n = 0, digits = 0;
  while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && digits < maxDigits) {
    n = n * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  out = n;
  return digits > 0;
}
bool Char(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

bool DateText::Parse(std::string_view s, engine::DateTime& out) {
  std::size_t p = 0;
  engine::DateTime t;
  int h12 = 0;
  if (!Number(s, p, 2, t.month) || !Char(s, p, '/') || !Number(s, p, 2, t.day) || !Char(s, p, '/') ||
      !Number(s, p, 4, t.year) || !Char(s, p, ' ') || !Number(s, p, 2, h12) || !Char(s, p, ':') ||
      !Number(s, p, 2, t.minute) || !Char(s, p, ':') || !Number(s, p, 2, t.second) || !Char(s, p, ' '))
    return false;
  // Exactly two characters must be left, which refuses trailing text and keeps s[p + 1] in bounds.
  if (s.size() != p + 2) return false;
  const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p])));
  const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p + 1])));
  if ((a != 'A' && a != 'P') || m != 'M') return false;
  if (h12 < 1 || h12 > 12 || t.minute > 59 || t.second > 59) return false;
  // 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
  t.hour = (h12 % 12) + (a == 'P' ? 12 : 0);
  if (t.year < 1 || !t.IsValid()) return false;
  out = t;
  return true;
}

engine::DateTime DateText::ParseOrNever(std::string_view text) {
  engine::DateTime t;
  if (!Parse(text, t)) t = engine::DateTime{};
  return t;
}

}  // namespace game
