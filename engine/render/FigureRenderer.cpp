#include "engine/render/FigureRenderer.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void FigureRenderer::Fields(FieldVisitor& f) {
  f("figure", figure);
  f("initialSkin", initialSkin);
  f("animationName", animationName);
  f("loop", loop);
  f("timeScale", timeScale);
  f("alpha", alpha);
  f("color", color);
  f("flipX", flipX);
  f("unscaledTime", unscaledTime);
  SortingFields(f);
}

void FigureRenderer::Awake() { Initialize(); }

bool FigureRenderer::Initialize() {
  m_figure.reset();
  if (figure.empty()) return false;
  std::string error;
  auto data = FigureData::Load(gameObject().engine(), figure.path, &error);
  if (!data) {
    if (m_error != error) Log::Error("FigureRenderer on \"" + gameObject().name() + "\": " + error);
    m_error = error;
    return false;
  }
  m_figure = std::make_unique<Figure>(std::move(data));
  if (!initialSkin.empty() && !m_figure->SetSkin(initialSkin))
    Log::Warning("FigureRenderer on \"" + gameObject().name() + "\": figure " + figure.path +
                 " has no skin \"" + initialSkin + "\"");
  m_figure->SetToSetupPose();
  if (!animationName.empty()) SetAnimation(0, animationName, loop);
  m_figure->alpha = alpha;
  m_figure->Apply();
  return true;
}

TrackEntry* FigureRenderer::SetAnimation(int track, std::string_view clip, bool loopClip) {
  if (!m_figure) return nullptr;
  TrackEntry* e = m_figure->SetAnimation(track, clip, loopClip);
  if (!e)
    Log::Warning("FigureRenderer: figure " + figure.path + " has no clip \"" + std::string(clip) + "\"");
  return e;
}

bool FigureRenderer::SetSkin(std::string_view name) { return m_figure && m_figure->SetSkin(name); }

void FigureRenderer::Update() {
  if (!m_figure) return;
  const Time& t = gameObject().engine().time();
  m_figure->alpha = alpha;
  m_figure->Update((unscaledTime ? t.unscaledDeltaTime : t.deltaTime) * timeScale);
}

Rect FigureRenderer::Bounds() {
  if (!m_figure) {
    const Vec2 p = transform().position().xy();
    return {p.x - 0.5f, p.y - 0.5f, 1, 1};
  }
  m_figure->Apply();
  const Rect lb = m_figure->LocalBounds();
  Affine2 w = transform().LocalToWorld();
  if (flipX) w = w * Affine2{-1, 0, 0, 1, 0, 0};
  return TransformedBounds(w, {lb.x, lb.y}, {lb.x + lb.w, lb.y + lb.h});
}

void FigureRenderer::Draw(RenderContext& ctx) {
  Affine2 w = transform().LocalToWorld();
  if (flipX) w = w * Affine2{-1, 0, 0, 1, 0, 0};
  if (!m_figure) {
    if (!ctx.sprites || figure.empty()) return;
    DrawSpriteQuad(ctx.list, sortKey(), ctx.sprites->Placeholder(), ctx.worldToScreen * w, {1, 1},
                   {0.5f, 0.5f}, color);
    return;
  }
  m_figure->alpha = alpha;
  m_figure->color = color;
  m_figure->Apply();
  const Rect lb = m_figure->LocalBounds();
  if (!ctx.Visible(TransformedBounds(w, {lb.x, lb.y}, {lb.x + lb.w, lb.y + lb.h}))) return;
  const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
  m_figure->Draw(ctx.list, sortKey(), ctx.worldToScreen * w, ctx.camera.pixelsPerUnit() * scale, ctx.sprites);
}

}  // namespace engine
