#pragma once
/// A scroll view: dragging moves `content` (a child of the viewport) inside the viewport,
/// clamped to its edges, and it keeps gliding after the drag with inertia. Positions are
/// also read and set as normalised values: horizontal 0 left .. 1 right, vertical
/// 0 bottom .. 1 top. The viewport should carry a `RectMask` so content outside is hidden.

#include "engine/core/FieldVisitor.h"
#include "engine/core/Signal.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IDragHandler {
 public:
  Ref<RectTransform> content;
  /// The visible window; empty: this object's rect.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  /// Fraction of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;

  Signal<> onBeginDrag;
  Signal<> onEndDrag;
  /// The normalised position after every move.
  Signal<Vec2> onValueChanged;

  void Fields(FieldVisitor& f) override;
  void Update() override;

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

  Vec2 normalizedPosition() const;
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  /// Canvas units per second of the glide.
  Vec2 velocity() const { return m_velocity; }
  void StopMovement() { m_velocity = {}; }
  /// Pulls the content back inside its allowed range (after the content changed size).
  void ClampContent();
  bool dragging() const { return m_dragging; }

  /// The content's rect and the viewport's rect, both in the viewport's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

 private:
  RectTransform* View() const;
  /// Moves the content by `d` viewport units on the enabled axes, clamped; returns the
  /// movement done.
  Vec2 MoveContent(Vec2 d);
  Vec2 m_velocity{};
  bool m_dragging = false;
  double m_lastDragTime = 0;
};

}  // namespace engine
