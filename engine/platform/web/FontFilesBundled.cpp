// Fonts in a page: the files bundled in the data package (the web build puts them in
// /fonts: Noto Sans, Noto Sans Devanagari, and a CJK face and DejaVu Sans cut down to the
// game's texts).
#include <array>
#include <filesystem>

#include "engine/platform/FontFiles.h"

namespace engine::platform {

namespace {
struct Bundled {
  std::string_view family;
  const char* file;
};
// The CJK languages share one face: it holds every CJK character of the game's texts.
constexpr std::array<Bundled, 6> kFonts{{
    {"Noto Sans", "/fonts/NotoSans-Regular.ttf"},
    {"DejaVu Sans", "/fonts/DejaVuSans-Subset.ttf"},
    {"Noto Sans Devanagari", "/fonts/NotoSansDevanagari-Regular.ttf"},
    {"Noto Sans CJK JP", "/fonts/NotoSansCJK-Subset.otf"},
    {"Noto Sans CJK KR", "/fonts/NotoSansCJK-Subset.otf"},
    {"Noto Sans CJK SC", "/fonts/NotoSansCJK-Subset.otf"},
}};

std::optional<FontFile> Existing(const char* file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return FontFile{file, 0};
}
}  // namespace

std::optional<FontFile> FindFontFile(std::string_view family) {
  for (const Bundled& f : kFonts)
    if (f.family == family) return Existing(f.file);
  return std::nullopt;
}

// No monospace face is bundled: the overlay's text is set in Noto Sans.
std::optional<FontFile> FindMonospaceFont() { return Existing(kFonts[0].file); }

}  // namespace engine::platform
