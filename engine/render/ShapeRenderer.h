#pragma once
/// Simple filled shapes centred on the object: circles and (rounded) rectangles, with an
/// optional outline. Smooth at any zoom: the number of segments follows the screen size.

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"

namespace engine {

enum class ShapeKind { Circle, Rectangle, RoundedRectangle };

template <>
struct EnumNames<ShapeKind> {
  static constexpr std::array<std::pair<ShapeKind, std::string_view>, 3> names{
      {{ShapeKind::Circle, "Circle"},
       {ShapeKind::Rectangle, "Rectangle"},
       {ShapeKind::RoundedRectangle, "RoundedRectangle"}}};
};

class ShapeRenderer : public Renderer2D {
 public:
  ShapeKind shape = ShapeKind::Circle;
  /// Circle: radius. Rounded rectangle: corner radius. World units.
  float radius = 0.5f;
  /// Rectangle size, world units.
  Vec2 size{1, 1};
  Color color{1, 1, 1, 1};
  /// Outline width in world units (0: none), drawn inside the shape's edge.
  float outlineWidth = 0.0f;
  Color outlineColor{0, 0, 0, 1};

  void Fields(FieldVisitor& f) override;
  void Draw(RenderContext& ctx) override;
};

/// Outline of a rounded rectangle centred at the origin, counter-clockwise; `segments` per
/// corner (radius clamped to half the shorter side; 0 gives the plain rectangle).
void RoundedRectOutline(Vec2 size, float radius, int segments, std::vector<Vec2>& out);
/// Fills a convex outline (a fan) with `color` under `m` (local to screen).
void FillConvex(DrawList& list, SortKey key, const std::vector<Vec2>& outline, const Affine2& m, Color color,
                const struct SpriteFrame* white);
/// A ring between an outline and the same outline pulled in by `width` towards the centre.
void StrokeConvex(DrawList& list, SortKey key, const std::vector<Vec2>& outline, float width,
                  const Affine2& m, Color color, const struct SpriteFrame* white);

}  // namespace engine
