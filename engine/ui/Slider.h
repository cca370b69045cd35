#pragma once
/// A horizontal or vertical value between `minValue` and `maxValue`, set by pressing or
/// dragging along the object's rect. It sizes `fillRect` (anchors from the start to the
/// value) and places `handleRect` at the value. Reports every change and the release.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool vertical = false;
  /// Values snap to whole numbers (a two-position switch: 0..1).
  bool wholeNumbers = false;
  bool interactable = true;
  /// A press moves the value to the pressed point; off, only a drag moves it (a switch whose
  /// owner toggles it on a tap).
  bool jumpOnPress = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  /// New value after every change (also from code through `SetValue`).
  Signal<float> onValueChanged;
  /// The pointer let go; the value at that moment.
  Signal<float> onPointerUp;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override { UpdateVisuals(); }

  float value() const { return m_value; }
  /// The current (or last) press was dragged along the slider.
  bool dragged() const { return m_dragged; }
  /// Clamps (and snaps), moves the fill and handle, reports a change.
  void SetValue(float v);
  /// The same without reporting.
  void SetValueWithoutNotify(float v);
  /// `value` as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  /// Takes the click of a press on the slider, so a button around it (a row that toggles
  /// the same switch) is not clicked as well.
  void OnPointerClick(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& e) override;

 private:
  float Clean(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vec2 canvasPoint);
  float m_value = 0.0f;
  bool m_dragged = false;
};

}  // namespace engine
