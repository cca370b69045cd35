/*
 * Draws and animates a skeletal figure on its object's transform. Initialize builds m_figure from
 * the loaded data, and the other methods work on that pointer, which stays null when loading
 * fails. Update advances the tracks; LateUpdate and Draw then apply the pose and move hosted
 * renderers onto their slots' bones, in that order, since the bones come from the applied pose. A
 * hosted renderer is linked twice, by an entry in m_hosted and by its own m_slotHost pointing back
 * here, and both links must be made and cut together.
 */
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
  // Keep what fills the render slots, by name, for the figure made now.
  struct Fill {
    // The name is kept rather than the index, because the reloaded data may number its slots
    // differently.
    std::string slot;
    SlotFill fill;
    FigureAttachment part;
  };
  std::vector<Fill> fills;
  if (m_figure)
    for (std::size_t i = 0; i < m_figure->data().slots.size(); ++i) {
      const int si = static_cast<int>(i);
      if (m_figure->slotFill(si) == SlotFill::Own) continue;
      // The part is copied into the entry because the figure that hands out this pointer is
      // destroyed before the fills are put back.
      const FigureAttachment* part = m_figure->slotPart(si);
      fills.push_back(
          {m_figure->data().slots[i].name, m_figure->slotFill(si), part ? *part : FigureAttachment{}});
    }
  // Dropping the old figure first means that both failure returns below leave m_figure null, which
  // the other methods test for.
  m_figure.reset();
  auto keep = [&] {
    for (const Fill& f : fills) {
      const int si = RenderSlot(f.slot);
      if (si < 0) {
        // The new data has no such render slot, so a renderer hosted there is let go; for other
        // fills this finds no entry and does nothing.
        Release(f.slot);
        continue;
      }
      if (f.fill == SlotFill::Part) m_figure->FillSlot(si, f.part);
      if (f.fill == SlotFill::Empty) m_figure->ClearSlot(si);
      // The entry in m_hosted outlived the old figure, so only the new figure has to be told that
      // the slot is hosted.
      if (f.fill == SlotFill::Hosted) m_figure->HostSlot(si);
    }
  };
  if (figure.empty()) {
    for (const Fill& f : fills) Release(f.slot);
    return false;
  }
  std::string error;
  auto data = FigureData::Load(gameObject().engine(), figure.path, &error);
  if (!data) {
    // Logged only when the text differs from the last error, so repeated calls that fail the same
    // way don't flood the log.
    if (m_error != error) Log::Error("FigureRenderer on \"" + gameObject().name() + "\": " + error);
    m_error = error;
    for (const Fill& f : fills) Release(f.slot);
    return false;
  }
  m_figure = std::make_unique<Figure>(std::move(data));
  if (!initialSkin.empty() && !m_figure->SetSkin(initialSkin))
    Log::Warning("FigureRenderer on \"" + gameObject().name() + "\": figure " + figure.path +
                 " has no skin \"" + initialSkin + "\"");
  m_figure->SetToSetupPose();
  if (!animationName.empty()) SetAnimation(0, animationName, loop);
  m_figure->alpha = alpha;
  keep();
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

void FigureRenderer::LateUpdate() {
  // The slots' renderers follow the pose of this frame, for whoever reads where they are.
  if (!m_figure || m_hosted.empty()) return;
  m_figure->Apply();
  PlaceHosted();
}

void FigureRenderer::OnDestroy() {
  for (Hosted& h : m_hosted)
    if (Renderer2D* r = h.renderer.Get(); r && r->m_slotHost == this) r->m_slotHost.Reset();
  m_hosted.clear();
}

// Gives -1 for no figure, an unknown name or a slot not marked render. Callers that get 0 or more
// may therefore use m_figure without testing it again.
int FigureRenderer::RenderSlot(std::string_view slot) const {
  if (!m_figure) return -1;
  const int si = m_figure->data().FindSlot(slot);
  return si >= 0 && m_figure->data().slots[static_cast<std::size_t>(si)].render ? si : -1;
}

// Cuts both links of the renderer in this slot but leaves the figure's own slot state alone, which
// the caller sets next. A slot has at most one entry, so the search ends at the first match.
void FigureRenderer::Release(std::string_view slot) {
  for (auto it = m_hosted.begin(); it != m_hosted.end(); ++it) {
    if (it->slot != slot) continue;
    if (Renderer2D* r = it->renderer.Get(); r && r->m_slotHost == this) r->m_slotHost.Reset();
    m_hosted.erase(it);
    return;
  }
}

bool FigureRenderer::FillSlot(std::string_view slot, const FigureAttachment& part) {
  const int si = RenderSlot(slot);
  if (si < 0) return false;
  Release(slot);
  return m_figure->FillSlot(si, part);
}

