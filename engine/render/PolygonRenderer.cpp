/*
 * Builds up to three meshes from one outline in local units: the fill, a textured strip along
 * edges that face upwards, and an outline along the remaining edges. Rebuild makes all three
 * together and the mesh getters and Draw reuse them until the shape is marked dirty or its point
 * count changes. Draw then looks up the textures at a suitable resolution and submits fill,
 * outline and strip in that order.
 */
#include "engine/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
constexpr double kMaxFillTiles = 65536;  // tiles of one textured fill
constexpr float kMaxEdgePieces = 1024;   // strip pieces along one edge
}  // namespace

void PolygonRenderer::Fields(FieldVisitor& f) {
  f("points", points);
  f("fill", fill);
  f("color", color);
  f("bottomColor", bottomColor);
  f("texture", texture);
  f("tileSize", tileSize);
  f("edge", edge);
  f("edgeTexture", edgeTexture);
  f("edgeColor", edgeColor);
  f("edgeWidth", edgeWidth);
  f("edgeOverhang", edgeOverhang);
  f("edgeMaxAngle", edgeMaxAngle);
  f("outlineWidth", outlineWidth);
  f("outlineColor", outlineColor);
  SortingFields(f);
  // The visitor may have written to any field, so each visit forces a rebuild.
  m_dirty = true;
}

