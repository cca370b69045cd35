/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Pointer
 * events go through SetFromPointer, which turns a canvas point into a fraction of the rect and
 * hands it to SetValue; that cleans the value, updates the visuals and reports if it changed.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Slider::Fields(FieldVisitor& f) {
  f("minValue", minValue);
  f("maxValue", maxValue);
  f("vertical", vertical);
  f("wholeNumbers", wholeNumbers);
  f("interactable", interactable);
  f("jumpOnPress", jumpOnPress);
  f("fillRect", fillRect);
  f("handleRect", handleRect);
  f("value", m_value);
}

float Slider::Clean(float v) const {
  // Sorting the bounds allows a reversed range, where minValue is the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // Works for a reversed range too: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
  return maxValue == minValue ? 0.0f : Clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::SetValueWithoutNotify(float v) {
  m_value = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = m_value;
  SetValueWithoutNotify(v);
  // Compares cleaned values, so a drag within one whole-number step reports nothing.
  if (m_value != before) onValueChanged.Emit(m_value);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = vertical ? Vec2{1, t} : Vec2{t, 1};
  }
  if (RectTransform* handle = handleRect.Get()) {
    handle->anchorMin = handle->anchorMax = vertical ? Vec2{0.5f, t} : Vec2{t, 0.5f};
    // The anchors carry the value, so an offset left on the handle would show it in the wrong
    // place.
    handle->anchoredPosition = {0, 0};
  }
}

void Slider::SetFromPointer(Vec2 p) {
  const RectTransform* rt = GetComponent<RectTransform>();
  const Canvas* canvas = GetComponentInParent<Canvas>();
  if (!rt) return;
  Affine2 toCanvas = transform().LocalToWorld();
  if (canvas) toCanvas = canvas->transform().LocalToWorld().Inverse() * toCanvas;
  const Vec2 local = toCanvas.Inverse().Apply(p);
  const Rect r = rt->rect();
  // The rect's origin is the pivot: with width 200 and a centred pivot r.x is -100, so local x 50
  // gives 0.75. The minimum size avoids a division by zero.
  const float t = vertical ? (local.y - r.y) / std::max(1e-3f, r.h) : (local.x - r.x) / std::max(1e-3f, r.w);
  SetNormalizedValue(Clamp01(t));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  // Reset even when not interactable, so dragged() describes this press and not an earlier one.
  m_dragged = false;
  if (interactable && jumpOnPress) SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
  m_dragged = true;
  if (interactable) SetFromPointer(e.position);
}
void Slider::OnPointerUp(const PointerEvent&) {
  if (interactable) onPointerUp.Emit(m_value);
}

}  // namespace engine
