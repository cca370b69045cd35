/*
 * Each frame is built, compared and then drawn. BuildFrame fills a world list and a screen list
 * and records a FrameLook, the damage tracker compares them with the frame before, and OnDraw
 * decides whether to draw nothing, a part or everything. DrawLists issues the SDL calls on
 * whichever target is current; FinishFrame serves a screenshot, presents and updates the counters.
 * Where the surface does not keep its pixels, a target texture carries them over, and m_frameKept
 * must be true only while that texture matches the last frame drawn.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugShapes.h"
#include "engine/render/Graphics.h"
#include "engine/render/OwnedTexture.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/TextureChanges.h"

namespace engine {

namespace {
// Debug shapes and overlay text share this key; the text's panel takes order -1 in the same layer
// to sort beneath them.
constexpr SortKey kOverlayKey{1000, 0};

// Debug shapes from other layers, as thin lines in screen space.
class ListDebugDraw : public DebugDraw {
 public:
  ListDebugDraw(DrawList& list, const Camera& cam) : m_list(list), m_cam(cam) {}
  void Segment(Vec2 a, Vec2 b, Color color) override {
    const Vec2 p = m_cam.WorldToScreen(a), q = m_cam.WorldToScreen(b);
    // The normal is one pixel long on screen, so a line is two pixels wide at any zoom: (0,0) to
    // (10,0) gives corners at y = 1 and y = -1.
    const Vec2 d = (q - p).Normalized();
    const Vec2 n{-d.y, d.x};
    m_list.Begin(kOverlayKey, nullptr);
    m_list.Quad(MakeVertex(p + n, color), MakeVertex(q + n, color), MakeVertex(q - n, color),
                MakeVertex(p - n, color));
  }
  void Circle(Vec2 c, float r, Color color, Vec2 axis) override {
    // Each chord spans 15 degrees, and the last one ends at the full turn, which closes the ring.
    // A zero axis means no spoke.
    constexpr int kSeg = 24;
    for (int i = 0; i < kSeg; ++i) {
      const float a0 = 2 * kPi * static_cast<float>(i) / kSeg,
                  a1 = 2 * kPi * static_cast<float>(i + 1) / kSeg;
      Segment(c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r, color);
    }
    if (axis.LengthSquared() > 0) Segment(c, c + axis.Normalized() * r, color);
  }
  void Polygon(std::span<const Vec2> pts, Color color) override {
    // The modulo joins the last point to the first: three points give 0-1, 1-2, 2-0. An empty span
    // never reaches it.
    for (std::size_t i = 0; i < pts.size(); ++i) Segment(pts[i], pts[(i + 1) % pts.size()], color);
  }
  void Point(Vec2 p, float size, Color color) override {
    const Vec2 s = m_cam.WorldToScreen(p);
    // The half size is added after the conversion to screen space, so size is in pixels and does
    // not follow the zoom.
    const float h = size * 0.5f;
    m_list.Begin(kOverlayKey, nullptr);
    m_list.Quad(MakeVertex(s + Vec2{-h, -h}, color), MakeVertex(s + Vec2{h, -h}, color),
                MakeVertex(s + Vec2{h, h}, color), MakeVertex(s + Vec2{-h, h}, color));
  }

 private:
  DrawList& m_list;
  const Camera& m_cam;
};
}  // namespace

RenderSystem::RenderSystem(Engine& engine, Graphics& graphics, std::filesystem::path artCacheDir)
    : m_engine(engine),
      m_graphics(graphics),
      m_sprites(std::make_unique<SpriteCache>(graphics.renderer(), std::move(artCacheDir))),
      m_debugFont(graphics) {
  m_engine.AddSystem(this);
}

RenderSystem::~RenderSystem() {
  // Leaves the frame loop before anything is torn down. The Graphics object must outlive this one,
  // since its renderer is still needed here.
  LeaveEngine();
  DropFrameTexture();
  // Textures die with their renderer: free the ones components made on ours while it lives.
  OwnedTexture::ReleaseAll(m_graphics.renderer());
}

// Layers are not owned and draw in the order they were added; null and repeated pointers are
// ignored. A layer has to be removed before it is destroyed.
void RenderSystem::AddScreenLayer(ScreenLayer* layer) {
  if (layer && std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
    m_layers.push_back(layer);
}

// Not to be called from within DrawScreen, because BuildFrame loops over m_layers directly.
void RenderSystem::RemoveScreenLayer(ScreenLayer* layer) { std::erase(m_layers, layer); }

// Holds one request: a second call before the next frame replaces both the file and the callback
// of the first.
void RenderSystem::RequestScreenshot(std::filesystem::path file,
                                     std::function<void(bool, const std::string&)> done) {
  m_shotFile = std::move(file);
  m_shotDone = std::move(done);
  m_shotPending = true;
}

namespace {
// A frame that changes at most this share of the screen draws only the change.
constexpr double kPartShare = 0.5;
// Frames in a row drawn whole before the kept frame is given up and frames go straight to
// the screen (play, where the camera moves every frame).
constexpr int kWholeRunToLeave = 3;

SDL_Rect ToSdlRect(const PixelRect& r) { return SDL_Rect{r.x, r.y, r.w, r.h}; }
}  // namespace

void RenderSystem::OnDraw() {
  const auto t0 = std::chrono::steady_clock::now();
  const int w = m_graphics.pixelWidth(), h = m_graphics.pixelHeight();
  BuildFrame(w, h);
  // Runs every frame, skipped ones included, and needs both lists still filled, so it comes before
  // any path that clears them.
  const FrameDamage::Result d = m_damage.Next(m_look, {&m_world, &m_screen});
  const bool exposed = m_graphics.TakeExposed();
  const bool asked = m_shotPending;
  // An exposed window forces a redraw only where the surface does not keep its own pixels.
  if (d.change == FrameChange::None && !asked && !(exposed && !m_graphics.keepsFrame())) {
    m_world.Clear();
    m_screen.Clear();
    m_stats.shown = false;
    ++m_stats.framesSkipped;
    const double real = m_engine.time().unscaledDeltaTime * 1000.0;
    // One tenth of the new time is blended in: 16 ms followed by a 26 ms frame gives 17. Skipped
    // frames count too, and the first frame sets the value outright.
    m_stats.frameMs = m_stats.frameMs <= 0 ? real : m_stats.frameMs * 0.9 + real * 0.1;
    return;
  }
  // At 1920 x 1080 a box of up to 1,036,800 pixels is drawn as a part; a larger one redraws
  // everything.
  const bool part = d.change == FrameChange::Part &&
                    static_cast<double>(d.box.Area()) <= kPartShare * static_cast<double>(w) * h;
  const PixelRect whole{0, 0, w, h};
  SDL_Renderer* r = ToSdl(m_graphics.renderer());
  if (m_graphics.keepsFrame()) {
    // The surface still shows the last frame: draw over what changed.
    if (d.change != FrameChange::None) DrawLists(part ? &d.box : nullptr);
    m_stats.drawnRect = d.change == FrameChange::None ? PixelRect{} : part ? d.box : whole;
    m_world.Clear();
    m_screen.Clear();
  } else if (d.change == FrameChange::None) {
    // Shown again as it was (a screenshot, an uncovered window).
    if (m_frameKept) {
      m_world.Clear();
      m_screen.Clear();
      ShowFrameTexture();
    } else {
      DrawLists(nullptr);
    }
    m_stats.drawnRect = {};
  } else {
    // A partial change always asks for the texture; whole frames only go on using one that is
    // already filled. After a partial frame, three whole frames raise m_wholeRun to 3 and the
    // fourth drops the texture.
    const bool keep = part || (m_frameKept && m_wholeRun < kWholeRunToLeave);
    NativeTexture* target = keep ? FrameTexture(w, h) : nullptr;
    if (target) {
      // Tested after FrameTexture, which clears m_frameKept when it has to make a new texture. A
      // new texture has no old pixels around the box, so its first frame is drawn whole.
      const bool onlyPart = part && m_frameKept;
      m_wholeRun = onlyPart ? 0 : m_wholeRun + 1;
      SDL_SetRenderTarget(r, ToSdl(target));
      DrawLists(onlyPart ? &d.box : nullptr);
      m_frameKept = true;
      ShowFrameTexture();
      m_stats.drawnRect = onlyPart ? d.box : whole;
    } else {
      // Reached when no texture is wanted and also when one could not be made.
      DropFrameTexture();
      m_wholeRun = 0;
      DrawLists(nullptr);
      m_stats.drawnRect = whole;
    }
  }
  FinishFrame(m_present, t0);
}

void RenderSystem::DrawFrame() {
  const auto t0 = std::chrono::steady_clock::now();
  const int w = m_graphics.pixelWidth(), h = m_graphics.pixelHeight();
  BuildFrame(w, h);
  // The result is ignored, but the tracker must see this frame so that the next OnDraw compares
  // against it.
  m_damage.Next(m_look, {&m_world, &m_screen});
  // Straight to the screen: a kept frame no longer matches it.
  m_frameKept = false;
  DrawLists(nullptr);
  m_stats.drawnRect = {0, 0, w, h};
  FinishFrame(false, t0);
}

void RenderSystem::BuildFrame(int w, int h) {
  m_stats.renderers = 0;
  m_look = FrameLook{};
  m_look.width = w;
  m_look.height = h;
  m_world.Clear();
  m_screen.Clear();
  // The lists are empty: art not drawn for a while may give its texture back now.
  m_sprites->BeginFrame(m_engine.time().unscaledTime);
  Camera* cam = Camera::main(m_engine);
  // The bands outside the game's area show the scene's colour, never a black hole.
  m_look.band = ToRgba8(cam ? cam->letterboxColor : Camera::kDefaultLetterbox);
  m_look.area = Camera::FitViewport(w, h);
  if (cam) {
    // The camera needs the screen size before its centre, scale and view rectangle are read below.
    cam->SetScreenSize(w, h);
    const Rect vp = m_look.area;
    m_look.camera = true;
    m_look.viewport = vp;
    m_look.background = ToRgba8(cam->backgroundColor);
    const Vec2 c = cam->viewCenter();
    const float ppu = cam->pixelsPerUnit();
    // Maps the view centre to the middle of the viewport and flips y, as world y points up. With
    // 100 pixels per unit, a 1920 x 1080 viewport at the origin and centre (2,1), the offsets are
    // 760 and 640, so world (3,1) lands at (1060,540).
    RenderContext ctx{
        *cam, m_world, m_sprites.get(), cam->ViewRect(),
        Affine2{ppu, 0, 0, -ppu, vp.x + vp.w * 0.5f - c.x * ppu, vp.y + vp.h * 0.5f + c.y * ppu}};
    // Copy: drawing may enable or disable renderers (rare, but never invalidate the loop).
    m_drawing = Renderer2D::Enabled(m_engine);
    for (Renderer2D* rd : m_drawing) {
      // Checked again for each renderer, because an earlier Draw may have disabled one that is
      // still in the copy.
      if (!rd->isActiveAndEnabled() || rd->slotHost() != nullptr)
        continue;  // a slot's renderer: its figure draws it
      rd->Draw(ctx);
      ++m_stats.renderers;
    }
  }
  for (ScreenLayer* layer : m_layers) layer->DrawScreen(m_screen, m_sprites.get(), w, h);
  if (m_overlay) DrawOverlay(w, h);
  // Debug text not drawn this frame goes now, before the look counts texture changes.
  m_debugFont.EndFrame();
  m_look.textures = TextureGeneration();
}

void RenderSystem::DrawLists(const PixelRect* clip) {
  SDL_Renderer* r = ToSdl(m_graphics.renderer());
  m_stats.world = {};
  const SDL_Rect area = clip ? ToSdlRect(*clip) : SDL_Rect{0, 0, m_look.width, m_look.height};
  SDL_RenderSetClipRect(r, clip ? &area : nullptr);
  SDL_SetRenderDrawColor(r, m_look.band.r, m_look.band.g, m_look.band.b, 255);
  if (clip)
    SDL_RenderFillRect(r, &area);  // a clear ignores the clip
  else
    SDL_RenderClear(r);
  // World and interface live in the game's area: whole pixels inside it, so nothing bleeds
  // into a band.
  const Rect vp = m_look.area;
  // Left and top round up, right and bottom round down: x 10.4 with width 100 covers pixels 11 up
  // to 110, a width of 99.
  const SDL_Rect game{static_cast<int>(std::ceil(vp.x)), static_cast<int>(std::ceil(vp.y)),
                      static_cast<int>(std::floor(vp.x + vp.w) - std::ceil(vp.x)),
                      static_cast<int>(std::floor(vp.y + vp.h) - std::ceil(vp.y))};
  const bool letterboxed =
      vp.w < static_cast<float>(m_look.width) || vp.h < static_cast<float>(m_look.height);
  SDL_Rect inside = area;
  // False when the clip lies wholly in a band; then the band colour is all that gets painted.
  const bool visible = !letterboxed || SDL_IntersectRect(&game, &area, &inside);
  if (m_look.camera && visible) {
    const SDL_Color bg{m_look.background.r, m_look.background.g, m_look.background.b, 255};
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    SDL_RenderSetClipRect(r, &inside);
    const SDL_FRect fr{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderFillRectF(r, &fr);
    m_stats.world = m_world.Flush(m_graphics.renderer());
  }
  // Also drops the world list when there was no camera or nothing was visible, so no triangles
  // carry over.
  m_world.Clear();
  if (visible) {
    SDL_RenderSetClipRect(r, letterboxed || clip ? &inside : nullptr);
    m_stats.screen = m_screen.Flush(m_graphics.renderer());
  } else {
    m_stats.screen = {};
    m_screen.Clear();
  }
  // SDL keeps a clip in force until it is changed, so a leftover one would cut later drawing.
  SDL_RenderSetClipRect(r, nullptr);
}

// Reuses a texture of the same size. Null, for an empty size or a failed creation, sends OnDraw
// straight to the screen.
NativeTexture* RenderSystem::FrameTexture(int w, int h) {
  SDL_Renderer* r = ToSdl(m_graphics.renderer());
  if (m_frameTexture && m_frameW == w && m_frameH == h) return m_frameTexture;
  DropFrameTexture();
  if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(r)) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return nullptr;
  // Copied one to one and opaque: no blending, no filtering.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  m_frameTexture = ToNative(t);
  m_frameW = w;
  m_frameH = h;
  return m_frameTexture;
}

void RenderSystem::DropFrameTexture() {
  if (m_frameTexture) SDL_DestroyTexture(ToSdl(m_frameTexture));
  m_frameTexture = nullptr;
  m_frameW = m_frameH = 0;
  m_frameKept = false;
}

// Needs a filled texture. The target goes back to the screen first, as a texture cannot be copied
// onto itself.
void RenderSystem::ShowFrameTexture() {
  SDL_Renderer* r = ToSdl(m_graphics.renderer());
  SDL_SetRenderTarget(r, nullptr);
  SDL_RenderCopy(r, ToSdl(m_frameTexture), nullptr, nullptr);
}

void RenderSystem::FinishFrame(bool present, std::chrono::steady_clock::time_point t0) {
  // The pixels are read before Present, which leaves a window's back buffer undefined. A failed
  // save is logged and passed to the callback, and the frame still goes on.
  if (m_shotPending) {
    m_shotPending = false;
    std::string error;
    const bool ok = m_graphics.SaveScreenshot(m_shotFile, &error);
    if (ok)
      Log::Info("Screenshot written to " + m_shotFile.string());
    else
      Log::Error("Screenshot " + m_shotFile.string() + " failed: " + error);
    if (m_shotDone) m_shotDone(ok, error);
  }
  if (present) m_graphics.Present();
  m_stats.shown = true;
  ++m_stats.framesShown;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  m_stats.drawMs = ms;
  const double real = m_engine.time().unscaledDeltaTime * 1000.0;
  m_stats.frameMs = m_stats.frameMs <= 0 ? real : m_stats.frameMs * 0.9 + real * 0.1;
}

void RenderSystem::DrawOverlay(int w, int h) {
  if (Camera* cam = Camera::main(m_engine)) {
    ListDebugDraw dd(m_screen, *cam);
    DrawAllDebugShapes(m_engine, dd);
  }
  // The text grows with the window in whole steps, never below 2: height 1080 gives 4.5, rounded
  // to 5, so lines are 35 pixels high.
  const float s = std::max(2.0f, std::round(static_cast<float>(h) / 240.0f));
  const SpriteCacheStats& sc = m_sprites->stats();
  char lines[4][96];
  // The figures come from earlier frames, as this one is still being built. Text longer than 95
  // characters is cut off.
  std::snprintf(lines[0], sizeof lines[0], "frame %.1f ms  fps %.0f  draw %.2f ms", m_stats.frameMs,
                m_stats.frameMs > 0 ? 1000.0 / m_stats.frameMs : 0.0, m_stats.drawMs);
  std::snprintf(lines[1], sizeof lines[1], "calls %d  triangles %d  items %d", m_stats.world.drawCalls,
                m_stats.world.triangles, m_stats.world.items);
  std::snprintf(lines[2], sizeof lines[2], "art rasterised %d  disk %d  pages %d+%d  %.1f MiB  missing %d",
                sc.rasterised, sc.diskHits, sc.atlasPages, sc.ownTextures,
                static_cast<double>(sc.bytes) / (1024.0 * 1024.0), sc.placeholders);
  std::snprintf(lines[3], sizeof lines[3], "%s %d x %d", m_graphics.rendererName().c_str(), w, h);
  const float lineH = 7 * s;
  float textW = 0;
  for (const char* line : lines) textW = std::max(textW, m_debugFont.Measure(line, lineH));
  // Leaves a margin of 2s at the sides and s above and below, matching the text position used in
  // the loop.
  const float panelW = textW + 4 * s, panelH = lineH * 4 + 2 * s;
  const Color panel{0, 0, 0, 0.6f};
  m_screen.Begin({kOverlayKey.layer, -1}, nullptr);
  m_screen.Quad(MakeVertex({0, 0}, panel), MakeVertex({panelW, 0}, panel),
                MakeVertex({panelW, panelH}, panel), MakeVertex({0, panelH}, panel));
  for (int i = 0; i < 4; ++i)
    m_debugFont.Draw(m_screen, kOverlayKey, lines[i], {2 * s, s + lineH * static_cast<float>(i)}, lineH,
                     Color{1, 1, 0.6f, 1});
}

}  // namespace engine
