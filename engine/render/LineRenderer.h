#pragma once
/// A polyline with a width and a colour that may change from start to end (laser beams,
/// ropes, aiming guides). Corners are mitred (limited, so sharp turns stay bounded).

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class LineRenderer : public Renderer2D {
 public:
  /// Points of the line: world units, or local to the object when `useWorldSpace` is off.
  std::vector<Vec2> positions;
  bool useWorldSpace = true;
  /// Widths at the first and last point, world units.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  /// Joins the last point back to the first.
  bool loop = false;

  void Fields(FieldVisitor& f) override;
  void Draw(RenderContext& ctx) override;

  int positionCount() const { return static_cast<int>(positions.size()); }
  /// Resizes the point list (new points at the origin).
  void SetPositionCount(int count);
  /// Sets point `index` (ignored when out of range).
  void SetPosition(int index, Vec2 p);
  Vec2 GetPosition(int index) const;
  void SetPositions(const std::vector<Vec2>& points) { positions = points; }
  /// Sets both widths.
  void SetWidth(float width) { startWidth = endWidth = width; }
  /// Sets both colours.
  void SetColor(Color c) { startColor = endColor = c; }
};

}  // namespace engine
