#include "engine/render/PolygonRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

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
  SortingFields(f);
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
  if (m_dirty || m_lastCount != points.size()) Rebuild();
  return m_fill;
}

void PolygonRenderer::Rebuild() {
  m_dirty = false;
  m_lastCount = points.size();
  m_fill.Clear();
  m_edge.Clear();
  std::vector<int> tris;
  if (!Triangulate(points, tris))
    Log::Warning("PolygonRenderer on \"" + gameObject().name() + "\": the outline is not a simple polygon");
  const Rect b = LocalBounds();
  auto gradient = [&](Vec2 p) {
    if (fill != PolygonFill::Gradient || b.h <= 0) return color;
    return Color::Lerp(bottomColor, color, (p.y - b.y) / b.h);
  };
  if (fill == PolygonFill::Texture) {
    const float t = std::max(0.05f, tileSize);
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
  if (!edge || points.size() < 2) return;
  const bool ccw = SignedArea2(points) > 0;
  const float cosMax = std::cos(edgeMaxAngle * kDegToRad);
  const float below = std::max(0.0f, edgeWidth - edgeOverhang);
  // Strip pieces are one texture repeat long; the repeat keeps the art's aspect.
  float repeat = edgeWidth * 2.0f;
  if (auto* render = gameObject().engine().GetSystem<RenderSystem>(); render && !edgeTexture.empty()) {
    const Vec2 art = render->sprites().Info(edgeTexture.path).artSize;
    if (art.y > 0) repeat = edgeWidth * art.x / art.y;
  }
  repeat = std::max(0.05f, repeat);
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    const Vec2 a = points[i], c = points[(i + 1) % n];
    const Vec2 d = c - a;
    const float len = d.Length();
    if (len <= 1e-5f) continue;
    const Vec2 dir = d / len;
    const Vec2 normal = ccw ? Vec2{dir.y, -dir.x} : Vec2{-dir.y, dir.x};
    if (normal.y < cosMax) continue;
    // Vertical offsets keep neighbouring strips joined without gaps at the corners.
    const Vec2 up{0, edgeOverhang}, down{0, -below};
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / repeat - 0.01f)));
    for (int k = 0; k < pieces; ++k) {
      const float t0 = static_cast<float>(k) * repeat / len,
                  t1 = std::min(1.0f, static_cast<float>(k + 1) * repeat / len);
      const Vec2 p0 = a + d * t0, p1 = a + d * t1;
      const float u1 = (t1 - t0) * len / repeat;
      const int base = static_cast<int>(m_edge.positions.size());
      m_edge.positions.insert(m_edge.positions.end(), {p0 + up, p1 + up, p1 + down, p0 + down});
      m_edge.uvs.insert(m_edge.uvs.end(), {{0, 0}, {u1, 0}, {u1, 1}, {0, 1}});
      m_edge.colors.insert(m_edge.colors.end(), 4, Color::White());
      m_edge.indices.insert(m_edge.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
}

void PolygonRenderer::Draw(RenderContext& ctx) {
  if (points.size() < 3) return;
  FillMesh();
  const Affine2& w = transform().LocalToWorld();
  const Rect lb = LocalBounds();
  const float pad = edge ? edgeWidth : 0.0f;
  if (!ctx.Visible(TransformedBounds(w, {lb.x - pad, lb.y - pad}, {lb.x + lb.w + pad, lb.y + lb.h + pad})))
    return;
  const Affine2 m = ctx.worldToScreen * w;
  const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
  const SortKey key = sortKey();
  if (fill == PolygonFill::Texture && ctx.sprites && !texture.empty()) {
    const SpriteFrame& fr =
        ctx.sprites->Get(texture.path, ctx.camera.pixelsPerUnit() * tileSize * scale /
                                           std::max(1.0f, ctx.sprites->Info(texture.path).artSize.x));
    SubmitMesh(ctx.list, key, m_fill, m, &fr, color);
  } else {
    const SpriteFrame* white = ctx.sprites ? &ctx.sprites->White() : nullptr;
    SubmitMesh(ctx.list, key, m_fill, m, white);
  }
  if (edge && !m_edge.indices.empty()) {
    const SortKey ek{key.layer, key.order};
    if (ctx.sprites && !edgeTexture.empty()) {
      const float h = std::max(1.0f, ctx.sprites->Info(edgeTexture.path).artSize.y);
      const SpriteFrame& fr =
          ctx.sprites->Get(edgeTexture.path, ctx.camera.pixelsPerUnit() * edgeWidth * scale / h);
      SubmitMesh(ctx.list, ek, m_edge, m, &fr, edgeColor);
    } else {
      const SpriteFrame* white = ctx.sprites ? &ctx.sprites->White() : nullptr;
      SubmitMesh(ctx.list, ek, m_edge, m, white, edgeColor);
    }
  }
}

}  // namespace engine
