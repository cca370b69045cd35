#pragma once
/// A horizontal or vertical value between `minValue` and `maxValue`, set by pressing or
/// dragging along the object's rect. It sizes `fillRect` (anchors from the start to the
/// value) and places `handleRect` at the value. Reports every change and the release.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool vertical = false;
  /// Values snap to whole numbers (a two-position switch: 0..1).
  bool wholeNumbers = false;
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  /// New value after every change (also from code through `SetValue`).
  Signal<float> onValueChanged;
  /// The pointer let go; the value at that moment.
  Signal<float> onPointerUp;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override { UpdateVisuals(); }

  float value() const { return m_value; }
  /// Clamps (and snaps), moves the fill and handle, reports a change.
  void SetValue(float v);
  /// The same without reporting.
  void SetValueWithoutNotify(float v);
  /// `value` as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vec2 canvasPoint);
  float m_value = 0.0f;
};

}  // namespace engine
