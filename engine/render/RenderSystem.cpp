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

namespace engine {

namespace {
constexpr SortKey kOverlayKey{1000, 0};

// Debug shapes from other layers, as thin lines in screen space.
class ListDebugDraw : public DebugDraw {
 public:
  ListDebugDraw(DrawList& list, const Camera& cam) : m_list(list), m_cam(cam) {}
  void Segment(Vec2 a, Vec2 b, Color color) override {
    const Vec2 p = m_cam.WorldToScreen(a), q = m_cam.WorldToScreen(b);
    const Vec2 d = (q - p).Normalized();
    const Vec2 n{-d.y, d.x};
    m_list.Begin(kOverlayKey, nullptr);
    m_list.Quad(MakeVertex(p + n, color), MakeVertex(q + n, color), MakeVertex(q - n, color),
                MakeVertex(p - n, color));
  }
  void Circle(Vec2 c, float r, Color color, Vec2 axis) override {
    constexpr int kSeg = 24;
    for (int i = 0; i < kSeg; ++i) {
      const float a0 = 2 * kPi * static_cast<float>(i) / kSeg,
                  a1 = 2 * kPi * static_cast<float>(i + 1) / kSeg;
      Segment(c + Vec2{std::cos(a0), std::sin(a0)} * r, c + Vec2{std::cos(a1), std::sin(a1)} * r, color);
    }
    if (axis.LengthSquared() > 0) Segment(c, c + axis.Normalized() * r, color);
  }
  void Polygon(std::span<const Vec2> pts, Color color) override {
    for (std::size_t i = 0; i < pts.size(); ++i) Segment(pts[i], pts[(i + 1) % pts.size()], color);
  }
  void Point(Vec2 p, float size, Color color) override {
    const Vec2 s = m_cam.WorldToScreen(p);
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
  LeaveEngine();
  // Textures die with their renderer: free the ones components made on ours while it lives.
  OwnedTexture::ReleaseAll(m_graphics.renderer());
}

void RenderSystem::AddScreenLayer(ScreenLayer* layer) {
  if (layer && std::find(m_layers.begin(), m_layers.end(), layer) == m_layers.end())
    m_layers.push_back(layer);
}

void RenderSystem::RemoveScreenLayer(ScreenLayer* layer) { std::erase(m_layers, layer); }

void RenderSystem::RequestScreenshot(std::filesystem::path file,
                                     std::function<void(bool, const std::string&)> done) {
  m_shotFile = std::move(file);
  m_shotDone = std::move(done);
  m_shotPending = true;
}

void RenderSystem::OnDraw() {
  DrawFrame();
  if (m_present) m_graphics.Present();
}

void RenderSystem::DrawFrame() {
  const auto t0 = std::chrono::steady_clock::now();
  SDL_Renderer* r = ToSdl(m_graphics.renderer());
  const int w = m_graphics.pixelWidth(), h = m_graphics.pixelHeight();
  Camera* cam = Camera::main(m_engine);
  // The bands outside the game's area show the scene's colour, never a black hole.
  const SDL_Color band = ToSdlColor(cam ? cam->letterboxColor : Camera::kDefaultLetterbox);
  SDL_SetRenderDrawColor(r, band.r, band.g, band.b, 255);
  SDL_RenderClear(r);
  const Rect vp = Camera::FitViewport(w, h);
  const bool letterboxed = vp.w < static_cast<float>(w) || vp.h < static_cast<float>(h);
  // Whole pixels inside the area, so nothing bleeds into a band.
  const SDL_Rect clip{static_cast<int>(std::ceil(vp.x)), static_cast<int>(std::ceil(vp.y)),
                      static_cast<int>(std::floor(vp.x + vp.w) - std::ceil(vp.x)),
                      static_cast<int>(std::floor(vp.y + vp.h) - std::ceil(vp.y))};

  m_stats.world = {};
  m_stats.renderers = 0;
  if (cam) {
    cam->SetScreenSize(w, h);
    const SDL_Color bg = ToSdlColor(cam->backgroundColor);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
    const SDL_FRect fr{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderFillRectF(r, &fr);
    if (letterboxed) SDL_RenderSetClipRect(r, &clip);

    const Vec2 c = cam->viewCenter();
    const float ppu = cam->pixelsPerUnit();
    RenderContext ctx{
        *cam, m_list, m_sprites.get(), cam->ViewRect(),
        Affine2{ppu, 0, 0, -ppu, vp.x + vp.w * 0.5f - c.x * ppu, vp.y + vp.h * 0.5f + c.y * ppu}};
    // Copy: drawing may enable or disable renderers (rare, but never invalidate the loop).
    m_drawing = Renderer2D::Enabled(m_engine);
    for (Renderer2D* rd : m_drawing) {
      if (!rd->isActiveAndEnabled() || rd->slotHost() != nullptr)
        continue;  // a slot's renderer: its figure draws it
      rd->Draw(ctx);
      ++m_stats.renderers;
    }
    m_stats.world = m_list.Flush(m_graphics.renderer());
    if (letterboxed) SDL_RenderSetClipRect(r, nullptr);
  }

  // The interface lives in the same area as the world; the overlay may use the whole screen.
  for (ScreenLayer* layer : m_layers) layer->DrawScreen(m_list, m_sprites.get(), w, h);
  if (letterboxed) SDL_RenderSetClipRect(r, &clip);
  m_stats.screen = m_list.Flush(m_graphics.renderer());
  if (letterboxed) SDL_RenderSetClipRect(r, nullptr);
  if (m_overlay) {
    DrawOverlay(w, h);
    const DrawStats more = m_list.Flush(m_graphics.renderer());
    m_stats.screen.items += more.items;
    m_stats.screen.drawCalls += more.drawCalls;
    m_stats.screen.triangles += more.triangles;
  }
  m_debugFont.EndFrame();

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
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  m_stats.drawMs = ms;
  const double real = m_engine.time().unscaledDeltaTime * 1000.0;
  m_stats.frameMs = m_stats.frameMs <= 0 ? real : m_stats.frameMs * 0.9 + real * 0.1;
}

void RenderSystem::DrawOverlay(int w, int h) {
  if (Camera* cam = Camera::main(m_engine)) {
    ListDebugDraw dd(m_list, *cam);
    DrawAllDebugShapes(m_engine, dd);
  }
  const float s = std::max(2.0f, std::round(static_cast<float>(h) / 240.0f));
  const SpriteCacheStats& sc = m_sprites->stats();
  char lines[4][96];
  std::snprintf(lines[0], sizeof lines[0], "frame %.1f ms  fps %.0f  draw %.2f ms", m_stats.frameMs,
                m_stats.frameMs > 0 ? 1000.0 / m_stats.frameMs : 0.0, m_stats.drawMs);
  std::snprintf(lines[1], sizeof lines[1], "calls %d  triangles %d  items %d", m_stats.world.drawCalls,
                m_stats.world.triangles, m_stats.world.items);
  std::snprintf(lines[2], sizeof lines[2], "art rasterised %d  disk %d  pages %d  missing %d", sc.rasterised,
                sc.diskHits, sc.atlasPages, sc.placeholders);
  std::snprintf(lines[3], sizeof lines[3], "%s %d x %d", m_graphics.rendererName().c_str(), w, h);
  const float lineH = 7 * s;
  float textW = 0;
  for (const char* line : lines) textW = std::max(textW, m_debugFont.Measure(line, lineH));
  const float panelW = textW + 4 * s, panelH = lineH * 4 + 2 * s;
  const Color panel{0, 0, 0, 0.6f};
  m_list.Begin({kOverlayKey.layer, -1}, nullptr);
  m_list.Quad(MakeVertex({0, 0}, panel), MakeVertex({panelW, 0}, panel), MakeVertex({panelW, panelH}, panel),
              MakeVertex({0, panelH}, panel));
  for (int i = 0; i < 4; ++i)
    m_debugFont.Draw(m_list, kOverlayKey, lines[i], {2 * s, s + lineH * static_cast<float>(i)}, lineH,
                     Color{1, 1, 0.6f, 1});
}

}  // namespace engine
