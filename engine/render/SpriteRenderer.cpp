/*
 * Turns a sprite's art, size and pivot into a textured quad in a draw list. Draw first culls with
 * the world box from Bounds, then fetches a frame rasterised for the scale on screen and hands
 * DrawSpriteQuad one matrix from local units straight to screen pixels. LocalSize feeds both the
 * box and the quad, so culling and drawing agree on the extent.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SpriteRenderer::Fields(FieldVisitor& f) {
  f("sprite", sprite);
  f("color", color);
  f("flipX", flipX);
  f("flipY", flipY);
  f("pixelsPerUnit", pixelsPerUnit);
  f("pivot", pivot);
  f("size", size);
  SortingFields(f);
}

Vec2 SpriteRenderer::LocalSize() const {
  // Used when there is no render system or no sprite, so that the bounds still have an extent.
  Vec2 art{64, 64};
  if (auto* render = gameObject().engine().GetSystem<RenderSystem>(); render && !sprite.empty())
    art = render->sprites().Info(sprite.path).artSize;
  // The floor keeps a zero or negative value from dividing by zero or turning the size inside out.
  // Art of 64 x 64 at 64 per unit measures 1 x 1; a size of {2, 0} makes that 2 x 1, as each axis
  // falls back on its own.
  const float ppu = std::max(1e-3f, pixelsPerUnit);
  return {size.x > 0 ? size.x : art.x / ppu, size.y > 0 ? size.y : art.y / ppu};
}

Rect TransformedBounds(const Affine2& m, Vec2 lo, Vec2 hi) {
  // Under rotation any corner can be the extreme one, so all four are mapped: a unit square turned
  // 45 degrees needs a box about 1.41 wide.
  const Vec2 pts[4] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  Vec2 mn = pts[0], mx = pts[0];
  for (const Vec2& p : pts) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

Rect SpriteRenderer::Bounds() const {
  const Vec2 s = LocalSize();
  const Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
  return TransformedBounds(transform().LocalToWorld(), lo, lo + s);
}

namespace {

struct ClipPoint {
  Vec2 p;
  float u, v;
};

// Keeps the part of a convex polygon on the inside of one edge of the clip rect (`inside`
// tells a point's signed distance, >= 0 inside).
template <class Inside>
std::vector<ClipPoint> ClipEdge(const std::vector<ClipPoint>& in, Inside inside) {
  std::vector<ClipPoint> out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const ClipPoint& a = in[i];
    const ClipPoint& b = in[(i + 1) % in.size()];
    const float da = inside(a.p), db = inside(b.p);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // The signs differ here, so the divisor is not zero. With da = 3 and db = -1, t is 0.75;
      // position and texture coordinates move by the same share, which keeps the art in place at
      // the cut.
      const float t = da / (da - db);
      out.push_back({a.p + (b.p - a.p) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
    }
  }
  return out;
}

}  // namespace

void DrawSpriteQuad(DrawList& list, SortKey key, const SpriteFrame& fr, const Affine2& m, Vec2 s, Vec2 pivot,
                    Color color, bool flipX, bool flipY, const Rect* clip) {
  const Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
  const Vec2 hi = lo + s;
  float u0 = fr.u0, u1 = fr.u1, v0 = fr.v0, v1 = fr.v1;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  // Art's v runs down, the world's y runs up: the top edge (hi.y) takes v0.
  const ClipPoint corners[4] = {{m.Apply({lo.x, hi.y}), u0, v0},
                                {m.Apply({hi.x, hi.y}), u1, v0},
                                {m.Apply({hi.x, lo.y}), u1, v1},
                                {m.Apply({lo.x, lo.y}), u0, v1}};
  if (clip == nullptr) {
    list.Begin(key, fr.texture);
    list.Quad(MakeVertex(corners[0].p, color, u0, v0), MakeVertex(corners[1].p, color, u1, v0),
              MakeVertex(corners[2].p, color, u1, v1), MakeVertex(corners[3].p, color, u0, v1));
    return;
  }
  std::vector<ClipPoint> poly(std::begin(corners), std::end(corners));
  const Rect c = *clip;
  poly = ClipEdge(poly, [&](Vec2 p) { return p.x - c.x; });
  poly = ClipEdge(poly, [&](Vec2 p) { return c.x + c.w - p.x; });
  poly = ClipEdge(poly, [&](Vec2 p) { return p.y - c.y; });
  poly = ClipEdge(poly, [&](Vec2 p) { return c.y + c.h - p.y; });
  // Checked before Begin, so a quad wholly outside the clip adds nothing to the list.
  if (poly.size() < 3) return;
  list.Begin(key, fr.texture);
  const int first = list.Vertex(MakeVertex(poly[0].p, color, poly[0].u, poly[0].v));
  int prev = list.Vertex(MakeVertex(poly[1].p, color, poly[1].u, poly[1].v));
  // A fan from the first vertex covers the shape because clipping keeps it convex: five points
  // give 0-1-2, 0-2-3 and 0-3-4.
  for (std::size_t i = 2; i < poly.size(); ++i) {
    const int next = list.Vertex(MakeVertex(poly[i].p, color, poly[i].u, poly[i].v));
    list.Triangle(first, prev, next);
    prev = next;
  }
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (sprite.empty() || !ctx.sprites || color.a <= 0.0f) return;
  const Rect b = Bounds();
  if (!ctx.Visible(b)) return;
  const Affine2& w = transform().LocalToWorld();
  // The longer axis decides the raster, so an unevenly stretched sprite is not blurred along it.
  const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
  const SpriteFrame& fr = ctx.sprites->Get(sprite.path, ctx.RasterScale(pixelsPerUnit, scale));
  DrawSpriteQuad(ctx.list, sortKey(), fr, ctx.worldToScreen * w, LocalSize(), pivot, color, flipX, flipY);
}

}  // namespace engine
