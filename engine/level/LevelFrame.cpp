/*
 * Converts Tiled pixel positions to world units and places map objects with them. Set fixes where
 * pixel (0, 0) lies in the world and how large the map is; the conversions rest on that, so it has
 * to be called first.
 */
#include "engine/level/LevelFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

bool LevelFrame::Set(double w, double h, std::string_view origin) {
  double ox = 0, oy = 0;
  if (origin.empty() || origin == "BottomLeft") {
    // A map 640 pixels high gets its top edge at y = 10, which puts its bottom edge at y = 0.
    oy = h / kLevelPixelsPerUnit;
  } else if (origin == "Center") {
    ox = -0.5 * w / kLevelPixelsPerUnit;
    oy = 0.5 * h / kLevelPixelsPerUnit;
  } else if (origin != "TopLeft") {
    return false;
  }
  m_originX = ox;
  m_originY = oy;
  m_width = w;
  m_height = h;
  return true;
}

Vec2 LevelFrame::ToWorld(double px, double py) const {
  return {static_cast<float>(m_originX + px / kLevelPixelsPerUnit),
          static_cast<float>(m_originY - py / kLevelPixelsPerUnit)};
}

Rect LevelFrame::Bounds() const {
  const Vec2 bl = ToWorld(0, m_height);
  return {bl.x, bl.y, static_cast<float>(m_width / kLevelPixelsPerUnit),
          static_cast<float>(m_height / kLevelPixelsPerUnit)};
}

LevelPlacement LevelFrame::Place(const TiledObject& o) const {
  LevelPlacement p;
  const double rad = o.rotation * std::numbers::pi / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  // Negating a zero rotation would give -0.0, so zero is handled apart.
  p.angle = o.rotation == 0 ? 0.0f : static_cast<float>(-o.rotation);
  switch (o.shape) {
    case TiledShape::Rectangle:
    case TiledShape::Ellipse: {
      // The box turns about its top-left corner; its centre turns with it (y down here).
      const double hx = 0.5 * o.width, hy = 0.5 * o.height;
      // A box at (100, 100), 128 by 64 and turned by 90 degrees, has half sizes 64 and 32, so its
      // centre lands on pixel (100 - 32, 100 + 64) = (68, 164).
      p.position = ToWorld(o.x + c * hx - s * hy, o.y + s * hx + c * hy);
      p.size = {static_cast<float>(o.width / kLevelPixelsPerUnit),
                static_cast<float>(o.height / kLevelPixelsPerUnit)};
      break;
    }
    case TiledShape::Point:
      p.position = ToWorld(o.x, o.y);
      p.angle = 0;
      break;
    case TiledShape::Polygon:
    case TiledShape::Polyline:
      p.position = ToWorld(o.x, o.y);
      // Points stay relative to the object and unrotated; `angle` carries the turn.
      p.points.reserve(o.points.size());
      for (const auto& [x, y] : o.points)
        p.points.push_back(
            {static_cast<float>(x / kLevelPixelsPerUnit), static_cast<float>(-y / kLevelPixelsPerUnit)});
      // Flipping y turns Tiled's clockwise outlines counter-clockwise and back: fix it.
      if (o.shape == TiledShape::Polygon && SignedArea(p.points) < 0)
        std::reverse(p.points.begin(), p.points.end());
      break;
  }
  return p;
}

float SignedArea(const std::vector<Vec2>& pts) {
  double a = 0;
  // Shoelace sum in doubles; the modulo joins the last point to the first. The unit square (0,0),
  // (1,0), (1,1), (0,1) sums to 2 and gives 1, and an empty list gives 0.
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(0.5 * a);
}

}  // namespace engine