// All refusals come before the first change, so a false result leaves the slot and the renderer as
// they were.
bool FigureRenderer::FillSlot(std::string_view slot, Renderer2D& renderer) {
  const int si = RenderSlot(slot);
  if (si < 0 || &renderer == this) return false;
  if (Renderer2D* host = renderer.slotHost(); host != nullptr && host != this) return false;
  // Climbs from this figure through its hosts. If B already hosts A, then A.FillSlot(slot, B)
  // meets B on the way up and is refused, as each would otherwise draw the other without end.
  for (const Renderer2D* up = slotHost(); up != nullptr; up = up->slotHost())
    if (up == &renderer) return false;  // it draws this figure: a loop
  for (const Hosted& h : m_hosted)
    if (h.renderer.Get() == &renderer && h.slot != slot) return false;
  // Must come before the new link is made: when the same renderer is put in the same slot again, a
  // later Release would reset the m_slotHost just set.
  Release(slot);
  m_figure->HostSlot(si);
  renderer.m_slotHost.Reset(this);
  m_hosted.push_back({std::string(slot), Ref<Renderer2D>(&renderer)});
  m_figure->Apply();
  PlaceHosted();
  return true;
}

bool FigureRenderer::ClearSlot(std::string_view slot) {
  const int si = RenderSlot(slot);
  if (si < 0) return false;
  Release(slot);
  return m_figure->ClearSlot(si);
}

bool FigureRenderer::RestoreSlot(std::string_view slot) {
  const int si = RenderSlot(slot);
  if (si < 0) return false;
  Release(slot);
  return m_figure->RestoreSlot(si);
}

Renderer2D* FigureRenderer::SlotRenderer(std::string_view slot) const {
  for (const Hosted& h : m_hosted)
    if (h.slot == slot) return h.renderer.Get();
  return nullptr;
}

Affine2 FigureRenderer::FigureToWorld() const {
  Affine2 w = transform().LocalToWorld();
  // The flip is the right-hand factor, so it acts in the figure's local space before the
  // transform: local (2, 1) becomes (-2, 1) and is then placed.
  if (flipX) w = w * Affine2{-1, 0, 0, 1, 0, 0};
  return w;
}

void FigureRenderer::PlaceHosted() {
  const Affine2 toWorld = FigureToWorld();
  for (const Hosted& h : m_hosted) {
    Renderer2D* r = h.renderer.Get();
    if (r == nullptr) continue;
    const Affine2 m = toWorld * m_figure->slotTransform(m_figure->data().FindSlot(h.slot));
    // Split the bone's map into the position, turn and scale a transform holds.
    const float sx = std::hypot(m.a, m.b);
    // An x axis of almost no length has no direction, so the angle falls back to 0.
    const float angle = sx > 1e-6f ? std::atan2(m.b, m.a) * kRadToDeg : 0.0f;
    // Since sx is never negative, a mirror shows up in sy. A plain flip (a = -1, d = 1) gives sx
    // 1, angle 180 and sy -1, which together map x to -x and keep y.
    const float sy = sx > 1e-6f ? (m.a * m.d - m.b * m.c) / sx : std::hypot(m.c, m.d);
    Transform& t = r->transform();
    t.SetPosition({m.tx, m.ty, t.position().z});
    t.SetEulerAngles({0.0f, 0.0f, angle});
    t.SetLossyScale({sx, sy, 1.0f});
  }
}

Rect FigureRenderer::Bounds() {
  if (!m_figure) {
    const Vec2 p = transform().position().xy();
    // A 1 by 1 box centred on the object, the size of the placeholder quad that Draw shows.
    return {p.x - 0.5f, p.y - 0.5f, 1, 1};
  }
  m_figure->Apply();
  const Rect lb = m_figure->LocalBounds();
  Affine2 w = transform().LocalToWorld();
  if (flipX) w = w * Affine2{-1, 0, 0, 1, 0, 0};
  return TransformedBounds(w, {lb.x, lb.y}, {lb.x + lb.w, lb.y + lb.h});
}

void FigureRenderer::Draw(RenderContext& ctx) {
  const Affine2 w = FigureToWorld();
  if (!m_figure) {
    if (!ctx.sprites || figure.empty()) return;
    DrawSpriteQuad(ctx.list, sortKey(), ctx.sprites->Placeholder(), ctx.worldToScreen * w, {1, 1},
                   {0.5f, 0.5f}, color);
    return;
  }
  m_figure->alpha = alpha;
  m_figure->color = color;
  m_figure->Apply();
  PlaceHosted();
  const Rect lb = m_figure->LocalBounds();
  // Hosted renderers lie outside the figure's own parts: they cull themselves.
  if (m_hosted.empty() && !ctx.Visible(TransformedBounds(w, {lb.x, lb.y}, {lb.x + lb.w, lb.y + lb.h})))
    return;
  // The longer axis decides: an object scaled 2 by 1 at 100 pixels per unit passes 200.
  const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
  m_figure->Draw(ctx.list, sortKey(), ctx.worldToScreen * w, ctx.camera.pixelsPerUnit() * scale, ctx.sprites,
                 [&](int slot, const Affine2&) {
                   const std::string& name = m_figure->data().slots[static_cast<std::size_t>(slot)].name;
                   Renderer2D* r = SlotRenderer(name);
                   // The host is checked again at draw time, so a renderer that is disabled or no
                   // longer linked to this figure is skipped.
                   if (r != nullptr && r->isActiveAndEnabled() && r->slotHost() == this) r->Draw(ctx);
                 });
}

}  // namespace engine
