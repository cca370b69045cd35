/*
 * Turns a string or a localisation term into a textured quad that is drawn among the world's
 * sprites. Draw asks shownText for the final string, builds a key from everything that affects the
 * pixels, and lays out and rasterises again when that key differs from the stored one or the
 * texture is gone. LocalRect converts the raster's size back to local units, and Bounds and the
 * quad both rest on it. Two caches work in turn, one for the produced string and one for its
 * picture.
 */
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextInternal.h"

namespace engine {

// Parameters and `onTranslate` hooks are not visited here, so they have to be set from code.
void WorldText::Fields(FieldVisitor& f) {
  f("text", text);
  f("term", term);
  f("fontSize", fontSize);
  f("color", color);
  f("alignment", alignment);
  f("width", width);
  f("richText", richText);
  f("lineSpacing", lineSpacing);
  f("language", language);
  f("spriteFolder", spriteFolder);
  SortingFields(f);
}

// Drops the cached string even when the value is unchanged, so the hooks run again at the next
// use. A name already present is overwritten in place and keeps its turn in the filling order.
void WorldText::SetParameter(std::string_view name, std::string value) {
  m_shownValid = false;
  for (auto& [n, v] : m_params)
    if (n == name) {
      v = std::move(value);
      return;
    }
  m_params.emplace_back(std::string(name), std::move(value));
}

void WorldText::ClearParameters() {
  m_params.clear();
  m_shownValid = false;
}

// Compares the inputs with those of the last run, so direct writes to the public fields are
// noticed without a setter. The localisation generation is compared too, which catches changes
// behind an unchanged term.
const std::string& WorldText::shownText() {
  const Localization& loc = gameObject().engine().Service<Localization>();
  if (m_shownValid && m_shownText == text && m_shownTerm == term && m_shownLanguage == language &&
      m_shownGeneration == loc.generation())
    return m_shown;
  m_shownText = text;
  m_shownTerm = term;
  m_shownLanguage = language;
  m_shownGeneration = loc.generation();
  m_shownValid = true;
  if (term.empty()) {
    m_shown = text;
  } else {
    m_shown = language.empty() ? loc.Translate(term) : loc.TranslateIn(term, language);
    // Hooks run before the parameters are filled, so they see marks such as "{0}" and may add or
    // remove them.
    onTranslate.Emit(m_shown);
  }
  for (const auto& [name, value] : m_params) {
    const std::string mark = "{" + name + "}";
    // The search resumes after the inserted value, so a value that contains its own mark cannot
    // loop forever. Parameters are filled one after another, so a later one also fills marks that
    // an earlier value brought in.
    for (std::size_t at = m_shown.find(mark); at != std::string::npos;
         at = m_shown.find(mark, at + value.size()))
      m_shown.replace(at, mark.size(), value);
  }
  return m_shown;
}

Rect WorldText::LocalRect() const {
  if (!m_built || m_key.px <= 0) return {};
  const float unit = fontSize / static_cast<float>(m_key.px);  // local units per raster pixel
  const float w = static_cast<float>(m_texW) * unit, h = static_cast<float>(m_texH) * unit;
  // The alignment index counts three columns per row from the top: 4 gives column 1 and row 1, the
  // centre; 6 gives column 0 and row 2, so left and bottom are both 0.
  const int ha = static_cast<int>(alignment) % 3, va = static_cast<int>(alignment) / 3;
  const float left = ha == 0 ? 0.0f : (ha == 1 ? -w * 0.5f : -w);
  const float bottom = va == 0 ? -h : (va == 1 ? -h * 0.5f : 0.0f);
  return {left, bottom, w, h};
}

Rect WorldText::Bounds() const {
  const Rect r = LocalRect();
  return TransformedBounds(transform().LocalToWorld(), {r.x, r.y}, {r.x + r.w, r.y + r.h});
}

void WorldText::Draw(RenderContext& ctx) {
  if (!ctx.sprites || fontSize <= 0.0f) return;
  const std::string& shown = shownText();
  if (shown.empty() || color.a <= 0.0f) return;
  const Affine2& world = transform().LocalToWorld();
  // The longer axis sets the raster size, so a block stretched unevenly is not magnified along
  // that axis.
  const float scale = std::max(std::hypot(world.a, world.b), std::hypot(world.c, world.d));
  const float pxPerUnit = ctx.camera.pixelsPerUnit() * scale;  // screen pixels per local unit
  Key key;
  key.text = shown;
  // At font size 0.5 and 200 pixels per local unit this gives 100. The floor of 1 keeps the later
  // division by `px` valid for tiny text.
  key.px = std::max(1, static_cast<int>(std::lround(fontSize * pxPerUnit)));
  key.wrapPx = width > 0.0f ? static_cast<int>(std::lround(width * pxPerUnit)) : 0;
  // Leaving alpha out of the key lets a fade run without rasterising again.
  key.color = {color.r, color.g, color.b, 1.0f};  // alpha is applied when drawing
  key.align = static_cast<int>(alignment);
  key.rich = richText;
  key.lineSpacing = lineSpacing;
  // The language is resolved before it enters the key, so a change of the current language
  // rebuilds the picture even if the string stays the same.
  key.language =
      language.empty() ? gameObject().engine().Service<Localization>().currentLanguage() : language;
  NativeRenderer* renderer = ctx.sprites->renderer();
  // A texture counts as lost only if the last layout had an area.
  const bool lost = m_texW > 0 && m_texH > 0 && m_texture.Get(renderer) == nullptr;
  if (!m_built || !(key == m_key) || lost) {
    // `key` is moved from here, so the code below reads `m_key`.
    m_key = std::move(key);
    ++m_renders;
    FontLibrary& fonts = gameObject().engine().Service<FontLibrary>();
    m_layout = LayoutRichText(fonts, LabelSpans(m_key.text, richText), m_key.language, m_key.px,
                              m_key.wrapPx > 0, static_cast<float>(m_key.wrapPx), lineSpacing, m_key.color);
    m_texW = static_cast<int>(std::ceil(m_layout.width));
    m_texH = static_cast<int>(std::ceil(m_layout.height));
    // The old picture goes first; if rasterising yields no surface, no stale text is drawn.
    m_texture.Reset();
    if (SDL_Surface* sheet = RasterizeTextLayout(fonts, m_layout, alignment)) {
      m_texture.Upload(renderer, ToNative(sheet));
      SDL_FreeSurface(sheet);
    }
    m_built = true;
  }
  // Culling has to follow the layout, because the bounds come from its size.
  if (!ctx.Visible(Bounds())) return;
  const Rect r = LocalRect();
  const Affine2 m = ctx.worldToScreen * world;
  const Color tint{1, 1, 1, color.a};
  if (NativeTexture* tex = m_texture.Get(renderer)) {
    ctx.list.Begin(sortKey(), tex);
    // Texture row 0 is the top of the text, so v = 0 goes with the upper edge of a rect whose y
    // grows upwards.
    ctx.list.Quad(MakeVertex(m.Apply({r.x, r.y + r.h}), tint, 0, 0),
                  MakeVertex(m.Apply({r.x + r.w, r.y + r.h}), tint, 1, 0),
                  MakeVertex(m.Apply({r.x + r.w, r.y}), tint, 1, 1),
                  MakeVertex(m.Apply({r.x, r.y}), tint, 0, 1));
  }
  // Inline icons sit on their line's x-height band, as on interface labels.
  const float unit = fontSize / static_cast<float>(m_key.px);
  const float top = r.y + r.h;
  for (const TextLayout::Icon& icon : m_layout.icons) {
    const TextLayout::Line& line = m_layout.lines[static_cast<std::size_t>(icon.line)];
    const std::string path = spriteFolder + "/" + icon.name + ".svg";
    const ArtInfo& info = ctx.sprites->Info(path);
    const float art = info.ok ? std::max(info.artSize.x, info.artSize.y) : 64.0f;
    // Scales the art so its longer side matches the icon: size 32 from 64-unit art asks for 0.5.
    const SpriteFrame& fr = ctx.sprites->Get(path, icon.size / art);
    const float cx = r.x + (LineShift(m_layout, line, alignment) + icon.x + icon.size * 0.5f) * unit;
    // Line offsets grow downwards from the block's top, so they are subtracted.
    const float cy = top - (line.top + line.ascent * 0.62f) * unit;
    const float s = icon.size * unit;
    DrawSpriteQuad(ctx.list, sortKey(), fr, m * Affine2{1, 0, 0, 1, cx, cy}, {s, s}, {0.5f, 0.5f}, tint);
  }
}

}  // namespace engine
