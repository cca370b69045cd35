#pragma once
/// Fonts for every language, found by the platform (fontconfig on the desktop, the bundled
/// files in a page: engine/platform/FontFiles.h). SDL2_ttf draws a box for a glyph its
/// font lacks, so each language has a chain of faces: its own script's face first, then the
/// others. A label picks, character by character, the first face of its language's chain
/// that has the glyph, so a Latin number inside a Hindi label or a Korean name in an English
/// list still shows. Devanagari is shaped by HarfBuzz with the script "Deva"; the CJK faces
/// come from one collection file, each language at its own face index.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine {

/// A face opened at one size by the font back end (an SDL_ttf font; FontInternal.h).
struct NativeFont;

/// One face of a font file.
struct FontFace {
  std::string family;  ///< asked for ("Noto Sans CJK KR")
  std::string file;    ///< found by the platform ("" when none)
  int index = 0;       ///< face index inside a collection
  std::string script;  ///< HarfBuzz script ("Deva"), "" for automatic
};

/// One per engine (`engine.Service<FontLibrary>()`): its opened fonts go with it.
class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The faces tried, in order, for a language name ("HINDI"); unknown names get the Latin
  /// chain. Faces the platform cannot find are left out (logged once).
  const std::vector<const FontFace*>& Chain(std::string_view language);
  /// The face opened at `pixelSize`, cached; null when the file cannot be opened.
  NativeFont* Open(const FontFace& face, int pixelSize);
  /// True when `face` has a glyph for the code point.
  bool HasGlyph(const FontFace& face, std::uint32_t codepoint);
  /// Drops every opened font (before TTF_Quit).
  void CloseAll();

 private:
  const FontFace* Find(const std::string& family, const std::string& script);
  std::map<std::string, std::unique_ptr<FontFace>> m_faces;  // by family
  std::map<std::string, std::vector<const FontFace*>> m_chains;
  std::map<std::tuple<std::string, int, int>, NativeFont*> m_open;
  std::map<std::pair<const FontFace*, std::uint32_t>, bool> m_glyphs;
  bool m_ttfReady = false;
};

/// Reads one UTF-8 code point at `i` and advances it; invalid bytes read as U+FFFD.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i);

}  // namespace engine
