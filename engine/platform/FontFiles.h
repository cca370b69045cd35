#pragma once
/// Where a font family's file is. The desktop asks fontconfig for the installed fonts; the
/// web build bundles its fonts in its data package and knows their files by family.

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// One face of a font file.
struct FontFile {
  std::string path;  ///< the file (a collection may hold several faces)
  int index = 0;     ///< face index inside a collection
};

/// The regular face of `family` ("Noto Sans CJK JP"); nothing when that family is not
/// there (never a stand-in of another family).
std::optional<FontFile> FindFontFile(std::string_view family);

/// A monospace face for the debug overlay (any family); nothing when none is found.
std::optional<FontFile> FindMonospaceFont();

}  // namespace engine::platform
