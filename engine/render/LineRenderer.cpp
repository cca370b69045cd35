/*
 * Turns a list of points into a band of triangles, with a pair of vertices per point pushed out to
 * either side of the line. Draw goes over the points twice: first to convert them to world units
 * and sum the length, then to place the pairs, using the distance covered so far to blend width
 * and colour. The length has to be known before the first pair is placed, since each blend factor
 * is a share of it.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"

namespace engine {

void LineRenderer::Fields(FieldVisitor& f) {
  f("positions", positions);
  f("useWorldSpace", useWorldSpace);
  f("startWidth", startWidth);
  f("endWidth", endWidth);
  f("startColor", startColor);
  f("endColor", endColor);
  f("loop", loop);
  SortingFields(f);
}

void LineRenderer::SetPositionCount(int count) {
  positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec2 p) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = p;
}

Vec2 LineRenderer::GetPosition(int index) const {
  // A bad index gives a zero vector, which the caller cannot tell from a real point at the origin.
  return (index >= 0 && index < positionCount()) ? positions[static_cast<std::size_t>(index)] : Vec2{};
}

void LineRenderer::Draw(RenderContext& ctx) {
  const int n = positionCount();
  if (n < 2) return;
  const Affine2 toWorld = useWorldSpace ? Affine2{} : transform().LocalToWorld();
  // Work in world units so the width does not depend on the object's scale.
  // Scratch, per thread: no allocation once warm; refilled on every call, so it keeps nothing.
  static thread_local std::vector<Vec2> p;
  p.resize(static_cast<std::size_t>(n));
  float total = 0;
  for (int i = 0; i < n; ++i) {
    p[static_cast<std::size_t>(i)] = toWorld.Apply(positions[static_cast<std::size_t>(i)]);
    if (i) total += Vec2::Distance(p[static_cast<std::size_t>(i)], p[static_cast<std::size_t>(i - 1)]);
  }
  if (loop) total += Vec2::Distance(p.back(), p.front());
  Vec2 lo = p[0], hi = p[0];
  for (const Vec2& q : p) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  const float pad = std::max(startWidth, endWidth);
  if (!ctx.Visible({lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad})) return;

  const SpriteFrame* white = ctx.sprites ? &ctx.sprites->White() : nullptr;
  const float u = white ? (white->u0 + white->u1) * 0.5f : 0, v = white ? (white->v0 + white->v1) * 0.5f : 0;
  ctx.list.Begin(sortKey(), white ? white->texture : nullptr);
  // A loop visits its first point again as point n, so the closing quad ends in vertices of its
  // own with t = 1. Four points give five pairs and four quads.
  const int count = loop ? n + 1 : n;
  float run = 0;
  for (int i = 0; i < count; ++i) {
    const Vec2 cur = p[static_cast<std::size_t>(i % n)];
    const bool hasPrev = i > 0 || loop, hasNext = i < count - 1 || loop;
    const Vec2 prev = p[static_cast<std::size_t>((i - 1 + n) % n)],
               next = p[static_cast<std::size_t>((i + 1) % n)];
    if (i > 0) run += Vec2::Distance(cur, prev);
    const Vec2 dIn = hasPrev ? (cur - prev).Normalized() : Vec2{};
    const Vec2 dOut = hasNext ? (next - cur).Normalized() : Vec2{};
    Vec2 tangent = (dIn + dOut).Normalized();
    // On a full reversal dIn and dOut cancel, leaving no direction to average, so one of the two
    // stands in.
    if (tangent.LengthSquared() < 1e-6f) tangent = hasNext ? dOut : dIn;
    const Vec2 normal{-tangent.y, tangent.x};
    const Vec2 segNormal = hasNext ? Vec2{-dOut.y, dOut.x} : Vec2{-dIn.y, dIn.x};
    // Mitre length 1 / cos(half the turn), capped at 3x the half width.
    const float cosHalf = std::max(1.0f / 3.0f, std::abs(Vec2::Dot(normal, segNormal)));
    const float t = total > 0 ? run / total : 0;
    // At a right-angle turn cosHalf is about 0.707, so a width of 0.1 puts each vertex 0.071 from
    // the point instead of 0.05.
    const float half = Lerp(startWidth, endWidth, t) * 0.5f / cosHalf;
    const Color c = Color::Lerp(startColor, endColor, t);
    ctx.list.Vertex(MakeVertex(ctx.worldToScreen.Apply(cur + normal * half), c, u, v));
    ctx.list.Vertex(MakeVertex(ctx.worldToScreen.Apply(cur - normal * half), c, u, v));
    if (i > 0) {
      // Pairs are numbered from 0 within this item: i = 3 joins vertices 4 and 5 to 6 and 7.
      const int a = 2 * (i - 1);
      ctx.list.Triangle(a, a + 2, a + 3);
      ctx.list.Triangle(a, a + 3, a + 1);
    }
  }
}

}  // namespace engine
