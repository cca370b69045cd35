#pragma once
/// Text drawn in the world (level signs, damage numbers): shaped with the interface's fonts
/// (FontLibrary.h: every language, rich text with colours and icons), rasterised once at its
/// size on screen and kept while nothing that matters changes, and sorted with the world's
/// sprites by sorting layer and order.
///
/// Like an interface label with `Localize`, it can show a localisation term, translated when
/// it is drawn: it follows every language change (and table load), `onTranslate` hooks may
/// edit the translation being produced, and "{name}" parameters are filled in afterwards
/// (`SetParameter("MAP_LEVEL", "3")`, `SetParameter("0", ...)` for "{0}").
///
/// The object's origin is the block's anchor: `alignment` names the point of the block that
/// sits on it (MiddleCenter: its middle, LowerLeft: its bottom-left corner). The block turns
/// and scales with the transform.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Signal.h"
#include "engine/render/OwnedTexture.h"
#include "engine/render/Renderer2D.h"
#include "engine/ui/Text.h"

namespace engine {

class WorldText : public Renderer2D {
 public:
  /// What is shown when `term` is empty (rich-text tags allowed when `richText`).
  std::string text;
  /// A localisation term; when set, its translation is shown instead of `text`.
  std::string term;
  /// Glyph size (em), world units before the transform's scale.
  float fontSize = 0.5f;
  /// Glyph colour; alpha fades the whole text.
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::MiddleCenter;
  /// Breaks lines at this width, world units; 0 keeps each line whole.
  float width = 0.0f;
  bool richText = true;
  /// Multiplies the distance between lines.
  float lineSpacing = 1.0f;
  /// Language whose fonts (and translation) are used; "" follows the current language.
  std::string language;
  /// Folder of inline icons: `<sprite name="coin">` draws "<folder>/coin.svg".
  std::string spriteFolder = "art/ui/icons";

  /// Called with the translation of `term` while it is produced; may change it.
  Signal<std::string&> onTranslate;

  void Fields(FieldVisitor& f) override;
  void Draw(RenderContext& ctx) override;

  void SetText(std::string_view s) { text = std::string(s); }
  void SetTerm(std::string_view t) { term = std::string(t); }
  /// Fills every "{name}" of the shown text with `value` (until changed or cleared).
  void SetParameter(std::string_view name, std::string value);
  void ClearParameters();
  /// Produces the text again at the next use (hooks run again): for hooks whose answer
  /// changed without the term, the text or the language changing.
  void Refresh() { m_shownValid = false; }

  /// The text as drawn now: translated, edited by the hooks, parameters filled.
  const std::string& shownText();
  /// How many times the text was laid out and rasterised (it stays still while nothing
  /// changes).
  int renderCount() const { return m_renders; }
  /// The last layout (screen pixels at the size it was drawn).
  const TextLayout& layout() const { return m_layout; }
  /// World box of the text as last laid out (empty before the first drawing).
  Rect Bounds() const;

 private:
  struct Key {
    std::string text;
    int px = 0, wrapPx = 0;
    Color color;
    int align = 0;
    bool rich = true;
    float lineSpacing = 1;
    std::string language;
    bool operator==(const Key&) const = default;
  };
  /// The block in local units: left, bottom, width, height.
  Rect LocalRect() const;

  std::vector<std::pair<std::string, std::string>> m_params;
  std::string m_shown;
  bool m_shownValid = false;
  std::string m_shownText, m_shownTerm, m_shownLanguage;
  std::uint32_t m_shownGeneration = 0;

  Key m_key;
  bool m_built = false;
  TextLayout m_layout;
  OwnedTexture m_texture;
  int m_texW = 0, m_texH = 0;
  int m_renders = 0;
};

}  // namespace engine
