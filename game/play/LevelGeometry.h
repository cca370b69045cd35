#pragma once
/// The shapes of a planned level in world units, for the tools that reason about a level
/// without building it (the route field, the playability checks, the level report).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/level/LevelLoader.h"

namespace game {

struct LevelOutline {
  int id = 0;                        ///< Tiled object id
  std::vector<engine::Vec2> points;  ///< world units
  bool loop = true;                  ///< polygon (true) or polyline
};

struct LevelGeometry {
  std::vector<LevelOutline> terrain;  ///< every object of the terrain class
  std::vector<engine::Rect> fallZones;
  engine::Rect bounds;  ///< the map's area and every object's shape

  /// Reads the terrain and fall zones of a checked plan.
  static LevelGeometry Of(const engine::LevelPlan& plan, const engine::LevelOptions& options);
  /// True when `p` lies inside a terrain polygon.
  bool InTerrain(engine::Vec2 p) const;
  /// The highest terrain surface at x that lies at or below `below` (the ground a ball
  /// dropped from there would land on); false when there is none.
  bool GroundBelow(float x, float below, float& groundY) const;
};

/// World position of an object's placement point (its centre for boxes).
engine::Vec2 WorldPoint(const engine::LevelPlan::Entry& e, engine::Vec2 local);
/// The world points of an entry's outline (empty for points, boxes and ellipses).
std::vector<engine::Vec2> WorldOutline(const engine::LevelPlan::Entry& e);
/// True when `p` is inside the closed outline (crossing rule).
bool InsideOutline(const std::vector<engine::Vec2>& outline, engine::Vec2 p);
/// The first entry of class `cls`, or null.
const engine::LevelPlan::Entry* FindEntry(const engine::LevelPlan& plan, std::string_view cls);

}  // namespace game
