#pragma once
/// The interface layout of an object: a rectangle placed inside the parent's rectangle by
/// anchors, a pivot, an anchored position and a size delta, in canvas units (reference
/// pixels, y up, see Canvas.h).
///
/// It is a component next to the object's `Transform` and drives it: each layout pass sets
/// the transform's local position to the pivot's place in the parent's space, so rotation
/// and scale (tweens, a spinning wheel, a pressed button) and `Transform::position()` work
/// as for any object. A local position changed by someone else (a move tween) is taken
/// back into `anchoredPosition` at the next pass, so both views stay the same.
///
///   anchor box = parent rect between anchorMin and anchorMax (fractions, (0,0) bottom left)
///   size       = anchor box size + sizeDelta
///   pivot      = anchor box min + anchor box size * pivot + anchoredPosition

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// Fraction of the rect that sits at the anchored position ((0.5, 0.5) centre).
  Vec2 pivot{0.5f, 0.5f};
  /// Pivot offset from the anchor box's pivot point, canvas units.
  Vec2 anchoredPosition{};
  /// Size beyond the anchor box, canvas units (with equal anchors: the size).
  Vec2 sizeDelta{100.0f, 100.0f};

  void Fields(FieldVisitor& f) override;

  /// The rect in this object's own space (pivot at the origin), as of the last layout.
  Rect rect() const { return m_rect; }
  Vec2 size() const { return {m_rect.w, m_rect.h}; }
  /// Sets the size keeping the anchors (changes `sizeDelta`).
  void SetSize(Vec2 size);
  /// Pins the anchors to one point (fractions of the parent) keeping pivot and size.
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  /// Stretches over the whole parent.
  void Stretch();

  /// Lays out this rect inside `parentRect` (in the parent's own space) and drives the
  /// transform's local position. Canvas layout calls it top down.
  void Layout(const Rect& parentRect);

  /// Canvas-space position of the pivot (the transform's position when the canvas object
  /// sits at the origin, as the canvas asks).
  Vec2 CanvasPosition() const;
  /// Moves the pivot to a canvas-space point.
  void SetCanvasPosition(Vec2 p);
  /// The four corners in canvas space: bottom left, top left, top right, bottom right.
  void GetCanvasCorners(Vec2 out[4]) const;
  /// True when a canvas-space point falls inside the rect (rotation and scale included).
  bool ContainsCanvasPoint(Vec2 p) const;

 private:
  Rect m_rect{-50, -50, 100, 100};
  Vec3 m_written{};
  bool m_hasWritten = false;
};

}  // namespace engine
