#pragma once
/// Mesh helpers for shapes: polygon triangulation, clipping to a tile grid, and filling
/// the draw list with untextured or tiled triangles.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"

namespace engine {

/// Twice the signed area; > 0 for counter-clockwise points.
float SignedArea2(std::span<const Vec2> poly);

/// Triangulates a simple polygon (either winding, concave allowed) by ear clipping.
/// Appends index triples into `poly` to `out`; false if the polygon is degenerate or
/// self-intersecting (what could be cut is still appended).
bool Triangulate(std::span<const Vec2> poly, std::vector<int>& out);

/// A triangle mesh in local units with colour and texture coordinates per vertex.
struct Mesh {
  std::vector<Vec2> positions;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;  ///< texture coordinates in the art's 0..1 range
  std::vector<int> indices;
  void Clear() {
    positions.clear();
    colors.clear();
    uvs.clear();
    indices.clear();
  }
};

/// Adds triangle (a, b, c) to `mesh`, cut along a square grid of `tile` units so that each
/// piece maps to one whole copy of a texture: uv = (p - cell corner) / tile.
void AddTiledTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 tile, Color color);

/// Copies `mesh` into the draw list under `m` (local to screen), its uvs mapped into `frame`'s
/// rectangle (or ignored when `frame` is null) and colours multiplied by `tint`.
void SubmitMesh(DrawList& list, SortKey key, const Mesh& mesh, const Affine2& m, const SpriteFrame* frame,
                Color tint = Color::White());

/// Multiplies two colours channel by channel.
constexpr Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace engine
