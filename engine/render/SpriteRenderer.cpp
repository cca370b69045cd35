#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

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
  Vec2 art{64, 64};
  if (auto* render = gameObject().engine().GetSystem<RenderSystem>(); render && !sprite.empty())
    art = render->sprites().Info(sprite.path).artSize;
  const float ppu = std::max(1e-3f, pixelsPerUnit);
  return {size.x > 0 ? size.x : art.x / ppu, size.y > 0 ? size.y : art.y / ppu};
}

Rect TransformedBounds(const Affine2& m, Vec2 lo, Vec2 hi) {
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

void DrawSpriteQuad(DrawList& list, SortKey key, const SpriteFrame& fr, const Affine2& m, Vec2 s, Vec2 pivot,
                    Color color, bool flipX, bool flipY) {
  const Vec2 lo{-pivot.x * s.x, -pivot.y * s.y};
  const Vec2 hi = lo + s;
  float u0 = fr.u0, u1 = fr.u1, v0 = fr.v0, v1 = fr.v1;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  list.Begin(key, fr.texture);
  // Art's v runs down, the world's y runs up: the top edge (hi.y) takes v0.
  list.Quad(
      MakeVertex(m.Apply({lo.x, hi.y}), color, u0, v0), MakeVertex(m.Apply({hi.x, hi.y}), color, u1, v0),
      MakeVertex(m.Apply({hi.x, lo.y}), color, u1, v1), MakeVertex(m.Apply({lo.x, lo.y}), color, u0, v1));
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  if (sprite.empty() || !ctx.sprites || color.a <= 0.0f) return;
  const Rect b = Bounds();
  if (!ctx.Visible(b)) return;
  const Affine2& w = transform().LocalToWorld();
  const float scale = std::max(std::hypot(w.a, w.b), std::hypot(w.c, w.d));
  const SpriteFrame& fr = ctx.sprites->Get(sprite.path, ctx.RasterScale(pixelsPerUnit, scale));
  DrawSpriteQuad(ctx.list, sortKey(), fr, ctx.worldToScreen * w, LocalSize(), pivot, color, flipX, flipY);
}

}  // namespace engine
