/*
 * Turns a language name into a list of usable faces, and a face and size into an opened SDL_ttf
 * font. Each step keeps its answer in a map, failures included, so a missing font costs one search
 * and one log line instead of one per lookup. Chains and glyph answers refer to faces by address,
 * which works because the face map owns them and never drops one.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/platform/FontFiles.h"
#include "engine/platform/Log.h"
#include "engine/ui/FontInternal.h"

namespace engine {

namespace {

struct LanguageFonts {
  std::string_view language;
  std::vector<std::string_view> families;
};

// Own script first; the rest only fill in characters the first lacks.
const std::vector<LanguageFonts>& Table() {
  // `Chain` falls back on the last entry for a language not named here, so the Latin one has to
  // stay at the end.
  static const std::vector<LanguageFonts> table{
      {"KOREA", {"Noto Sans CJK KR", "Noto Sans", "DejaVu Sans", "Noto Sans Devanagari"}},
      {"CHINESE", {"Noto Sans CJK SC", "Noto Sans", "DejaVu Sans", "Noto Sans Devanagari"}},
      {"JAPANESE", {"Noto Sans CJK JP", "Noto Sans", "DejaVu Sans", "Noto Sans Devanagari"}},
      {"HINDI", {"Noto Sans Devanagari", "Noto Sans", "DejaVu Sans", "Noto Sans CJK SC"}},
      // Latin, Vietnamese, Indonesian and any other language.
      {"", {"Noto Sans", "DejaVu Sans", "Noto Sans CJK JP", "Noto Sans Devanagari"}},
  };
  return table;
}

}  // namespace

// Needs `i < s.size()`, and always moves `i` by at least one byte, so a loop over broken text
// still ends. The bytes E2 82 AC give 0x02, then 0x82, then 0x20AC.
std::uint32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  std::uint32_t cp;
  if (b < 0x80) {
    cp = b;
  } else if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07;
    extra = 3;
  } else {
    // A stray continuation byte or an impossible lead byte: skip just this one.
    ++i;
    return 0xFFFD;
  }
  ++i;
  for (int k = 0; k < extra; ++k, ++i) {
    // `i` stays on the offending byte, which the next call reads as a fresh start, so a good
    // character after a cut-off one is not lost.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  return cp;
}

FontLibrary::~FontLibrary() { CloseAll(); }

void FontLibrary::CloseAll() {
  // Once SDL_ttf has shut down its fonts can no longer be closed; the handles are then only
  // forgotten.
  if (TTF_WasInit())
    for (auto& [key, font] : m_open) TTF_CloseFont(ToTtf(font));
  m_open.clear();
}

const FontFace* FontLibrary::Find(const std::string& family, const std::string& script) {
  auto it = m_faces.find(family);
  // An entry without a file is a remembered miss. The key is the family alone, so the script given
  // on the first call stays.
  if (it != m_faces.end()) return it->second->file.empty() ? nullptr : it->second.get();
  auto face = std::make_unique<FontFace>();
  face->family = family;
  face->script = script;
  if (const auto found = platform::FindFontFile(family)) {
    face->file = found->path;
    face->index = found->index;
  }
  if (face->file.empty())
    Log::Warning("Fonts: \"" + family + "\" is not installed; its characters may show as boxes");
  // Taken before the move below empties `face`; the object itself stays where it is.
  const FontFace* out = face->file.empty() ? nullptr : face.get();
  m_faces.emplace(family, std::move(face));
  return out;
}

const std::vector<const FontFace*>& FontLibrary::Chain(std::string_view language) {
  const std::string key(language);
  auto it = m_chains.find(key);
  if (it != m_chains.end()) return it->second;
  const LanguageFonts* entry = &Table().back();
  for (const LanguageFonts& l : Table())
    if (l.language == language) entry = &l;
  std::vector<const FontFace*> chain;
  for (std::string_view fam : entry->families) {
    const std::string family(fam);
    if (const FontFace* f = Find(family, family == "Noto Sans Devanagari" ? "Deva" : "")) chain.push_back(f);
  }
  // Map entries do not move, so the returned reference survives later calls for other languages.
  return m_chains.emplace(key, std::move(chain)).first->second;
}

NativeFont* FontLibrary::Open(const FontFace& face, int px) {
  if (!m_ttfReady) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Log::Error(std::string("Fonts: SDL_ttf cannot start: ") + TTF_GetError());
      return nullptr;
    }
    m_ttfReady = true;
  }
  const auto key = std::make_tuple(face.file, face.index, px);
  auto it = m_open.find(key);
  if (it != m_open.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
  if (!font) {
    Log::Error("Fonts: cannot open " + face.file + ": " + TTF_GetError());
  } else if (!face.script.empty()) {
    TTF_SetFontScriptName(font, face.script.c_str());
  }
  // A null from a failed open is stored too, so the file is not tried again until `CloseAll`.
  m_open.emplace(key, ToNative(font));
  return ToNative(font);
}

bool FontLibrary::HasGlyph(const FontFace& face, std::uint32_t cp) {
  const auto key = std::make_pair(&face, cp);
  auto it = m_glyphs.find(key);
  if (it != m_glyphs.end()) return it->second;
  // Any size would do, as coverage belongs to the face; one fixed size avoids opening more fonts.
  // A face that fails to open counts as lacking the glyph.
  TTF_Font* f = ToTtf(Open(face, 16));
  const bool has = f && TTF_GlyphIsProvided32(f, cp) != 0;
  m_glyphs.emplace(key, has);
  return has;
}

}  // namespace engine
