/*
 * Places a rect inside its parent's rect from anchors, pivot and offsets, and converts between its
 * own space and the canvas. Layout computes m_rect, measured from the pivot, and writes the
 * position to the transform. The corner and hit queries combine that stored rect with the
 * transform's matrices, so they use the size from the last Layout or SetSize.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Fields(FieldVisitor& f) {
  f("anchorMin", anchorMin);
  f("anchorMax", anchorMax);
  f("pivot", pivot);
  f("anchoredPosition", anchoredPosition);
  f("sizeDelta", sizeDelta);
}

// Shifts sizeDelta by the difference, so the next Layout under an unchanged parent reaches the
// same size: at width 100 with sizeDelta 20, a SetSize to 150 gives sizeDelta 70, and 80 + 70 is
// 150.
void RectTransform::SetSize(Vec2 size) {
  sizeDelta += size - Vec2{m_rect.w, m_rect.h};
  m_rect.x = -pivot.x * size.x;
  m_rect.y = -pivot.y * size.y;
  m_rect.w = size.x;
  m_rect.h = size.y;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::Layout(const Rect& p) {
  Transform& t = transform();
  // Someone moved the transform since the last pass: keep that as the new position.
  const Vec3 now = t.localPosition();
  if (m_hasWritten && (now.x != m_written.x || now.y != m_written.y))
    anchoredPosition += Vec2{now.x - m_written.x, now.y - m_written.y};
  const Vec2 amin{p.x + p.w * anchorMin.x, p.y + p.h * anchorMin.y};
  const Vec2 amax{p.x + p.w * anchorMax.x, p.y + p.h * anchorMax.y};
  const Vec2 box = amax - amin;
  const Vec2 size = box + sizeDelta;
  // For a parent with x -200 and width 400, anchors 0 to 1, pivot 0.5, sizeDelta -20 and no
  // anchored offset, the width is 380, pos.x is 0 and m_rect.x is -190.
  const Vec2 pos = amin + Vec2{box.x * pivot.x, box.y * pivot.y} + anchoredPosition;
  m_rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  const Vec3 want{pos.x, pos.y, now.z};
  if (!(want == now)) t.SetLocalPosition(want);
  m_written = want;
  m_hasWritten = true;
}

namespace {
Affine2 ToCanvas(const Transform& t) {
  if (const Canvas* c = t.gameObject().GetComponentInParent<Canvas>())
    return c->transform().LocalToWorld().Inverse() * t.LocalToWorld();
  return t.LocalToWorld();
}
}  // namespace

Vec2 RectTransform::CanvasPosition() const { return ToCanvas(transform()).Apply({0, 0}); }

void RectTransform::SetCanvasPosition(Vec2 p) {
  Transform& t = transform();
  Affine2 parentToCanvas;
  if (t.parent()) parentToCanvas = ToCanvas(*t.parent());
  const Vec2 local = parentToCanvas.Inverse().Apply(p);
  const Vec3 now = t.localPosition();
  // Only the transform moves here; a later Layout finds the difference from m_written and adds it
  // to anchoredPosition.
  t.SetLocalPosition({local.x, local.y, now.z});
}

void RectTransform::GetCanvasCorners(Vec2 out[4]) const {
  const Affine2 m = ToCanvas(transform());
  const Rect& r = m_rect;
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

bool RectTransform::ContainsCanvasPoint(Vec2 p) const {
  const Vec2 local = ToCanvas(transform()).Inverse().Apply(p);
  return m_rect.Contains(local);
}

}  // namespace engine
