/*
 * Runs a widget tree through three walks that share the scale and area stored by `Layout`:
 * placing, drawing and hit testing. Placing goes from parent to child, because a child's rect
 * depends on the one above it. Drawing visits siblings in order and the raycast visits them in
 * reverse, so the last one drawn answers first. `Layout` has to run before the other two, which
 * read its scale, its area and the rects it left. The enabled canvases and the safe rect live in a
 * service of the engine, so two engines do not mix theirs.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
/// The canvases and screen of one engine.
struct CanvasState {
  std::vector<Canvas*> enabled;
  Rect safeArea{};
};
}  // namespace

void Canvas::Fields(FieldVisitor& f) {
  f("referenceResolution", referenceResolution);
  f("match", match);
  f("sortOrder", sortOrder);
}

void Canvas::OnEnable() { gameObject().engine().Service<CanvasState>().enabled.push_back(this); }

void Canvas::OnDisable() {
  auto& l = gameObject().engine().Service<CanvasState>().enabled;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<Canvas*>& Canvas::Enabled(Engine& engine) {
  // Sorted when asked: a canvas made in code gets its order after it was enabled, and an
  // order read at enable time would hit a canvas drawn below before the one above it.
  auto& l = engine.Service<CanvasState>().enabled;
  std::stable_sort(l.begin(), l.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  // This is the service's own vector: enabling or disabling a canvas during a walk over it changes
  // the list under the caller.
  return l;
}

void Canvas::SetSafeArea(Engine& engine, Rect px) { engine.Service<CanvasState>().safeArea = px; }
Rect Canvas::safeArea(Engine& engine) { return engine.Service<CanvasState>().safeArea; }

Affine2 Canvas::CanvasToScreen() const {
  Affine2 m;
  m.a = m_scale;
  // Negative because canvas y grows up and screen y down; canvas y 0 lands on the area's bottom
  // edge through `ty`.
  m.d = -m_scale;
  m.tx = m_area.x;
  m.ty = m_area.y + m_area.h;
  return m;
}

// The exact inverse of `CanvasToScreen`, written out; a change to one needs the same change in the
// other.
Vec2 Canvas::ScreenToCanvas(Vec2 px) const {
  return {(px.x - m_area.x) / m_scale, (m_area.y + m_area.h - px.y) / m_scale};
}

Vec2 Canvas::WorldToCanvas(const Camera& camera, Vec2 world) const {
  return ScreenToCanvas(camera.WorldToScreen(world));
}

Vec2 Canvas::CanvasToWorld(const Camera& camera, Vec2 p) const {
  return camera.ScreenToWorld(CanvasToScreenPoint(p));
}

void Canvas::Layout(int screenW, int screenH) {
  m_screenW = std::max(1, screenW);
  m_screenH = std::max(1, screenH);
  m_area = Camera::FitViewport(m_screenW, m_screenH);
  const float sw = m_area.w / std::max(1.0f, referenceResolution.x);
  const float sh = m_area.h / std::max(1.0f, referenceResolution.y);
  const float t = Clamp01(match);
  // Blended as logarithms so that opposite ratios cancel: sw 2 and sh 0.5 at match 0.5 give scale
  // 1, where a plain average would give 1.25.
  m_scale = std::exp(std::log(sw) * (1.0f - t) + std::log(sh) * t);
  // With the default reference and match 1, an area of 2400 x 1080 pixels has scale 1 and a rect
  // 2400 units wide.
  m_rect = {0, 0, m_area.w / m_scale, m_area.h / m_scale};
  if (ILayoutGroup* g = gameObject().GetComponent<ILayoutGroup>()) g->ArrangeChildren(m_rect);
  for (Transform* child : transform().children()) LayoutNode(*child, m_rect);
}

void Canvas::LayoutNode(Transform& node, const Rect& parentRect) {
  GameObject& go = node.gameObject();
  // `activeSelf` is enough here, since the walk never gets below an inactive parent.
  if (!go.activeSelf()) return;
  Rect rect = parentRect;
  if (RectTransform* rt = go.GetComponent<RectTransform>()) {
    // Before `rt->Layout`, which would otherwise work from the anchors of the previous pass.
    if (SafeArea* safe = go.GetComponent<SafeArea>()) safe->Apply(*this);
    rt->Layout(parentRect);
    rect = rt->rect();
  } else {
    // A plain object passes its parent's rect on, shifted to its own origin.
    const Vec3 p = node.localPosition();
    // A node at x 100 under a rect starting at 0 hands down a rect starting at -100: the same
    // place, seen from its own origin.
    rect.x -= p.x;
    rect.y -= p.y;
  }
  // The group writes its children's anchors and sizes, so it must run before the recursion that
  // turns them into rects.
  if (ILayoutGroup* g = go.GetComponent<ILayoutGroup>()) g->ArrangeChildren(rect);
  for (Transform* child : node.children()) LayoutNode(*child, rect);
}

void Canvas::Draw(UiDrawContext& ctx) {
  // Cancels the canvas object's own transform, so node matrices become relative to the canvas.
  const Affine2 inv = transform().LocalToWorld().Inverse();
  ctx.canvasToScreen = CanvasToScreen();
  ctx.scale = m_scale;
  ctx.layer = sortOrder;
  for (Transform* child : transform().children()) DrawNode(*child, ctx, inv);
}

void Canvas::DrawNode(Transform& node, UiDrawContext& ctx, const Affine2& inv) {
  GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return;
  const Affine2 toScreen = ctx.canvasToScreen * inv * node.LocalToWorld();
  for (const auto& c : go.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->DrawUi(ctx, toScreen);
  // Saved after the node's own graphics are drawn: a mask cuts its descendants, not the graphics
  // on its own object.
  const bool saved = ctx.clipping;
  const Rect savedClip = ctx.clip;
  if (go.GetComponent<RectMask>() && go.GetComponent<RectTransform>()) {
    const Rect r = go.GetComponent<RectTransform>()->rect();
    const Vec2 a = toScreen.Apply({r.x, r.y}), b = toScreen.Apply({r.x + r.w, r.y + r.h});
    // The y flip swaps top and bottom, hence the minimum and the absolute size.
    Rect m{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    if (ctx.clipping) {
      const float x0 = std::max(m.x, ctx.clip.x), y0 = std::max(m.y, ctx.clip.y);
      const float x1 = std::min(m.x + m.w, ctx.clip.x + ctx.clip.w),
                  y1 = std::min(m.y + m.h, ctx.clip.y + ctx.clip.h);
      // Nested masks intersect: an outer clip over x 0 to 100 and an inner one over 80 to 150
      // leave 80 to 100. Masks that do not meet give size 0, not a negative one.
      m = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    ctx.clipping = true;
    ctx.clip = m;
  }
  for (Transform* child : node.children()) DrawNode(*child, ctx, inv);
  // Put back so that the next sibling is not cut by this node's mask.
  ctx.clipping = saved;
  ctx.clip = savedClip;
}

Graphic* Canvas::Raycast(Vec2 screenPx) const {
  const Affine2 inv = transform().LocalToWorld().Inverse();
  const Vec2 p = ScreenToCanvas(screenPx);
  const auto& kids = transform().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Graphic* g = RaycastNode(**it, p, inv)) return g;
  return nullptr;
}

Graphic* Canvas::RaycastNode(const Transform& node, Vec2 p, const Affine2& inv) const {
  const GameObject& go = node.gameObject();
  if (!go.activeInHierarchy()) return nullptr;
  const RectTransform* rt = go.GetComponent<RectTransform>();
  Vec2 local{};
  bool inside = false;
  if (rt) {
    // `p` stays in canvas units through the recursion; each node converts it to its own space
    // here.
    local = (inv * node.LocalToWorld()).Inverse().Apply(p);
    inside = rt->rect().Contains(local);
  }
  // Children draw on top, so they are asked first; a mask hides children outside it.
  if (!(go.GetComponent<RectMask>() && rt && !inside)) {
    const auto& kids = node.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (Graphic* g = RaycastNode(**it, p, inv)) return g;
  }
  if (!inside) return nullptr;
  // Components draw first to last, so the last one is on top and is asked first.
  for (auto it = go.components().rbegin(); it != go.components().rend(); ++it)
    if (auto* g = dynamic_cast<Graphic*>(it->get()); g && g->raycastTarget && g->isActiveAndEnabled())
      return g;
  return nullptr;
}

void SafeArea::Apply(const Canvas& canvas) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // No safe rect (or none any more): the whole area, not what the last one left behind.
  const Rect a = canvas.area();
  Rect s = Canvas::safeArea(gameObject().engine());
  if (s.w <= 0 || s.h <= 0) s = a;
  // The safe rect as fractions of the canvas's area; cut-outs in the bands do not matter.
  auto fx = [&](float x) { return Clamp01((x - a.x) / std::max(1.0f, a.w)); };
  auto fy = [&](float y) { return Clamp01(1.0f - (y - a.y) / std::max(1.0f, a.h)); };
  // Screen y grows down and anchors grow up, so the lower anchor comes from the safe rect's bottom
  // edge. An area of 2000 x 1000 with a safe rect at (100, 0) sized 1800 x 950 gives anchors
  // (0.05, 0.05) to (0.95, 1).
  rt->anchorMin = {fx(s.x), fy(s.y + s.h)};
  rt->anchorMax = {fx(s.x + s.w), fy(s.y)};
  // Rewritten on every layout pass, so values set here by other code do not last.
  rt->sizeDelta = {0, 0};
  rt->anchoredPosition = {0, 0};
}

}  // namespace engine
