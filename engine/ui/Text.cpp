/*
 * Lays out label text with icons, renders the glyphs into one texture and draws it as a quad.
 * DrawUi builds a key from what affects the texture and calls Rebuild when it changes; Rebuild
 * goes from LabelSpans through LayoutRichText to RasterizeTextLayout. The layout is in pixels with
 * y down from the top, while drawing divides by the scale to return to canvas units with y up.
 * Icons are not in the texture: DrawUi draws them each time from the stored layout. Labels holding
 * a texture are registered per engine, so DropAllTextures can release them together.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextureChanges.h"
#include "engine/ui/FontInternal.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInternal.h"

namespace engine {

namespace {

/// The labels of one engine that hold a texture of its renderer.
struct TexturedTexts {
  std::unordered_set<Text*> set;
};

// U+00A0 is not listed, so a no-break space stays inside its word.
bool IsSpace(std::uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }
// Characters of scripts written without spaces: a line may break after any of them.
bool BreaksAnywhere(std::uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}
// Marks and joiners stay with the character before them.
bool Sticks(std::uint32_t cp) {
  return cp == 0x200C || cp == 0x200D || (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0900 && cp <= 0x0903) ||
         (cp >= 0x093A && cp <= 0x094F) || (cp >= 0x0951 && cp <= 0x0957) || (cp >= 0x0962 && cp <= 0x0963) ||
         (cp >= 0xFE00 && cp <= 0xFE0F);
}

// The smallest piece the line breaker moves: text of one face and colour, an icon, or a forced
// line break. A word can span several atoms when its characters need different faces.
struct Atom {
  std::string text;
  const FontFace* face = nullptr;
  Color color;
  bool space = false;
  bool icon = false;
  bool breakAfter = false;
  bool lineBreak = false;
  float width = 0;
};

// Width in pixels of the whole string as SDL_ttf sets it; 0 when there is no face, the font does
// not open or measuring fails.
float Measure(FontLibrary& lib, const FontFace* face, int px, const std::string& s) {
  if (!face || s.empty()) return 0;
  TTF_Font* f = ToTtf(lib.Open(*face, px));
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

}  // namespace

// Works in three passes: split the spans into measured atoms, distribute them over lines, then
// merge them into positioned runs. Sizes in the result are pixels at `px`, and maxWidth matters
// only with `wrap`.
TextLayout LayoutRichText(FontLibrary& lib, const std::vector<RichSpan>& spans, std::string_view language,
                          int px, bool wrap, float maxWidth, float lineSpacing, Color baseColor) {
  TextLayout out;
  out.pixelSize = px;
  const std::vector<const FontFace*>& chain = lib.Chain(language);
  const FontFace* first = chain.empty() ? nullptr : chain.front();

  // 1. Atoms: runs of one face and colour with no break opportunity inside.
  std::vector<Atom> atoms;
  for (const RichSpan& span : spans) {
    if (span.kind == RichSpan::Kind::Break) {
      atoms.push_back({});
      atoms.back().lineBreak = true;
      continue;
    }
    if (span.kind == RichSpan::Kind::Sprite) {
      Atom a;
      a.icon = true;
      a.text = span.sprite;
      // The icon's cell is 1.1 times the text size; the extra width becomes its side margins
      // below.
      a.width = static_cast<float>(px) * 1.1f;
      a.breakAfter = true;
      atoms.push_back(std::move(a));
      continue;
    }
    const Color color = span.colored ? span.color : baseColor;
    const std::string& s = span.text;
    std::size_t i = 0;
    Atom cur;
    auto flush = [&] {
      // A moved-from atom has no dependable content, so the next line replaces it with a fresh
      // one.
      if (!cur.text.empty()) atoms.push_back(std::move(cur));
      cur = Atom{};
    };
    while (i < s.size()) {
      const std::size_t start = i;
      const std::uint32_t cp = NextCodepoint(s, i);
      const std::string_view bytes(s.data() + start, i - start);
      const bool space = IsSpace(cp);
      // Spaces and marks take the face of the open atom, so a space after a word in a fallback
      // face does not split the run there.
      const FontFace* face = cur.face ? cur.face : first;
      if (!space && !Sticks(cp)) {
        // The first face in the chain that has the glyph wins; if none has it, the chain's first
        // face stays.
        face = first;
        for (const FontFace* f : chain)
          if (lib.HasGlyph(*f, cp)) {
            face = f;
            break;
          }
      }
      // A new atom starts where text and space meet or where the face changes. A mark never forces
      // a change of face, as it must be shaped with its base character.
      if (!cur.text.empty() && (space != cur.space || (face != cur.face && !Sticks(cp)))) flush();
      if (cur.text.empty()) {
        cur.face = face;
        cur.color = color;
        cur.space = space;
      }
      cur.text.append(bytes);
      if (BreaksAnywhere(cp)) {
        cur.breakAfter = true;
        flush();
      }
    }
    flush();
  }
  // Measured when the atoms are complete, since kerning and shaping make a string's width differ
  // from the sum of its characters.
  for (Atom& a : atoms)
    if (!a.icon && !a.lineBreak) a.width = Measure(lib, a.face, px, a.text);

  // 2. Lines: words (atoms up to a space or a break opportunity) fill a line greedily.
  std::vector<std::vector<const Atom*>> lines(1);
  float x = 0;
  std::size_t i = 0;
  while (i < atoms.size()) {
    if (atoms[i].lineBreak) {
      lines.emplace_back();
      x = 0;
      ++i;
      continue;
    }
    std::size_t j = i;
    float w = 0;
    if (atoms[i].space) {
      w = atoms[i].width;
      j = i + 1;
    } else {
      // A word runs on across changes of face and colour, up to a space, a forced break or an atom
      // that allows a break after it.
      while (j < atoms.size() && !atoms[j].space && !atoms[j].lineBreak) {
        w += atoms[j].width;
        if (atoms[j++].breakAfter) break;
      }
    }
    // The x > 0 test keeps a word wider than the line on a line of its own, where it overflows,
    // instead of leaving an empty line before it. With a limit of 100, a word of 40 at x 75 would
    // reach 115 and wraps.
    if (wrap && x > 0 && x + w > maxWidth && !atoms[i].space) {
      lines.emplace_back();
      x = 0;
    }
    // Also drops spaces after a forced break; leading spaces on the label's first line are kept.
    if (atoms[i].space && x == 0 && lines.size() > 1) {
      i = j;  // no leading space on a wrapped line
      continue;
    }
    for (std::size_t k = i; k < j; ++k) lines.back().push_back(&atoms[k]);
    x += w;
    i = j;
  }

  // 3. Runs: neighbours of one face and colour merge so HarfBuzz shapes them together.
  TTF_Font* base = first ? ToTtf(lib.Open(*first, px)) : nullptr;
  // Without a usable base font, line height, ascent and descent fall back to fixed shares of the
  // pixel size, so lines still take up room.
  const float baseSkip = base ? static_cast<float>(TTF_FontLineSkip(base)) : static_cast<float>(px) * 1.3f;
  float top = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    // Trailing spaces are dropped so that they do not count in the line's width and push centred
    // or right-aligned text off.
    std::vector<const Atom*>& line = lines[li];
    while (!line.empty() && line.back()->space) line.pop_back();
    TextLayout::Line L;
    L.top = top;
    float ascent = base ? static_cast<float>(TTF_FontAscent(base)) : static_cast<float>(px);
    // TTF_FontDescent is negative below the baseline, so the sign is flipped to get a height.
    float descent = base ? static_cast<float>(-TTF_FontDescent(base)) : static_cast<float>(px) * 0.3f;
    float lx = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
      const Atom* a = line[k];
      if (a->icon) {
        // Leaves 5% of the cell free on each side: at 20 pixels the cell is 22 wide, the icon
        // starts at 1.1 and is 19.8 wide.
        out.icons.push_back(
            {a->text, static_cast<int>(li), lx + a->width * 0.05f, a->width * 0.9f / 1.1f * 1.1f});
        lx += a->width;
        continue;
      }
      // Merges with the previous run when line, face and colour match and no icon stands between
      // the two.
      if (!out.runs.empty() && out.runs.back().line == static_cast<int>(li) &&
          out.runs.back().face == a->face && out.runs.back().color == a->color && k > 0 &&
          !line[k - 1]->icon) {
        TextLayout::Run& r = out.runs.back();
        r.text += a->text;
        // Measures the joined text again, as kerning across the seam can change its width, then
        // continues from the run's start: x 10 and a new width of 54 give lx 64.
        r.width = Measure(lib, r.face, px, r.text);
        lx = r.x + r.width;
      } else {
        out.runs.push_back({a->text, a->face, a->color, static_cast<int>(li), lx, a->width});
        lx += a->width;
      }
      if (TTF_Font* f = a->face ? ToTtf(lib.Open(*a->face, px)) : nullptr) {
        // A taller fallback face enlarges the line, while the base font's metrics remain the
        // minimum.
        ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
        descent = std::max(descent, static_cast<float>(-TTF_FontDescent(f)));
      }
    }
    L.width = lx;
    L.ascent = ascent;
    // Line spacing applies between lines, not after the last: two lines of 24 with spacing 1.5
    // take 36 + 24 = 60 pixels.
    L.height = std::max(baseSkip, ascent + descent) * (li + 1 < lines.size() ? lineSpacing : 1.0f);
    out.lines.push_back(L);
    out.width = std::max(out.width, lx);
    top += L.height;
  }
  out.height = top;
  return out;
}

std::vector<RichSpan> LabelSpans(std::string_view text, bool rich) {
  if (rich) return ParseRichText(text);
  // Plain: only line breaks are special.
  std::vector<RichSpan> spans;
  std::size_t start = 0;
  // The equality lets the text after a final newline be visited; being empty, it adds no span and
  // ends the loop.
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    RichSpan s;
    s.text =
        std::string(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (!s.text.empty()) spans.push_back(s);
    if (nl == std::string_view::npos) break;
    spans.push_back({RichSpan::Kind::Break, {}, {}, {}, false});
    start = nl + 1;
  }
  return spans;
}

float LineShift(const TextLayout& layout, const TextLayout::Line& line, TextAlign alignment) {
  // TextAlign is laid out as rows of three: the remainder picks left, centre or right, and DrawUi
  // takes the vertical row from the quotient.
  const int h = static_cast<int>(alignment) % 3;
  // Shifts the line within the widest one: a line of 60 in a layout of 100 moves by 20 when
  // centred and by 40 when right-aligned.
  return h == 0 ? 0.0f : (h == 1 ? (layout.width - line.width) * 0.5f : layout.width - line.width);
}

// The caller owns the returned surface and must free it. Null means an empty layout or a surface
// that could not be created; runs that fail to render are skipped.
SDL_Surface* RasterizeTextLayout(FontLibrary& fonts, const TextLayout& layout, TextAlign alignment) {
  const int w = static_cast<int>(std::ceil(layout.width)), hgt = static_cast<int>(std::ceil(layout.height));
  if (w <= 0 || hgt <= 0) return nullptr;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, hgt, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) return nullptr;
  SDL_FillRect(sheet, nullptr, 0);
  for (const TextLayout::Run& run : layout.runs) {
    TTF_Font* font = run.face ? ToTtf(fonts.Open(*run.face, layout.pixelSize)) : nullptr;
    if (!font) continue;
    const SDL_Color c{static_cast<Uint8>(std::lround(Clamp01(run.color.r) * 255)),
                      static_cast<Uint8>(std::lround(Clamp01(run.color.g) * 255)),
                      static_cast<Uint8>(std::lround(Clamp01(run.color.b) * 255)),
                      static_cast<Uint8>(std::lround(Clamp01(run.color.a) * 255))};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), c);
    if (!glyphs) continue;
    const TextLayout::Line& line = layout.lines[static_cast<std::size_t>(run.line)];
    // All runs of a line share one baseline: with a line ascent of 20, a font with ascent 16 is
    // placed 4 pixels lower.
    SDL_Rect dst{
        static_cast<int>(std::lround(LineShift(layout, line, alignment) + run.x)),
        static_cast<int>(std::lround(line.top + line.ascent - static_cast<float>(TTF_FontAscent(font)))),
        glyphs->w, glyphs->h};
    // Copies colour and alpha unchanged. Blending here would mix the glyph edges with the
    // transparent black sheet, and they would come out too dark when the texture is blended on
    // screen.
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(glyphs, nullptr, sheet, &dst);
    SDL_FreeSurface(glyphs);
  }
  return sheet;
}

Text::~Text() { FreeTexture(); }

void Text::OnDestroy() { FreeTexture(); }

void Text::FreeTexture() {
  if (m_texture) {
    SDL_DestroyTexture(ToSdl(m_texture));
    NoteTextureChange();
  }
  m_texture = nullptr;
  // The engine is reached only while this label is registered, so the destructor's call after
  // OnDestroy does nothing and needs no game object.
  if (m_textured) gameObject().engine().Service<TexturedTexts>().set.erase(this);
  m_textured = false;
}

// Call this while the renderer still exists, because SDL_DestroyRenderer frees its textures
// itself. Clearing m_built makes each label rebuild at its next draw.
void Text::DropAllTextures(Engine& engine) {
  auto& set = engine.Service<TexturedTexts>().set;
  // FreeTexture is not used here: it erases from this set and would invalidate the running
  // iteration.
  for (Text* t : set) {
    if (t->m_texture) {
      SDL_DestroyTexture(ToSdl(t->m_texture));
      NoteTextureChange();
    }
    t->m_texture = nullptr;
    t->m_built = false;
    t->m_textured = false;
  }
  set.clear();
}

void Text::Fields(FieldVisitor& f) {
  GraphicFields(f);
  f("text", text);
  f("fontSize", fontSize);
  f("alignment", alignment);
  f("wrap", wrap);
  f("richText", richText);
  f("bestFit", bestFit);
  f("minFontSize", minFontSize);
  f("lineSpacing", lineSpacing);
  f("language", language);
  f("spriteFolder", spriteFolder);
}

void Text::Rebuild(const Key& key, NativeRenderer* renderer, float sx, Rect r) {
  ++m_renders;
  FontLibrary& fonts = gameObject().engine().Service<FontLibrary>();
  const std::vector<RichSpan> spans = LabelSpans(text, richText);
  // Alpha stays out of the texture and is applied as a tint when drawing, so a fade does not
  // render the text again.
  const Color opaque{color.r, color.g, color.b, 1.0f};
  float size = fontSize;
  const float maxW = std::abs(r.w) * sx, maxH = std::abs(r.h) * sx;
  for (;;) {
    const int px = std::max(1, static_cast<int>(std::lround(size * sx)));
    m_layout = LayoutRichText(fonts, spans, key.language, px, wrap, maxW, lineSpacing, opaque);
    // Half a pixel of tolerance absorbs rounding. With wrap on, only the height decides.
    const bool fits = m_layout.height <= maxH + 0.5f && (wrap || m_layout.width <= maxW + 0.5f);
    if (!bestFit || fits || size <= minFontSize) break;
    // Shrinks in steps of 10% and lands exactly on the minimum: from 40 with a minimum of 30, the
    // sizes tried are 40, 36, 32.4 and 30.
    size = std::max(minFontSize, size * 0.9f);
  }
  m_shownSize = size;
  if (m_texture) SDL_DestroyTexture(ToSdl(m_texture));
  NoteTextureChange();
  m_texture = nullptr;
  m_texW = static_cast<int>(std::ceil(m_layout.width));
  m_texH = static_cast<int>(std::ceil(m_layout.height));
  // Without a renderer the layout and its size are still stored; DrawUi sees the missing texture
  // and rebuilds once a renderer is there.
  if (!renderer || m_texW <= 0 || m_texH <= 0) return;
  SDL_Surface* sheet = RasterizeTextLayout(fonts, m_layout, alignment);
  if (!sheet) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(ToSdl(renderer), sheet);
  SDL_FreeSurface(sheet);
  m_texture = ToNative(texture);
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    gameObject().engine().Service<TexturedTexts>().set.insert(this);
    m_textured = true;
  }
}

// The width in canvas units at the full font size, on unwrapped lines; bestFit is not considered
// and the stored layout stays as it is.
float Text::PreferredWidth() {
  FontLibrary& fonts = gameObject().engine().Service<FontLibrary>();
  const std::string lang =
      language.empty() ? gameObject().engine().Service<Localization>().currentLanguage() : language;
  // Measured at one pixel per canvas unit; glyph widths scale with the size.
  const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  return LayoutRichText(fonts, LabelSpans(text, richText), lang, px, false, 0.0f, lineSpacing, color).width;
}

void Text::DrawUi(UiDrawContext& ctx, const Affine2& m) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  // The length of (a, b) gives the scale without the rotation: a quarter turn at scale 2 still
  // yields 2. The lower bound protects the divisions by sx below.
  const float sx = std::max(1e-4f, std::sqrt(m.a * m.a + m.b * m.b));
  Key key;
  key.text = text;
  key.px = static_cast<int>(std::lround(fontSize * sx));
  // The rect's size enters the key just where it can change the layout, so resizing a label
  // without wrap or bestFit keeps its texture.
  key.wrapPx = (wrap || bestFit) ? static_cast<int>(std::lround(r.w * sx)) : 0;
  key.heightPx = bestFit ? static_cast<int>(std::lround(r.h * sx)) : 0;
  key.color = {color.r, color.g, color.b, 1.0f};
  // Part of the key because the lines' horizontal shifts are baked into the texture.
  key.align = static_cast<int>(alignment);
  key.rich = richText;
  key.wrap = wrap;
  key.bestFit = bestFit;
  key.lineSpacing = lineSpacing;
  key.minSize = minFontSize;
  key.language =
      language.empty() ? gameObject().engine().Service<Localization>().currentLanguage() : language;
  key.generation = 0;
  if (!m_built || !(key == m_key) || (ctx.renderer && !m_texture && m_texW > 0 && m_texH > 0)) {
    // Stored before the call, since Rebuild reads the language from the key it is given.
    m_key = std::move(key);
    Rebuild(m_key, ctx.renderer, sx, r);
    m_built = true;
  }
  if (m_texW <= 0 || m_texH <= 0 || color.a <= 0) return;
  const float qw = static_cast<float>(m_texW) / sx, qh = static_cast<float>(m_texH) / sx;
  const int h = static_cast<int>(alignment) % 3, v = static_cast<int>(alignment) / 3;
  const float x = h == 0 ? r.x : (h == 1 ? r.x + (r.w - qw) * 0.5f : r.x + r.w - qw);
  // The y of the block's top edge: for a rect from -50 to 50 and a block of 40, this is 50 for
  // top, 20 for middle and -10 for bottom.
  const float top = v == 0 ? r.y + r.h : (v == 1 ? r.y + (r.h + qh) * 0.5f : r.y + qh);
  // White keeps the baked text colours and the icons' own colours; only the label's alpha is
  // applied.
  const Color tint{1, 1, 1, color.a};
  if (m_texture) AddUiQuad(ctx, m_texture, m, {x, top - qh, qw, qh}, 0, 0, 1, 1, tint);
  if (ctx.sprites) {
    for (const TextLayout::Icon& icon : m_layout.icons) {
      const TextLayout::Line& line = m_layout.lines[static_cast<std::size_t>(icon.line)];
      const float shift = LineShift(m_layout, line, alignment);
      const std::string path = spriteFolder + "/" + icon.name + ".svg";
      const ArtInfo& info = ctx.sprites->Info(path);
      // The longer side of the art decides the scale, so an icon of 32 pixels from art of 64 is
      // requested at 0.5.
      const float art = info.ok ? std::max(info.artSize.x, info.artSize.y) : 64.0f;
      const SpriteFrame& fr = ctx.sprites->Get(path, icon.size / art);
      // Centred on the line's x-height band: baseline minus half the ascent.
      const float cx = (shift + icon.x + icon.size * 0.5f) / sx;
      // The centre lies 62% of the ascent below the line's top: with an ascent of 20 that is 12.4
      // pixels down, 7.6 above the baseline.
      const float cy = (line.top + line.ascent * 0.62f) / sx;
      const float s = icon.size / sx;
      AddUiQuad(ctx, fr.texture, m, {x + cx - s * 0.5f, top - cy - s * 0.5f, s, s}, fr.u0, fr.v0, fr.u1,
                fr.v1, tint);
    }
  }
}

}  // namespace engine
