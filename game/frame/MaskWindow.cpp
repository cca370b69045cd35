#include "game/frame/MaskWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MaskWindow::Fields(engine::FieldVisitor& f) {
  GraphicFields(f);
  f("rimWidth", rimWidth);
  f("rimColor", rimColor);
}

void MaskWindow::DrawUi(engine::UiDrawContext& ctx, const engine::Affine2& m) {
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  // A negative size (an overshooting tween) closes the window rather than inverting it.
  const engine::Rect r = rt->rect();
  const float w = std::max(0.0f, r.w), h = std::max(0.0f, r.h);
  const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  const engine::Vec2 a = m.Apply({cx - w * 0.5f, cy - h * 0.5f}), b = m.Apply({cx + w * 0.5f, cy + h * 0.5f});
  // Drawn in whole screen pixels, so the bands meet without hairline gaps.
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
  const float W = canvas ? static_cast<float>(canvas->screenWidth()) : kReach;
  const float H = canvas ? static_cast<float>(canvas->screenHeight()) : kReach;
  auto clampX = [&](float x) { return std::clamp(std::round(x), 0.0f, W); };
  auto clampY = [&](float y) { return std::clamp(std::round(y), 0.0f, H); };
  const float x0 = clampX(std::min(a.x, b.x)), x1 = clampX(std::max(a.x, b.x));
  const float y0 = clampY(std::min(a.y, b.y)), y1 = clampY(std::max(a.y, b.y));
  engine::NativeTexture* tex = nullptr;
  float u = 0, v = 0;
  if (ctx.sprites) {
    const engine::SpriteFrame& white = ctx.sprites->White();
    tex = white.texture;
    u = (white.u0 + white.u1) * 0.5f;
    v = (white.v0 + white.v1) * 0.5f;
  }
  const engine::Affine2 screen;  // identity: the quads below are in screen pixels
  auto quad = [&](float ax, float ay, float bx, float by, engine::Color c) {
    if (bx <= ax || by <= ay) return;
    engine::AddUiQuad(ctx, tex, screen, {ax, ay, bx - ax, by - ay}, u, v, u, v, c);
  };
  // Bands above and below span the screen; the sides fill between them.
  quad(0, 0, W, y0, color);
  quad(0, y1, W, H, color);
  quad(0, y0, x0, y1, color);
  quad(x1, y0, W, y1, color);
  if (rimWidth > 0.0f && x1 > x0 && y1 > y0) {
    engine::Color c = rimColor;
    c.a *= color.a;
    const float t = std::max(1.0f, std::round(rimWidth * ctx.scale));
    quad(x0 - t, y0 - t, x1 + t, y0, c);
    quad(x0 - t, y1, x1 + t, y1 + t, c);
    quad(x0 - t, y0, x0, y1, c);
    quad(x1, y0, x1 + t, y1, c);
  }
}

}  // namespace game
