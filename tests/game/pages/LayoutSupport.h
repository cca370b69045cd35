#pragma once
// Boxes of laid-out widgets in canvas units, and the screen shapes every page is checked at:
// phones in landscape from 4:3 to 21:9 with and without cut-outs, and the windows a desktop
// player may drag into any shape (portrait, nearly square, wider than 21:9), which the game
// letterboxes or pillarboxes to the nearer landscape limit.
#include <algorithm>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace layouttest {

struct Box {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
};

inline Box CanvasBox(const engine::RectTransform& rt) {
  engine::Vec2 c[4];
  rt.GetCanvasCorners(c);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

inline bool Overlap(const Box& a, const Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

inline bool Inside(const Box& b, const Box& area, float tol = 0.5f) {
  return b.x0 >= area.x0 - tol && b.y0 >= area.y0 - tol && b.x1 <= area.x1 + tol && b.y1 <= area.y1 + tol;
}

inline std::string Describe(const Box& b) {
  return "[" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " .. " + std::to_string(b.x1) + "," +
         std::to_string(b.y1) + "]";
}

/// A screen: its size in pixels and the platform's safe area (pixels, y down; empty: all).
struct Screen {
  int w, h;
  engine::Rect safe;
  const char* what;
  std::string Name() const { return std::to_string(w) + "x" + std::to_string(h) + " " + what; }
};

inline const Screen kScreens[] = {
    {1024, 768, {}, "4:3"},
    {1280, 720, {}, "16:9"},
    {1560, 720, {66, 0, 1560 - 66 - 40, 720 - 24}, "19.5:9 with a notch and a home bar"},
    {1680, 720, {}, "21:9"},
    {1680, 720, {80, 0, 1680 - 160, 720}, "21:9 with cut-outs on both sides"},
    {400, 700, {}, "a portrait window"},
    {700, 720, {}, "a nearly square window"},
    {1280, 360, {}, "a window wider than 21:9"},
};

/// The safe part of the canvas's area, canvas units.
inline Box SafeBox(const engine::Canvas& canvas, const Screen& s) {
  const engine::Rect a = canvas.area();
  engine::Rect px =
      s.safe.w > 0 ? s.safe : engine::Rect{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
  const float x0 = std::max(px.x, a.x), y0 = std::max(px.y, a.y);
  const float x1 = std::min(px.x + px.w, a.x + a.w), y1 = std::min(px.y + px.h, a.y + a.h);
  const engine::Vec2 lo = canvas.ScreenToCanvas({x0, y1}), hi = canvas.ScreenToCanvas({x1, y0});
  return {lo.x, lo.y, hi.x, hi.y};
}

}  // namespace layouttest
