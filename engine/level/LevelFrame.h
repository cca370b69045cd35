#pragma once
/// From Tiled's pixels (y down, origin at the map's top-left, rotation clockwise) to world
/// units (y up, rotation counter-clockwise):
///   world.x = origin.x + px / 64,  world.y = origin.y - py / 64,  angle = -rotation.
/// `worldOrigin` (a map property) picks `origin`: "BottomLeft" (default: the map's
/// bottom-left corner at the world origin), "Center" (the map's centre there: boss arenas,
/// whose coordinates are absolute) or "TopLeft".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/level/TiledMap.h"

namespace engine {

/// Tiled pixels per world unit; a map's tiles must be this size.
constexpr double kLevelPixelsPerUnit = 64.0;

/// Where an object goes in the world.
struct LevelPlacement {
  Vec2 position;    ///< world units: a rectangle's or ellipse's centre, a point, a polygon's origin
  float angle = 0;  ///< degrees, counter-clockwise
  Vec2 size;        ///< rectangles and ellipses, world units
  /// Polygon or polyline points in the object's local space (world units, y up), polygons
  /// counter-clockwise.
  std::vector<Vec2> points;
};

class LevelFrame {
 public:
  LevelFrame() = default;
  /// `worldOrigin` as above; false (frame unchanged) for an unknown name.
  bool Set(double mapPixelWidth, double mapPixelHeight, std::string_view worldOrigin);

  /// A map pixel as a world point.
  Vec2 ToWorld(double px, double py) const;
  /// The placement of an object: position, angle, size and local points.
  LevelPlacement Place(const TiledObject& object) const;
  /// The map's whole area in the world (x, y = left, bottom).
  Rect Bounds() const;

 private:
  double m_originX = 0, m_originY = 0;  // world position of the map's pixel (0, 0)
  double m_width = 0, m_height = 0;     // pixels
};

/// Signed area of an outline (positive: counter-clockwise with y up).
float SignedArea(const std::vector<Vec2>& points);

}  // namespace engine
