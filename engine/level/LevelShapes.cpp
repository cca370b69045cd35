/*
 * Turns the shape of a Tiled object, already placed in the world, into an axis-aligned world box
 * and into JSON overrides that fit its template's components to it. Both read the same
 * LevelPlacement, whose size and points are relative to the object's position. LevelShapeOverrides
 * asks the outline which components exist and writes overrides for those alone; a ground object
 * without an edge collider to carry its outline is refused.
 */
#include "engine/level/LevelShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/EdgeCollider2D.h"

namespace engine {

using nlohmann::json;

namespace {

// Turns counter-clockwise for positive degrees where y points up: (1, 0) by 90 gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

json PointsJson(const std::vector<Vec2>& pts) {
  json a = json::array();
  for (Vec2 v : pts) a.push_back({v.x, v.y});
  return a;
}

}  // namespace

Rect LevelWorldBounds(const TiledObject& o, const LevelPlacement& p) {
  std::vector<Vec2> local = p.points;
  // Sized shapes are centred on the position. A turned ellipse is measured by the corners of its
  // box, so the result can be larger than the curve. A 4 x 2 rectangle turned by 90 degrees gives
  // a box 2 wide and 4 high.
  if (o.shape == TiledShape::Rectangle || o.shape == TiledShape::Ellipse) {
    const Vec2 h = p.size * 0.5f;
    local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  }
  // Without points the loop would leave the 1e30 start values in place and yield a negative size.
  if (local.empty()) return {p.position.x, p.position.y, 0, 0};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 v : local) {
    const Vec2 w = p.position + Rotate(v, p.angle);
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool LevelShapeOverrides(const TiledObject& o, const LevelPlacement& place, const TemplateOutline& info,
                         const std::string& groundClass, json& out, std::string& key, std::string& why) {
  const bool ground = o.cls == groundClass;
  switch (o.shape) {
    case TiledShape::Rectangle:
    case TiledShape::Ellipse:
      if (ground) break;
      if (place.size.x <= 0 || place.size.y <= 0) return true;  // a template's own size
      if (o.shape == TiledShape::Rectangle) {
        if (info.Has("BoxCollider2D")) out["BoxCollider2D.size"] = {place.size.x, place.size.y};
        if (info.Has("ShapeRenderer")) out["ShapeRenderer.size"] = {place.size.x, place.size.y};
        if (info.Has("SpriteRenderer") && info.Has("BoxCollider2D"))
          out["SpriteRenderer.size"] = {place.size.x, place.size.y};
      } else {
        // The circle fits inside the ellipse's box: a 4 x 2 ellipse gives radius 1.
        const float r = 0.5f * std::min(place.size.x, place.size.y);
        if (info.Has("CircleCollider2D")) out["CircleCollider2D.radius"] = r;
        if (info.Has("ShapeRenderer")) out["ShapeRenderer.radius"] = r;
      }
      return true;
    case TiledShape::Point:
      if (ground) break;
      return true;
    case TiledShape::Polygon:
    case TiledShape::Polyline: {
      const bool loop = o.shape == TiledShape::Polygon;
      if (!EdgeCollider2D::Validate(place.points, loop, why)) {
        key = loop ? "polygon" : "polyline";
        return false;
      }
      const json pts = PointsJson(place.points);
      if (info.Has("EdgeCollider2D")) {
        out["EdgeCollider2D.points"] = pts;
        out["EdgeCollider2D.loop"] = loop;
      }
      if (loop && info.Has("PolygonCollider2D")) out["PolygonCollider2D.points"] = pts;
      if (loop && info.Has("PolygonRenderer")) out["PolygonRenderer.points"] = pts;
      if (info.Has("LineRenderer")) {
        out["LineRenderer.positions"] = pts;
        // The points are relative to the object, so the renderer must apply the object's
        // transform.
        out["LineRenderer.useWorldSpace"] = false;
        out["LineRenderer.loop"] = loop;
      }
      if (ground && !info.Has("EdgeCollider2D")) {
        key = "class";
        why = "the " + groundClass + " template has no EdgeCollider2D for the terrain";
        return false;
      }
      return true;
    }
  }
  key = "class";
  why = groundClass + " must be a polygon or a polyline";
  return false;
}

}  // namespace engine
