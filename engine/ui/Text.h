#pragma once
/// A label: rich text (see RichText.h) in the fonts of the current language (see
/// FontLibrary.h), aligned in the object's rect, wrapped at its width, optionally shrunk to
/// fit ("best fit"). Glyphs are shaped by SDL2_ttf and rasterised once into a texture at
/// the label's size on screen; the texture is kept until the text, colour, size, rect width
/// or language changes, so an unchanged label costs one comparison per frame. Inline icons
/// are sprites from `spriteFolder` drawn beside the glyphs.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class FontLibrary;

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAlign> {
  static constexpr std::array<std::pair<TextAlign, std::string_view>, 9> names{
      {{TextAlign::UpperLeft, "UpperLeft"},
       {TextAlign::UpperCenter, "UpperCenter"},
       {TextAlign::UpperRight, "UpperRight"},
       {TextAlign::MiddleLeft, "MiddleLeft"},
       {TextAlign::MiddleCenter, "MiddleCenter"},
       {TextAlign::MiddleRight, "MiddleRight"},
       {TextAlign::LowerLeft, "LowerLeft"},
       {TextAlign::LowerCenter, "LowerCenter"},
       {TextAlign::LowerRight, "LowerRight"}}};
};

struct FontFace;

/// The laid-out text, in screen pixels (y down from the block's top).
struct TextLayout {
  struct Run {
    std::string text;
    const FontFace* face = nullptr;
    Color color;
    int line = 0;
    float x = 0, width = 0;
  };
  struct Icon {
    std::string name;
    int line = 0;
    float x = 0, size = 0;
  };
  struct Line {
    float width = 0, top = 0, ascent = 0, height = 0;
  };
  std::vector<Run> runs;
  std::vector<Icon> icons;
  std::vector<Line> lines;
  float width = 0, height = 0;
  int pixelSize = 0;
};

/// Lays out spans at `pixelSize` with the faces of `language` from `fonts`, breaking lines at
/// `maxWidth` pixels when `wrap`. Text without a colour tag takes `baseColor`.
TextLayout LayoutRichText(FontLibrary& fonts, const std::vector<RichSpan>& spans, std::string_view language,
                          int pixelSize, bool wrap, float maxWidth, float lineSpacing, Color baseColor);

/// Spans of a label's text: rich-text tags when `rich`, else only line breaks count.
std::vector<RichSpan> LabelSpans(std::string_view text, bool rich);
/// Pixels a line is moved right inside its block by `alignment`'s horizontal part.
float LineShift(const TextLayout& layout, const TextLayout::Line& line, TextAlign alignment);

class Text : public Graphic {
 public:
  /// What is shown (rich-text tags allowed when `richText`).
  std::string text;
  /// Glyph size (em), canvas units.
  float fontSize = 48.0f;
  TextAlign alignment = TextAlign::MiddleCenter;
  /// Breaks lines at the rect's width.
  bool wrap = true;
  bool richText = true;
  /// Shrinks the size (down to `minFontSize`) until the text fits the rect.
  bool bestFit = false;
  float minFontSize = 16.0f;
  /// Multiplies the distance between lines.
  float lineSpacing = 1.0f;
  /// Language whose fonts are used; "" follows the current language.
  std::string language;
  /// Folder of inline icons: `<sprite name="coin">` draws "<folder>/coin.svg".
  std::string spriteFolder = "art/ui/icons";

  Text() { raycastTarget = false; }
  ~Text() override;
  void Fields(FieldVisitor& f) override;
  void DrawUi(UiDrawContext& ctx, const Affine2& toScreen) override;
  void OnDestroy() override;

  void SetText(std::string_view s) { text = std::string(s); }
  /// How many times the label was laid out and rasterised (it should stay still while
  /// nothing changes).
  int renderCount() const { return m_renders; }
  /// The last layout (screen pixels).
  const TextLayout& layout() const { return m_layout; }
  /// The font size actually used last (best fit may shrink it), canvas units.
  float shownFontSize() const { return m_shownSize; }
  /// Width of the text on one line at `fontSize`, canvas units (measured now with the fonts
  /// of its language; 0 without them): what a backing panel sized to the text needs.
  float PreferredWidth();

  /// Frees the texture of every label of `engine` (its renderer is going away).
  static void DropAllTextures(Engine& engine);

 private:
  struct Key {
    std::string text;
    int px = 0, wrapPx = 0, heightPx = 0;
    Color color;
    int align = 0;
    bool rich = true, wrap = true, bestFit = false;
    float lineSpacing = 1, minSize = 0;
    std::string language;
    std::uint32_t generation = 0;
    bool operator==(const Key&) const = default;
  };
  void Rebuild(const Key& key, NativeRenderer* renderer, float sx, Rect r);
  void FreeTexture();

  Key m_key;
  bool m_built = false;
  TextLayout m_layout;
  NativeTexture* m_texture = nullptr;
  bool m_textured = false;  // listed with the engine's textured labels
  int m_texW = 0, m_texH = 0;
  float m_shownSize = 0;
  int m_renders = 0;
};

}  // namespace engine