Rect PolygonRenderer::LocalBounds() const {
  if (points.empty()) return {};
  Vec2 lo = points[0], hi = points[0];
  for (const Vec2& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

const Mesh& PolygonRenderer::FillMesh() {
  // The count test catches added or removed points. A point moved in place leaves the count
  // unchanged, so that change shows once m_dirty is set.
  if (m_dirty || m_lastCount != points.size()) Rebuild();
  return m_fill;
}

const Mesh& PolygonRenderer::EdgeMesh() {
  // Called for its side effect: it rebuilds all three meshes when they are out of date.
  FillMesh();
  return m_edge;
}

const Mesh& PolygonRenderer::OutlineMesh() {
  FillMesh();
  return m_outline;
}

void PolygonRenderer::Rebuild() {
  m_dirty = false;
  m_lastCount = points.size();
  m_fill.Clear();
  m_edge.Clear();
  m_outline.Clear();
  std::vector<int> tris;
  if (!Triangulate(points, tris))
    Log::Warning("PolygonRenderer on \"" + gameObject().name() + "\": the outline is not a simple polygon");
  const Rect b = LocalBounds();
  auto gradient = [&](Vec2 p) {
    if (fill != PolygonFill::Gradient || b.h <= 0) return color;
    // With bounds from y = 0 to 4, a point at y = 1 is a quarter of the way from bottomColor to
    // color. The height test above avoids dividing by zero on a flat shape.
    return Color::Lerp(bottomColor, color, (p.y - b.y) / b.h);
  };
  if (fill == PolygonFill::Texture) {
    float t = std::max(0.05f, tileSize);
    // Every tile is a clipped piece of mesh: a huge outline gets bigger tiles, not millions.
    const double cells = (static_cast<double>(b.w) / t + 1.0) * (static_cast<double>(b.h) / t + 1.0);
    if (!(cells <= kMaxFillTiles)) {
      // For a 1000 x 1000 outline with tiles of 1, about a million cells exceed the limit; t
      // becomes 1000 / 256 + 1, about 4.9, which leaves some 42,000.
      t = static_cast<float>(std::sqrt(static_cast<double>(b.w) * b.h / kMaxFillTiles)) + t;
      Log::Warning("PolygonRenderer on \"" + gameObject().name() +
                   "\": the outline is too big for tiles of " + std::to_string(tileSize) +
                   "; they are drawn " + std::to_string(t) + " wide");
    }
    // Vertices are white here because Draw tints the textured fill with color; the other fills
    // carry their colours in the vertices.
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
      AddTiledTriangle(m_fill, points[static_cast<std::size_t>(tris[i])],
                       points[static_cast<std::size_t>(tris[i + 1])],
                       points[static_cast<std::size_t>(tris[i + 2])], {t, t}, Color::White());
  } else {
    for (const Vec2& p : points) {
      m_fill.positions.push_back(p);
      m_fill.colors.push_back(gradient(p));
      m_fill.uvs.push_back({0.5f, 0.5f});
    }
    m_fill.indices = tris;
  }
  if (points.size() < 2) return;
  // The winding decides which side of an edge is outside, so outlines given in either direction
  // get outward normals.
  const bool ccw = SignedArea2(points) > 0;
  const float cosMax = std::cos(edgeMaxAngle * kDegToRad);
  const std::size_t n = points.size();
  // Which edges carry the strip; an edge too short to have a direction joins its neighbours.
  std::vector<char> strip(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 d = points[(i + 1) % n] - points[i];
    const float len = d.Length();
    if (!edge) continue;
    if (len <= 1e-5f) {
      strip[i] = 1;
      continue;
    }
    const Vec2 dir = d / len;
    const Vec2 normal = ccw ? Vec2{dir.y, -dir.x} : Vec2{-dir.y, dir.x};
    // An edge carries the strip when its outward normal is within edgeMaxAngle of straight up. At
    // 45 degrees the limit is 0.707: a 30 degree slope (0.866) passes, a 60 degree one (0.5) does
    // not.
    strip[i] = normal.y >= cosMax ? 1 : 0;
  }
  if (outlineWidth > 0.0f) {
    const float h = outlineWidth * 0.5f;
    for (std::size_t i = 0; i < n; ++i) {
      // Strip edges get no outline. With edge off no entry is set, so the outline runs all the way
      // round.
      if (strip[i]) continue;
      const Vec2 a = points[i], c = points[(i + 1) % n];
      const Vec2 d = c - a;
      const float len = d.Length();
      if (len <= 1e-5f) continue;
      // Square ends half a width long close the corners between neighbouring lines.
      const Vec2 t = d / len * h, nrm{-t.y, t.x};
      const int base = static_cast<int>(m_outline.positions.size());
      m_outline.positions.insert(m_outline.positions.end(),
                                 {a - t + nrm, c + t + nrm, c + t - nrm, a - t - nrm});
      m_outline.uvs.insert(m_outline.uvs.end(), 4, {0.5f, 0.5f});
      m_outline.colors.insert(m_outline.colors.end(), 4, Color::White());
      m_outline.indices.insert(m_outline.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  if (!edge) return;
  // The strip's height is split around the edge: a width of 1 with an overhang of 0.25 puts 0.25
  // above the line and 0.75 below.
  const float below = std::max(0.0f, edgeWidth - edgeOverhang);
  // Strip pieces are one texture repeat long; the repeat keeps the art's aspect.
  float repeat = edgeWidth * 2.0f;
  if (auto* render = gameObject().engine().GetSystem<RenderSystem>(); render && !edgeTexture.empty()) {
    const Vec2 art = render->sprites().Info(edgeTexture.path).artSize;
    // Art of 256 x 64 on a strip 0.5 high repeats every 2 units. Without art the repeat stays at
    // twice the width.
    if (art.y > 0) repeat = edgeWidth * art.x / art.y;
  }
  repeat = std::max(0.05f, repeat);
  // Vertical offsets keep neighbouring pieces joined without gaps at the corners.
  const Vec2 up{0, edgeOverhang}, down{0, -below};
  auto piece = [&](Vec2 p0, Vec2 p1, float u0, float u1) {
    const int base = static_cast<int>(m_edge.positions.size());
    m_edge.positions.insert(m_edge.positions.end(), {p0 + up, p1 + up, p1 + down, p0 + down});
    m_edge.uvs.insert(m_edge.uvs.end(), {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}});
    m_edge.colors.insert(m_edge.colors.end(), 4, Color::White());
    m_edge.indices.insert(m_edge.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // Each chain of strip edges is walked from its first edge, the texture position carried
  // from edge to edge (a piece never spans two repeats: SDL cannot wrap a texture).
  std::size_t first = 0;
  bool allStrip = true;
  for (std::size_t i = 0; i < n; ++i)
    if (!strip[i]) {
      allStrip = false;
      // Starting just after an edge without a strip keeps a chain that runs past the end of the
      // list in one piece. With strips on edges 4, 0 and 1 of five, the walk starts at 3 and meets
      // them in order. If all edges carry the strip, it starts at 0.
      first = (i + 1) % n;
      break;
    }
  float u = 0.0f;  // along the chain, in repeats
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (first + k) % n;
    if (!strip[i]) {
      u = 0.0f;  // the next chain starts its art afresh
      continue;
    }
    const Vec2 a = points[i], c = points[(i + 1) % n];
    const Vec2 d = c - a;
    const float len = d.Length();
    if (len <= 1e-5f) continue;
    // A very long edge gets longer pieces, so no edge makes more than kMaxEdgePieces.
    const float rep = std::max(repeat, len / kMaxEdgePieces);
    float s = 0.0f;
    while (s < len - 1e-5f) {
      float frac = u - std::floor(u);
      // Rounding can leave u a hair below a whole repeat, which would produce a sliver of a piece,
      // so it snaps to the next repeat.
      if (frac > 1.0f - 1e-4f) {
        u = std::ceil(u);
        frac = 0.0f;
      }
      // A piece ends at the next repeat or at the end of the edge, whichever comes first. With a
      // repeat of 2, an edge 5 long gives pieces of 2, 2 and 1, and the next edge starts halfway
      // through the art.
      const float step = std::min((1.0f - frac) * rep, len - s);
      piece(a + d * (s / len), a + d * ((s + step) / len), frac, frac + step / rep);
      s += step;
      u += step / rep;
    }
  }
}

void PolygonRenderer::Draw(RenderContext& ctx) {
  if (points.size() < 3) return;
  FillMesh();
  const Affine2& w = transform().LocalToWorld();
  const Rect lb = LocalBounds();
  const float pad = std::max(edge ? edgeWidth : 0.0f, outlineWidth);
  if (!ctx.Visible(TransformedBounds(w, {lb.x - pad, lb.y - pad}, {lb.x + lb.w + pad, lb.y + lb.h + pad})))
    return;
  const Affine2 m = ctx.worldToScreen * w;
  // The longer of the two transformed axes is used, so art on an unevenly scaled object is
  // requested for its more stretched direction.
  const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
  const SortKey key = sortKey();
  const SpriteFrame* white = ctx.sprites ? &ctx.sprites->White() : nullptr;
  if (fill == PolygonFill::Texture && ctx.sprites && !texture.empty()) {
    // The requested scale is screen pixels per art pixel: at 100 pixels per unit, a tile of 2
    // units and art 256 wide give about 0.78. The lower bound of 1 avoids dividing by zero.
    const SpriteFrame& fr =
        ctx.sprites->Get(texture.path, ctx.camera.pixelsPerUnit() * tileSize * scale /
                                           std::max(1.0f, ctx.sprites->Info(texture.path).artSize.x));
    SubmitMesh(ctx.list, key, m_fill, m, &fr, color);
  } else {
    SubmitMesh(ctx.list, key, m_fill, m, white);
  }
  if (!m_outline.indices.empty()) SubmitMesh(ctx.list, key, m_outline, m, white, outlineColor);
  if (edge && !m_edge.indices.empty()) {
    // The strip's key takes over layer and order alone; anything else held in key is left behind.
    const SortKey ek{key.layer, key.order};
    if (ctx.sprites && !edgeTexture.empty()) {
      const float h = std::max(1.0f, ctx.sprites->Info(edgeTexture.path).artSize.y);
      const SpriteFrame& fr =
          ctx.sprites->Get(edgeTexture.path, ctx.camera.pixelsPerUnit() * edgeWidth * scale / h);
      SubmitMesh(ctx.list, ek, m_edge, m, &fr, edgeColor);
    } else {
      SubmitMesh(ctx.list, ek, m_edge, m, white, edgeColor);
    }
  }
}

}  // namespace engine
