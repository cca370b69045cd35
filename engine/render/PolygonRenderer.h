#pragma once
/// A filled polygon in the object's local space: terrain, platforms, walls. The fill is a
/// colour, a vertical gradient or a tiled texture; edges that face upwards can carry a strip
/// (grass on earth, a rim on metal) drawn over the fill, and the other edges an outline (the
/// faces of steps and ledges). The strip's texture runs on unbroken along a chain of upward
/// edges, so where a slope meets flat ground the art carries on without a seam.

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer2D.h"

namespace engine {

enum class PolygonFill { Color, Gradient, Texture };

template <>
struct EnumNames<PolygonFill> {
  static constexpr std::array<std::pair<PolygonFill, std::string_view>, 3> names{
      {{PolygonFill::Color, "Color"},
       {PolygonFill::Gradient, "Gradient"},
       {PolygonFill::Texture, "Texture"}}};
};

class PolygonRenderer : public Renderer2D {
 public:
  /// Outline in local units, either winding, concave allowed, not self-intersecting.
  std::vector<Vec2> points;
  PolygonFill fill = PolygonFill::Color;
  /// Fill colour; the gradient's top colour; the texture's tint.
  Color color{0.45f, 0.32f, 0.2f, 1};
  /// The gradient's bottom colour.
  Color bottomColor{0.3f, 0.2f, 0.12f, 1};
  /// Tiled fill art and the world size of one tile.
  AssetPath texture;
  float tileSize = 2.0f;
  /// Strip along edges whose outward normal is within `edgeMaxAngle` degrees of up.
  bool edge = false;
  AssetPath edgeTexture;  ///< empty: a plain strip in `edgeColor`
  Color edgeColor{0.36f, 0.7f, 0.24f, 1};
  float edgeWidth = 0.35f;     ///< world units, across the edge
  float edgeOverhang = 0.1f;   ///< how much of the width sits above the edge, world units
  float edgeMaxAngle = 50.0f;  ///< degrees
  /// Line along the edges without a strip (all of them when `edge` is off), centred on the
  /// edge, world units wide (0: none); under the strip where the two meet.
  float outlineWidth = 0.0f;
  Color outlineColor{0.17f, 0.14f, 0.25f, 1};

  void Fields(FieldVisitor& f) override;
  void Draw(RenderContext& ctx) override;
  /// Call after changing `points` or the fill in code (data loads rebuild by themselves).
  void MarkDirty() { m_dirty = true; }
  /// Triangles of the fill in local units (rebuilt when dirty).
  const Mesh& FillMesh();
  /// The strip's and the outline's triangles in local units (rebuilt when dirty); the strip
  /// is one quad of four corners (top left, top right, bottom right, bottom left) per piece.
  const Mesh& EdgeMesh();
  const Mesh& OutlineMesh();
  /// Local box of the outline.
  Rect LocalBounds() const;

 private:
  void Rebuild();
  Mesh m_fill;
  Mesh m_edge;
  Mesh m_outline;
  bool m_dirty = true;
  std::size_t m_lastCount = 0;
};

}  // namespace engine
