/*
 * Turns a level plan into plain shapes in world units and answers point questions about them.
 * `LevelGeometry::Of` places each ground outline through `WorldOutline` and keeps the fall zones
 * as rectangles; `InTerrain` and `GroundBelow` then walk the stored outlines edge by edge. Nothing
 * is sorted or indexed, so a query can cost time in proportion to the number of terrain points.
 */
#include "game/play/LevelGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

engine::Vec2 WorldPoint(const engine::LevelPlan::Entry& e, engine::Vec2 local) {
  const float r = e.place.angle * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {e.place.position.x + c * local.x - s * local.y, e.place.position.y + s * local.x + c * local.y};
}

std::vector<engine::Vec2> WorldOutline(const engine::LevelPlan::Entry& e) {
  std::vector<engine::Vec2> out;
  out.reserve(e.place.points.size());
  for (engine::Vec2 p : e.place.points) out.push_back(WorldPoint(e, p));
  return out;
}

// Flips `inside` at each edge that a ray going right from `p` crosses. An edge counts only when
// its ends lie on different sides of p.y, so level edges drop out and the division cannot meet
// zero. An empty outline gives false: `j` wraps round, but the loop does not run.
bool InsideOutline(const std::vector<engine::Vec2>& v, engine::Vec2 p) {
  bool inside = false;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside;
}

const engine::LevelPlan::Entry* FindEntry(const engine::LevelPlan& plan, std::string_view cls) {
  for (const auto& e : plan.entries)
    if (e.cls == cls) return &e;
  return nullptr;
}

LevelGeometry LevelGeometry::Of(const engine::LevelPlan& plan, const engine::LevelOptions& options) {
  LevelGeometry g;
  g.bounds = plan.frame.Bounds();
  for (const auto& e : plan.entries) {
    const engine::Rect& b = e.worldBounds;
    const float x0 = std::min(g.bounds.x, b.x), y0 = std::min(g.bounds.y, b.y);
    const float x1 = std::max(g.bounds.x + g.bounds.w, b.x + b.w);
    const float y1 = std::max(g.bounds.y + g.bounds.h, b.y + b.h);
    g.bounds = {x0, y0, x1 - x0, y1 - y0};
    if (e.cls == options.groundClass && e.place.points.size() >= 2) {
      LevelOutline o;
      o.id = e.id;
      o.points = WorldOutline(e);
      const engine::TiledObject* t = plan.map.FindObject(e.id);
      o.loop = t == nullptr || t->shape != engine::TiledShape::Polyline;
      g.terrain.push_back(std::move(o));
    } else if (e.cls == options.outOfBoundsClass) {
      g.fallZones.push_back(b);
    }
  }
  return g;
}

bool LevelGeometry::InTerrain(engine::Vec2 p) const {
  for (const LevelOutline& o : terrain)
    if (o.loop && InsideOutline(o.points, p)) return true;
  return false;
}

bool LevelGeometry::GroundBelow(float x, float below, float& groundY) const {
  bool found = false;
  for (const LevelOutline& o : terrain) {
    const std::size_t n = o.points.size();
    // An open line has one edge fewer than points; `Of` keeps only outlines of two points or more,
    // so `n - 1` stays valid.
    const std::size_t edges = o.loop ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i) {
      const engine::Vec2 a = o.points[i], b = o.points[(i + 1) % n];
      if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
      // The edge's height at x: from (0, 0) to (4, 2), x = 1 gives 0.5. Vertical edges were
      // skipped above, since they would divide by zero here.
      const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      if (y > below + 1e-4f) continue;
      if (!found || y > groundY) groundY = y;
      found = true;
    }
  }
  return found;
}

}  // namespace game
