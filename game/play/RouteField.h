#pragma once
/// How far the gate is from any point of a level, along the free space: a grid over the
/// level with the terrain (and a little clearance) blocked and the fall zones cut out,
/// measured outward from the gate. The solver scores its runs by it, `--stats` reports the
/// route's length from the ball's start. It knows nothing of jumps: a route may climb a wall
/// no ball can, so it is a guide, not a verdict.
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/level/LevelLoader.h"

namespace game {

class RouteField {
 public:
  struct Options {
    float cell = 0.25f;       ///< grid spacing, world units
    float clearance = 0.25f;  ///< free space kept from the terrain, world units
    float margin = 4.0f;      ///< grid beyond the map's sides and bottom, world units
    float headroom = 8.0f;    ///< grid above the map's top, world units
    std::string gateClass = "Gate";
    std::string ballClass = "Ball";
  };
  static constexpr float kNoRoute = std::numeric_limits<float>::infinity();

  /// Builds the field of a checked level (`plan.ok()`); `options` names its terrain and fall
  /// zone classes. Not ok (with `error()`) without a gate.
  static RouteField Build(const engine::LevelPlan& plan, const engine::LevelOptions& options);
  static RouteField Build(const engine::LevelPlan& plan, const engine::LevelOptions& options,
                          const Options& o);

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }
  /// Route distance from the point to the gate, world units; `kNoRoute` inside a fall zone,
  /// deep in the terrain or where nothing leads.
  float Distance(engine::Vec2 p) const;
  /// True inside a fall zone (an `OutOfBounds` box).
  bool InFallZone(engine::Vec2 p) const;
  /// True in the terrain or its clearance.
  bool Solid(engine::Vec2 p) const;
  /// True below the grid (further down than anything in the level).
  bool Below(engine::Vec2 p) const { return p.y < m_y0; }
  /// The route's length from the ball's start to the gate (`kNoRoute` when cut off).
  float RouteLength() const { return Distance(m_start); }
  engine::Vec2 gate() const { return m_gate; }
  engine::Vec2 start() const { return m_start; }

 private:
  enum Cell : unsigned char { kFree = 0, kSolid = 1, kFall = 2 };
  int Index(engine::Vec2 p) const;
  float CellDistance(int ix, int iy) const;

  std::string m_error;
  float m_cell = 0.25f;
  float m_x0 = 0, m_y0 = 0;  // world position of cell (0, 0)'s lower-left corner
  int m_w = 0, m_h = 0;
  std::vector<unsigned char> m_cells;
  std::vector<float> m_dist;
  std::vector<engine::Rect> m_fall;
  engine::Vec2 m_gate{}, m_start{};
};

}  // namespace game
