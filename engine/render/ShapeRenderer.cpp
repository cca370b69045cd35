/*
 * Turns a circle, rectangle or rounded rectangle into triangles for the frame's draw list. `Draw`
 * culls by world bounds, builds an outline in local space whose point count follows its size on
 * screen, and passes it to `FillConvex` and, for a positive outline width, then to `StrokeConvex`.
 * Both use the same local-to-screen matrix and the middle of the sprite cache's white region, or
 * no texture when there is no cache.
 */
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {
// Segments for a curve `v` pixels around, within [lo, hi]; a huge or non-finite size is hi
// (a float that big is no int).
int Segments(float v, int lo, int hi) {
  // The negated test also catches NaN, which gives `lo` and never reaches the cast.
  if (!(v > static_cast<float>(lo))) return lo;
  if (!(v < static_cast<float>(hi))) return hi;
  return static_cast<int>(v);
}
}  // namespace

void ShapeRenderer::Fields(FieldVisitor& f) {
  f("shape", shape);
  f("radius", radius);
  f("size", size);
  f("color", color);
  f("outlineWidth", outlineWidth);
  f("outlineColor", outlineColor);
  SortingFields(f);
}

void RoundedRectOutline(Vec2 size, float radius, int segments, std::vector<Vec2>& out) {
  out.clear();
  const Vec2 h = size * 0.5f;
  // The clamp keeps neighbouring corner arcs from overlapping: a 4 x 2 rectangle with radius 3
  // gets r = 1.
  const float r = std::clamp(radius, 0.0f, std::min(h.x, h.y));
  if (r <= 0 || segments <= 0) {
    out = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    return;
  }
  const Vec2 centres[4] = {
      {h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
  // Each corner's arc starts 90 degrees after the previous one. Both ends of an arc are included,
  // so 4 segments give 5 points a corner and 20 in all; the straight sides are the edges joining
  // one arc to the next.
  for (int c = 0; c < 4; ++c) {
    const float start = -90.0f + 90.0f * static_cast<float>(c);
    for (int i = 0; i <= segments; ++i) {
      const float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(segments)) * kDegToRad;
      out.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  }
}

void FillConvex(DrawList& list, SortKey key, const std::vector<Vec2>& o, const Affine2& m, Color color,
                const SpriteFrame* white) {
  if (o.size() < 3) return;
  const float u = white ? (white->u0 + white->u1) * 0.5f : 0, v = white ? (white->v0 + white->v1) * 0.5f : 0;
  list.Begin(key, white ? white->texture : nullptr);
  for (const Vec2& p : o) list.Vertex(MakeVertex(m.Apply(p), color, u, v));
  for (int i = 1; i + 1 < static_cast<int>(o.size()); ++i) list.Triangle(0, i, i + 1);
}

// Outline point i becomes vertices 2i (outer) and 2i + 1 (inner), and each edge two triangles
// between its pairs; `% n` closes the ring.
void StrokeConvex(DrawList& list, SortKey key, const std::vector<Vec2>& o, float width, const Affine2& m,
                  Color color, const SpriteFrame* white) {
  if (o.size() < 3 || width <= 0) return;
  Vec2 c{};
  for (const Vec2& p : o) c += p;
  c = c / static_cast<float>(o.size());
  const float u = white ? (white->u0 + white->u1) * 0.5f : 0, v = white ? (white->v0 + white->v1) * 0.5f : 0;
  list.Begin(key, white ? white->texture : nullptr);
  const int n = static_cast<int>(o.size());
  for (const Vec2& p : o) {
    const Vec2 toC = c - p;
    const float len = toC.Length();
    // A width that reaches the centre stops there, so the ring cannot turn inside out, and `len`
    // of 0 is never divided by.
    const Vec2 inner = len > width ? p + toC * (width / len) : c;
    list.Vertex(MakeVertex(m.Apply(p), color, u, v));
    list.Vertex(MakeVertex(m.Apply(inner), color, u, v));
  }
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    list.Triangle(2 * i, 2 * j, 2 * j + 1);
    list.Triangle(2 * i, 2 * j + 1, 2 * i + 1);
  }
}

void ShapeRenderer::Draw(RenderContext& ctx) {
  const Affine2& w = transform().LocalToWorld();
  const Vec2 ext = shape == ShapeKind::Circle ? Vec2{radius, radius} : size * 0.5f;
  if (!ctx.Visible(TransformedBounds(w, -ext, ext))) return;
  // The longer transformed axis decides, so a stretched shape has enough segments for its larger
  // side.
  const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
  const float px = std::max(ext.x, ext.y) * scale * ctx.camera.pixelsPerUnit();
  // Scratch, per thread: no allocation once warm; refilled on every call, so it keeps nothing.
  static thread_local std::vector<Vec2> outline;
  outline.clear();
  if (shape == ShapeKind::Circle) {
    // A radius of 50 px gives 30 segments; 20 px and less stay at 12, 160 px and more at 96.
    const int seg = Segments(px * 0.6f, 12, 96);
    for (int i = 0; i < seg; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(seg);
      outline.push_back(Vec2{std::cos(a), std::sin(a)} * radius);
    }
  } else {
    const float r = shape == ShapeKind::RoundedRectangle ? radius : 0.0f;
    const int seg = Segments(r * scale * ctx.camera.pixelsPerUnit() * 0.3f, 2, 16);
    RoundedRectOutline(size, r, seg, outline);
  }
  const SpriteFrame* white = ctx.sprites ? &ctx.sprites->White() : nullptr;
  const Affine2 m = ctx.worldToScreen * w;
  FillConvex(ctx.list, sortKey(), outline, m, color, white);
  if (outlineWidth > 0) StrokeConvex(ctx.list, sortKey(), outline, outlineWidth, m, outlineColor, white);
}

}  // namespace engine
