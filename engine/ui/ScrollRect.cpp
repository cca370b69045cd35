/*
 * Moves a content rect inside a viewport, by drag, by glide and from code. Drags, the glide, the
 * normalised setters and ClampContent all pass through MoveContent, which clamps the step, moves
 * the content's transform and emits onValueChanged. OnDrag also feeds a smoothed velocity, which
 * Update spends once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void ScrollRect::Fields(FieldVisitor& f) {
  f("content", content);
  f("viewport", viewport);
  f("horizontal", horizontal);
  f("vertical", vertical);
  f("inertia", inertia);
  f("decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::View() const { return viewport ? viewport.Get() : GetComponent<RectTransform>(); }

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  const Rect r = c->rect();
  // Adding the local position turns the content's own rect into its parent's space, where the
  // viewport's rect lies. Reading the transform shows moves made since the last layout.
  const Vec3 p = c->transform().localPosition();
  return {r.x + p.x, r.y + p.y, r.w, r.h};
}

Vec2 ScrollRect::MoveContent(Vec2 d) {
  RectTransform* c = content.Get();
  if (!c) return {};
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  const Rect cb = ContentBounds(), vb = ViewBounds();
  // Allowed range of the content's left and top edges.
  float minX = vb.x + vb.w - cb.w, maxX = vb.x;
  // With a view of 100 and content of 300 the left edge may run from -200 to 0 relative to the
  // view's left. Content that fits is pinned to the left, and below to the top.
  if (cb.w <= vb.w) minX = maxX = vb.x;
  float minTop = vb.y + vb.h, maxTop = vb.y + cb.h;
  if (cb.h <= vb.h) minTop = maxTop = vb.y + vb.h;
  const float x = Clamp(cb.x + d.x, minX, maxX);
  const float top = Clamp(cb.y + cb.h + d.y, minTop, maxTop);
  const Vec2 done{horizontal ? x - cb.x : 0.0f, vertical ? top - (cb.y + cb.h) : 0.0f};
  if (done.x != 0 || done.y != 0) {
    // Moving the transform is enough: the next layout pass takes it into anchoredPosition,
    // and reads before then already see the new place.
    const Vec3 p = c->transform().localPosition();
    c->transform().SetLocalPosition({p.x + done.x, p.y + done.y, p.z});
    onValueChanged.Emit(normalizedPosition());
  }
  return done;
}

Vec2 ScrollRect::normalizedPosition() const {
  const Rect cb = ContentBounds(), vb = ViewBounds();
  // An axis whose content fits reports its pinned place, left or top, and avoids a division by
  // zero.
  Vec2 n{0, 1};
  if (cb.w > vb.w) n.x = Clamp01((vb.x - cb.x) / (cb.w - vb.w));
  if (cb.h > vb.h) n.y = Clamp01((vb.y - cb.y) / (cb.h - vb.h));
  return n;
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  const Rect cb = ContentBounds(), vb = ViewBounds();
  if (cb.w <= vb.w) return;
  // MoveContent ignores a disabled axis, so the flag is raised for this call; code can thus scroll
  // an axis that dragging may not.
  const bool h = horizontal;
  horizontal = true;
  MoveContent({vb.x - Clamp01(v) * (cb.w - vb.w) - cb.x, 0});
  horizontal = h;
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  const Rect cb = ContentBounds(), vb = ViewBounds();
  if (cb.h <= vb.h) return;
  const bool was = vertical;
  vertical = true;
  MoveContent({0, vb.y - Clamp01(v) * (cb.h - vb.h) - cb.y});
  vertical = was;
}

void ScrollRect::ClampContent() {
  const bool h = horizontal, v = vertical;
  horizontal = vertical = true;
  // A zero step still runs the clamp, which moves content lying outside its range.
  MoveContent({0, 0});
  horizontal = h;
  vertical = v;
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
  m_dragging = true;
  m_velocity = {};
  onBeginDrag.Emit();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  const Vec3 s = transform().lossyScale();
  const Vec2 d{e.delta.x / (s.x != 0 ? s.x : 1), e.delta.y / (s.y != 0 ? s.y : 1)};
  // The velocity comes from the movement done, not the one asked for, so pushing against an edge
  // builds up no glide.
  const Vec2 done = MoveContent(d);
  const float dt = std::max(1e-3f, gameObject().engine().time().unscaledDeltaTime);
  // Smoothed so one jittery event does not decide the glide.
  m_velocity = Vec2::Lerp(m_velocity, done / dt, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
  m_dragging = false;
  onEndDrag.Emit();
}

void ScrollRect::Update() {
  if (m_dragging || !inertia) return;
  if (m_velocity.LengthSquared() < 1.0f) {
    m_velocity = {};
    return;
  }
  const float dt = gameObject().engine().time().unscaledDeltaTime;
  const Vec2 done = MoveContent(m_velocity * dt);
  // An axis that no longer moves has reached its edge; its speed is dropped while the other axis
  // glides on.
  if (std::abs(done.x) < 1e-4f) m_velocity.x = 0;
  if (std::abs(done.y) < 1e-4f) m_velocity.y = 0;
  // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed of
  // 1000 is 135 after one second, however many frames that took.
  m_velocity *= std::pow(Clamp(decelerationRate, 0.0f, 1.0f), dt);
}

}  // namespace engine
