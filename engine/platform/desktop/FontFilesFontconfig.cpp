// Fonts on the desktop: the installed ones, found through fontconfig.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <string>

#include "engine/platform/FontFiles.h"

namespace engine::platform {

namespace {
// Asks fontconfig for its best match of `pat` (consumed); with `family` set, only a match
// of that family counts (fontconfig always answers with some font).
std::optional<FontFile> Match(FcPattern* pat, const std::string* family) {
  std::optional<FontFile> out;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pat, &result)) {
    FcChar8* file = nullptr;
    FcChar8* got = nullptr;
    int index = 0;
    const bool sameFamily = !family || (FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
                                        strcasecmp(reinterpret_cast<const char*>(got), family->c_str()) == 0);
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      out = FontFile{reinterpret_cast<const char*>(file), 0};
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out->index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return out;
}
}  // namespace

std::optional<FontFile> FindFontFile(std::string_view family) {
  if (!FcInit()) return std::nullopt;
  const std::string name(family);
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
  return Match(pat, &name);
}

std::optional<FontFile> FindMonospaceFont() {
  if (!FcInit()) return std::nullopt;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("monospace"));
  if (!pat) return std::nullopt;
  FcPatternAddInteger(pat, FC_SPACING, FC_MONO);
  return Match(pat, nullptr);
}

}  // namespace engine::platform
