/*
 * Puts widget rectangles into the draw list as textured quads and tells whether a rectangle can
 * show at all. Corners go through the widget's matrix to screen pixels first; rounding, clipping
 * and the visibility test then all work in pixels, y down. Each quad added takes the next sort key
 * from the context, so the order of calls is the order on screen.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Kept apart from `Fields` so that a derived widget can list these shared fields beside its own.
void Graphic::GraphicFields(FieldVisitor& f) {
  f("color", color);
  f("raycastTarget", raycastTarget);
}

void Graphic::Fields(FieldVisitor& f) { GraphicFields(f); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void AddUiQuad(UiDrawContext& ctx, NativeTexture* texture, const Affine2& m, Rect r, float u0, float v0,
               float u1, float v1, Color color) {
  // Leaves before a sort key is taken. Negative sizes pass: they mirror the quad.
  if (color.a <= 0.0f || r.w == 0.0f || r.h == 0.0f) return;
  Vec2 p0 = m.Apply({r.x, r.y + r.h});        // top left
  Vec2 p1 = m.Apply({r.x + r.w, r.y + r.h});  // top right
  Vec2 p2 = m.Apply({r.x + r.w, r.y});        // bottom right
  Vec2 p3 = m.Apply({r.x, r.y});              // bottom left
  // Only an unturned matrix counts; a quarter turn has `b` and `c` set and is neither rounded nor
  // clipped.
  const bool axisAligned = std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f;
  if (axisAligned) {
    // Whole pixels: neighbouring quads (the nine slices of a panel) then share exact edges,
    // which the software renderer otherwise leaves a hairline gap between.
    for (Vec2* p : {&p0, &p1, &p2, &p3}) *p = {std::round(p->x), std::round(p->y)};
  }
  if (ctx.clipping && axisAligned) {
    // Screen-aligned: cut the quad to the clip and move its texture coordinates along.
    float x0 = std::min(p0.x, p2.x), x1 = std::max(p0.x, p2.x);
    float y0 = std::min(p0.y, p2.y), y1 = std::max(p0.y, p2.y);
    // Remembers mirroring, because the sorted edges below lose which side carried `u0` or `v0`.
    const bool flipX = p0.x > p2.x, flipY = p0.y > p2.y;
    const float cx0 = std::max(x0, ctx.clip.x), cx1 = std::min(x1, ctx.clip.x + ctx.clip.w);
    const float cy0 = std::max(y0, ctx.clip.y), cy1 = std::min(y1, ctx.clip.y + ctx.clip.h);
    // Also catches a quad rounded to no width or height, so the divisions below never see zero.
    if (cx0 >= cx1 || cy0 >= cy1) return;
    auto lerpU = [&](float x) {
      float t = (x - x0) / (x1 - x0);
      if (flipX) t = 1 - t;
      return u0 + (u1 - u0) * t;
    };
    auto lerpV = [&](float y) {
      float t = (y - y0) / (y1 - y0);
      if (flipY) t = 1 - t;
      return v0 + (v1 - v0) * t;
    };
    // A quad over x 10 to 110 with u 0 to 1, clipped at x 35, starts at u 0.25; mirrored, it
    // starts at 0.75.
    const float nu0 = lerpU(cx0), nu1 = lerpU(cx1), nv0 = lerpV(cy0), nv1 = lerpV(cy1);
    ctx.list.Begin(ctx.NextKey(), texture);
    ctx.list.Quad(MakeVertex({cx0, cy0}, color, nu0, nv0), MakeVertex({cx1, cy0}, color, nu1, nv0),
                  MakeVertex({cx1, cy1}, color, nu1, nv1), MakeVertex({cx0, cy1}, color, nu0, nv1));
    return;
  }
  ctx.list.Begin(ctx.NextKey(), texture);
  ctx.list.Quad(MakeVertex(p0, color, u0, v0), MakeVertex(p1, color, u1, v0), MakeVertex(p2, color, u1, v1),
                MakeVertex(p3, color, u0, v1));
}

bool UiVisible(const UiDrawContext& ctx, const Affine2& m, Rect r, int screenW, int screenH) {
  const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                     m.Apply({r.x + r.w, r.y + r.h})};
  // Bounds of all four corners, so a turned rect may pass though only its bounding box touches the
  // area.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  Rect area{0, 0, static_cast<float>(screenW), static_cast<float>(screenH)};
  // The clip replaces the screen here, it is not intersected with it. Touching edges count as
  // visible.
  if (ctx.clipping) area = ctx.clip;
  return x1 >= area.x && x0 <= area.x + area.w && y1 >= area.y && y0 <= area.y + area.h;
}

}  // namespace engine
