/*
 * Turns label markup into a flat list of spans. ParseRichText walks the string once, keeping a
 * stack of open colours; each piece of text takes the colour on top, while icons and breaks become
 * spans of their own. Tags that ParseColorTag or TagValue cannot read fall through to the plain
 * text path. StripRichText runs the same parser, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

namespace engine {

bool ParseColorTag(std::string_view s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  // Six digits carry no alpha, so an opaque byte is appended: #FF8000 becomes 0xFF8000FF. `out` is
  // written on success alone.
  if (s.size() == 7) v = (v << 8) | 0xffu;
  out = Color::FromRgba(v);
  return true;
}

namespace {

std::string_view Unquote(std::string_view v) {
  // The quotes must match and need two characters, so a lone quote is left as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// The value of `key=` inside a tag body ("sprite=\"coin\" name=\"coin\""), or "" when absent.
bool TagValue(std::string_view body, std::string_view key, std::string_view& out) {
  std::size_t pos = 0;
  while ((pos = body.find(key, pos)) != std::string_view::npos) {
    // The key must start the body or follow a space and be followed by '='; in "sprite=coin
    // filename=x", the key "name" does not match inside "filename".
    const bool startOk = pos == 0 || body[pos - 1] == ' ';
    const std::size_t eq = pos + key.size();
    if (startOk && eq < body.size() && body[eq] == '=') {
      std::size_t b = eq + 1, e = b;
      if (b < body.size() && (body[b] == '"' || body[b] == '\'')) {
        e = body.find(body[b], b + 1);
        // An unclosed quote fails the lookup instead of taking the rest of the body as the value.
        if (e == std::string_view::npos) return false;
        out = body.substr(b + 1, e - b - 1);
        return true;
      }
      while (e < body.size() && body[e] != ' ') ++e;
      out = Unquote(body.substr(b, e - b));
      return true;
    }
    pos = eq;
  }
  return false;
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view s) {
  std::vector<RichSpan> out;
  std::vector<Color> colors;
  auto addText = [&](std::string_view t) {
    if (t.empty()) return;
    const bool colored = !colors.empty();
    const Color c = colored ? colors.back() : Color{};
    // Merging keeps text whole for shaping: "a<color=#FF0000></color>b" yields the single span
    // "ab".
    if (!out.empty() && out.back().kind == RichSpan::Kind::Text && out.back().colored == colored &&
        out.back().color == c) {
      out.back().text.append(t);
      return;
    }
    RichSpan span;
    span.text = std::string(t);
    span.colored = colored;
    span.color = c;
    out.push_back(std::move(span));
  };
  std::size_t i = 0;
  while (i < s.size()) {
    const char ch = s[i];
    if (ch == '\n' || ch == '\r') {
      // A CR LF pair counts as one break; a lone CR is a break too.
      if (ch == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      out.push_back({RichSpan::Kind::Break, {}, {}, {}, false});
      ++i;
      continue;
    }
    if (ch == '<') {
      const std::size_t close = s.find('>', i + 1);
      const std::size_t nextOpen = s.find('<', i + 1);
      // Another '<' before the '>' means this one opens no tag: in "a < b <br>" the first '<'
      // stays text and <br> still works.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        const std::string_view body = s.substr(i + 1, close - i - 1);
        bool handled = false;
        Color c;
        std::string_view v;
        if (body == "/color") {
          // A closing tag without an open colour is dropped from the output; the check keeps
          // pop_back off an empty stack.
          if (!colors.empty()) colors.pop_back();
          handled = true;
        } else if (body == "br") {
          out.push_back({RichSpan::Kind::Break, {}, {}, {}, false});
          handled = true;
        } else if (body.substr(0, 6) == "color=" && ParseColorTag(Unquote(body.substr(6)), c)) {
          colors.push_back(c);
          handled = true;
        } else if (body.substr(0, 6) == "sprite" &&
                   (TagValue(body, "sprite", v) || TagValue(body, "name", v)) && !v.empty()) {
          std::string_view name;
          // `name` wins over the `sprite` value when both are given.
          if (!TagValue(body, "name", name) || name.empty()) name = v;
          RichSpan span;
          span.kind = RichSpan::Kind::Sprite;
          span.sprite = std::string(name);
          out.push_back(std::move(span));
          handled = true;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // Plain text up to the next tag start or line break.
    std::size_t j = i + 1;
    while (j < s.size() && s[j] != '<' && s[j] != '\n' && s[j] != '\r') ++j;
    // Starts at i, so the '<' of an unhandled tag is kept, and the scan always moves on by at
    // least one character.
    addText(s.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const RichSpan& s : ParseRichText(text)) {
    if (s.kind == RichSpan::Kind::Text)
      out += s.text;
    else if (s.kind == RichSpan::Kind::Break)
      out += '\n';
  }
  return out;
}

}  // namespace engine
