/*
 * Draws a sprite, or plain white when none is set, into the widget's rect in one of three ways:
 * one quad, nine slices, or a part of the picture cut by a fill amount. `DrawUi` picks the way and
 * the texture region, then hands quads to `AddUiQuad`; only the radial fill builds its own
 * triangles. Rects are y up while texture v runs down, so every vertical step pairs the top of the
 * rect with `v0`.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::Fields(FieldVisitor& f) {
  GraphicFields(f);
  f("sprite", sprite);
  f("type", type);
  f("sliceBorder", sliceBorder);
  f("borderScale", borderScale);
  f("fillMethod", fillMethod);
  f("fillOrigin", fillOrigin);
  f("fillAmount", fillAmount);
  f("fillClockwise", fillClockwise);
  f("preserveAspect", preserveAspect);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  auto* render = gameObject().engine().GetSystem<RenderSystem>();
  // Without a render system there is no art to measure, and the size stays as it was.
  if (!rt || !render || sprite.empty()) return;
  const ArtInfo& info = render->sprites().Info(sprite.path);
  if (info.ok) rt->SetSize(info.artSize);
}

void Image::DrawUi(UiDrawContext& ctx, const Affine2& m) {
  RectTransform* rt = rectTransform();
  if (!rt || color.a <= 0.0f) return;
  Rect r = rt->rect();
  // Lengths of the matrix's two axes: screen pixels per unit, right for a turned widget too.
  const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  const SpriteFrame* frame = nullptr;
  if (ctx.sprites) {
    if (sprite.empty()) {
      frame = &ctx.sprites->White();
    } else {
      const ArtInfo& info = ctx.sprites->Info(sprite.path);
      const Vec2 art = info.ok ? info.artSize : Vec2{64, 64};
      if (type == ImageType::Sliced && sliceBorder > 0) {
        // Slices leave here, so the fill settings and `preserveAspect` have no effect on them.
        DrawSliced(ctx, m, r, sx);
        return;
      }
      if (preserveAspect && art.x > 0 && art.y > 0) {
        // The smaller ratio fits both ways: art of 50 x 50 in a rect of 200 x 100 gets k 2 and a
        // centred 100 x 100. A fill then works on this smaller rect.
        const float k = std::min(r.w / art.x, r.h / art.y);
        const Vec2 size{art.x * k, art.y * k};
        r = {r.x + (r.w - size.x) * 0.5f, r.y + (r.h - size.y) * 0.5f, size.x, size.y};
      }
      // Pixels wanted per art unit, from the more demanding axis: art of 100 x 100 over 300 x 150
      // pixels asks for 3.
      const float want =
          std::max(std::abs(r.w) * sx / std::max(1.0f, art.x), std::abs(r.h) * sy / std::max(1.0f, art.y));
      frame = &ctx.sprites->Get(sprite.path, want);
    }
  }
  NativeTexture* tex = frame ? frame->texture : nullptr;
  float u0 = frame ? frame->u0 : 0, v0 = frame ? frame->v0 : 0, u1 = frame ? frame->u1 : 1,
        v1 = frame ? frame->v1 : 1;
  if (sprite.empty() && frame) {
    // The white region: sample its centre so edges never bleed.
    u0 = u1 = (frame->u0 + frame->u1) * 0.5f;
    v0 = v1 = (frame->v0 + frame->v1) * 0.5f;
  }
  if (type != ImageType::Filled || fillAmount >= 1.0f) {
    AddUiQuad(ctx, tex, m, r, u0, v0, u1, v1, color);
    return;
  }
  const float a = Clamp01(fillAmount);
  // Also keeps a sweep of zero, by which `DrawRadial` divides, from getting there.
  if (a <= 0.0f) return;
  if (fillMethod == FillMethod::Horizontal) {
    const float w = r.w * a;
    // Rect and texture are cut by the same share, so the picture is uncovered, not squeezed. At
    // 0.25 of a 200-unit width, origin 1 keeps the right 50 units and the last quarter of u.
    if (fillOrigin == 1)
      AddUiQuad(ctx, tex, m, {r.x + r.w - w, r.y, w, r.h}, u1 - (u1 - u0) * a, v0, u1, v1, color);
    else
      AddUiQuad(ctx, tex, m, {r.x, r.y, w, r.h}, u0, v0, u0 + (u1 - u0) * a, v1, color);
  } else if (fillMethod == FillMethod::Vertical) {
    const float h = r.h * a;
    // Origin 1 keeps the top and the start of v; otherwise the bottom and the end of v.
    if (fillOrigin == 1)
      AddUiQuad(ctx, tex, m, {r.x, r.y + r.h - h, r.w, h}, u0, v0, u1, v0 + (v1 - v0) * a, color);
    else
      AddUiQuad(ctx, tex, m, {r.x, r.y, r.w, h}, u0, v1 - (v1 - v0) * a, u1, v1, color);
  } else {
    DrawRadial(ctx, tex, m, r, u0, v0, u1, v1);
  }
}

void Image::DrawSliced(UiDrawContext& ctx, const Affine2& m, Rect r, float sx) {
  const ArtInfo& info = ctx.sprites->Info(sprite.path);
  const Vec2 art = info.ok ? info.artSize : Vec2{64, 64};
  const SpriteFrame& fr = ctx.sprites->Get(sprite.path, sx * borderScale);
  // Two borders never exceed the rect: a border of 20 in a rect 30 high becomes 15, and the middle
  // row, now of height 0, is dropped by `AddUiQuad`.
  const float b = std::min({sliceBorder * borderScale, std::abs(r.w) * 0.5f, std::abs(r.h) * 0.5f});
  // Taken from the unclamped border, so a small panel shows its whole corners, shrunk.
  const float bu = sliceBorder / art.x * (fr.u1 - fr.u0), bv = sliceBorder / art.y * (fr.v1 - fr.v0);
  const float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
  const float ys[4] = {r.y + r.h, r.y + r.h - b, r.y + b, r.y};  // top to bottom
  const float us[4] = {fr.u0, fr.u0 + bu, fr.u1 - bu, fr.u1};
  const float vs[4] = {fr.v0, fr.v0 + bv, fr.v1 - bv, fr.v1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      AddUiQuad(ctx, fr.texture, m, {xs[i], ys[j + 1], xs[i + 1] - xs[i], ys[j] - ys[j + 1]}, us[i], vs[j],
                us[i + 1], vs[j + 1], color);
}

void Image::DrawRadial(UiDrawContext& ctx, NativeTexture* tex, const Affine2& m, Rect r, float u0, float v0,
                       float u1, float v1) {
  const Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  const float hw = r.w * 0.5f, hh = r.h * 0.5f;
  // Degrees counter-clockwise from the right, y up: origins 0 to 3 start at the bottom, right, top
  // and left.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float sweep = 360.0f * Clamp01(fillAmount) * (fillClockwise ? -1.0f : 1.0f);
  // Sample the start, every rect corner passed, and the end: the edge between two samples
  // then runs along one side, so the pie is exact.
  std::vector<float> angles{start};
  const float corners[4] = {std::atan2(hh, hw) * kRadToDeg, 180.0f - std::atan2(hh, hw) * kRadToDeg,
                            -180.0f + std::atan2(hh, hw) * kRadToDeg, -std::atan2(hh, hw) * kRadToDeg};
  std::vector<float> between;
  for (float corner : corners) {
    // A sweep can run past 180 or -180 degrees, so each corner is also tried one turn either way.
    for (int k = -1; k <= 1; ++k) {
      const float a = corner + 360.0f * static_cast<float>(k);
      // Position along the sweep, 0 to 1, which sorts correctly in both directions. From the top,
      // clockwise by a quarter, a square's 45-degree corner is at (45 - 90) / -90 = 0.5.
      const float t = (a - start) / sweep;
      if (t > 0.0f && t < 1.0f) between.push_back(t);
    }
  }
  std::sort(between.begin(), between.end());
  for (float t : between) angles.push_back(start + sweep * t);
  angles.push_back(start + sweep);
  auto edge = [&](float deg) {
    const Vec2 d{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)};
    // Distance to the side the ray meets; a ray parallel to it gets a huge value, so the other
    // side wins.
    const float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
  };
  auto vert = [&](Vec2 p) {
    const float u = u0 + (p.x - r.x) / r.w * (u1 - u0);
    const float v = v0 + (1.0f - (p.y - r.y) / r.h) * (v1 - v0);
    return MakeVertex(m.Apply(p), color, u, v);
  };
  ctx.list.Begin(ctx.NextKey(), tex);
  const int centre = ctx.list.Vertex(vert(c));
  for (float a : angles) ctx.list.Vertex(vert(edge(a)));
  // A fan around the centre, relying on the rim vertices having been added right after it: the
  // quarter above has three rim points and two triangles.
  for (int i = 0; i + 1 < static_cast<int>(angles.size()); ++i)
    ctx.list.Triangle(centre, centre + 1 + i, centre + 2 + i);
}

}  // namespace engine
