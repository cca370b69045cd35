/*
 * Turns polygons and triangles into geometry for the draw list. Triangulate cuts a polygon into
 * index triples, AddTiledTriangle cuts one triangle along a tile grid into a Mesh, and SubmitMesh
 * writes a Mesh into a DrawList under a transform. The first two append to what the caller passes
 * in and never clear it, so several shapes can share one container.
 */
#include "engine/render/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Sums the cross products of neighbouring points, the last one paired with the first. The unit
// square taken counter-clockwise gives 0 + 1 + 1 + 0 = 2; an empty span gives 0.
float SignedArea2(std::span<const Vec2> p) {
  float a = 0;
  for (std::size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a;
}

namespace {
// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear also blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}
}  // namespace

// Keeps a ring of the remaining corners in idx and repeatedly cuts off one that is convex and has
// no other remaining corner inside its triangle. The ring holds positions in poly, so the triples
// stay valid for the caller's points, and they come out counter-clockwise for either winding.
bool Triangulate(std::span<const Vec2> poly, std::vector<int>& out) {
  const int n = static_cast<int>(poly.size());
  if (n < 3) return false;
  std::vector<int> idx(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) idx[static_cast<std::size_t>(i)] = i;
  if (SignedArea2(poly) < 0) std::reverse(idx.begin(), idx.end());  // work counter-clockwise
  int guard = 0;
  // Each pass removes one corner or returns false, so n - 3 passes are enough: a pentagon needs
  // two before the last triangle is left.
  while (idx.size() > 3 && guard < n * n) {
    ++guard;
    bool cut = false;
    const std::size_t m = idx.size();
    for (std::size_t i = 0; i < m; ++i) {
      const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      const Vec2 a = poly[static_cast<std::size_t>(ia)], b = poly[static_cast<std::size_t>(ib)],
                 c = poly[static_cast<std::size_t>(ic)];
      if (Vec2::Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat corner
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (InTriangle(poly[static_cast<std::size_t>(j)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
      // The erase has made m and the positions after i stale, so the scan starts over on the
      // shorter ring.
      break;
    }
    if (!cut) {
      // Only flat corners left (collinear points): drop one and go on.
      bool dropped = false;
      for (std::size_t i = 0; i < idx.size(); ++i) {
        const std::size_t k = idx.size();
        const Vec2 a = poly[static_cast<std::size_t>(idx[(i + k - 1) % k])],
                   b = poly[static_cast<std::size_t>(idx[i])],
                   c = poly[static_cast<std::size_t>(idx[(i + 1) % k])];
        if (std::abs(Vec2::Cross(b - a, c - b)) <= 1e-9f) {
          idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
          dropped = true;
          break;
        }
      }
      if (!dropped) return false;
    }
  }
  if (idx.size() == 3) {
    const Vec2 a = poly[static_cast<std::size_t>(idx[0])], b = poly[static_cast<std::size_t>(idx[1])],
               c = poly[static_cast<std::size_t>(idx[2])];
    if (std::abs(Vec2::Cross(b - a, c - b)) > 1e-9f) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  }
  return true;
}

namespace {
// Keeps the part of a convex polygon where dot(p, n) <= d.
void ClipHalf(std::vector<Vec2>& poly, Vec2 n, float d, std::vector<Vec2>& tmp) {
  tmp.clear();
  for (std::size_t i = 0, k = poly.size(); i < k; ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % k];
    // Signed distances, scaled by the length of n: negative is inside, zero is on the line.
    const float da = Vec2::Dot(a, n) - d, db = Vec2::Dot(b, n) - d;
    if (da <= 0) tmp.push_back(a);
    // The strict signs keep a point lying on the line from being added twice. With da = -1 and db
    // = 3 the cut lies at -1 / -4 = 0.25 of the way from a to b.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) tmp.push_back(a + (b - a) * (da / (da - db)));
  }
  poly.swap(tmp);
}
}  // namespace

void AddTiledTriangle(Mesh& mesh, Vec2 a, Vec2 b, Vec2 c, Vec2 tile, Color color) {
  const float minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
  const float miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
  // Cell indices as ints: a triangle too far out or too many tiles across has none.
  const double cx0 = std::floor(minx / tile.x), cx1 = std::ceil(maxx / tile.x);
  const double cy0 = std::floor(miny / tile.y), cy1 = std::ceil(maxy / tile.y);
  constexpr double kMaxCell = 1 << 24;
  // Written as a negated "all in range" so that NaN, which fails every comparison, is turned away
  // too. A tile size of 0 ends here as well, since the division gives infinity or NaN.
  if (!(std::fabs(cx0) <= kMaxCell && std::fabs(cx1) <= kMaxCell && std::fabs(cy0) <= kMaxCell &&
        std::fabs(cy1) <= kMaxCell))
    return;
  // The end cell is exclusive: x from 0.5 to 2.2 with a tile of 1 gives 0 and 3, so columns 0, 1
  // and 2 are visited.
  const int x0 = static_cast<int>(cx0), x1 = static_cast<int>(cx1);
  const int y0 = static_cast<int>(cy0), y1 = static_cast<int>(cy1);
  std::vector<Vec2> poly, tmp;
  for (int gy = y0; gy < y1; ++gy) {
    for (int gx = x0; gx < x1; ++gx) {
      const float cx = static_cast<float>(gx) * tile.x, cy = static_cast<float>(gy) * tile.y;
      poly = {a, b, c};
      // The lower bounds are negated to fit the "<= d" form: for cx = 2, -x <= -2 means x >= 2.
      ClipHalf(poly, {-1, 0}, -cx, tmp);
      ClipHalf(poly, {1, 0}, cx + tile.x, tmp);
      ClipHalf(poly, {0, -1}, -cy, tmp);
      ClipHalf(poly, {0, 1}, cy + tile.y, tmp);
      if (poly.size() < 3) continue;
      // Cells don't share vertices, because a point on their common edge needs u = 1 in the left
      // cell and u = 0 in the right one.
      const int base = static_cast<int>(mesh.positions.size());
      for (const Vec2& p : poly) {
        mesh.positions.push_back(p);
        mesh.colors.push_back(color);
        // The art's v runs down while y runs up.
        mesh.uvs.push_back({Clamp01((p.x - cx) / tile.x), Clamp01(1.0f - (p.y - cy) / tile.y)});
      }
      // A triangle cut by half planes stays convex, so a fan from its first corner covers it; five
      // corners give three triangles.
      for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    }
  }
}

void SubmitMesh(DrawList& list, SortKey key, const Mesh& mesh, const Affine2& m, const SpriteFrame* frame,
                Color tint) {
  if (mesh.indices.empty()) return;
  list.Begin(key, frame ? frame->texture : nullptr);
  // Without a frame du and dv are 0, which cancels the mesh's uvs. With u0 = 0.25 and u1 = 0.5, a
  // uv.x of 0.5 becomes 0.375.
  const float u0 = frame ? frame->u0 : 0, du = frame ? frame->u1 - frame->u0 : 0;
  const float v0 = frame ? frame->v0 : 0, dv = frame ? frame->v1 - frame->v0 : 0;
  const auto vertex = [&](int i) {
    const auto k = static_cast<std::size_t>(i);
    const Vec2 uv = k < mesh.uvs.size() ? mesh.uvs[k] : Vec2{0.5f, 0.5f};
    const Color c = k < mesh.colors.size() ? Mul(mesh.colors[k], tint) : tint;
    list.Vertex(MakeVertex(m.Apply(mesh.positions[k]), c, u0 + uv.x * du, v0 + uv.y * dv));
  };
  // Every triangle gets its own three corners. SDL's software renderer takes two triangles
  // in a row that share an edge and look like an upright rectangle for one texture copy,
  // and for some pairs of our clipped tiles it draws neither: holes in the ground.
  int n = 0;
  // n numbers the vertices written since Begin, not the mesh's own. An incomplete triple at the
  // end of the indices is ignored.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3, n += 3) {
    vertex(mesh.indices[i]);
    vertex(mesh.indices[i + 1]);
    vertex(mesh.indices[i + 2]);
    list.Triangle(n, n + 1, n + 2);
  }
}

}  // namespace engine
