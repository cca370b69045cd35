/*
 * Turns a level plan into a grid of free, solid and fall cells, then spreads outward from the gate
 * with Dijkstra's algorithm, so each free cell it reaches holds its route length. Build fills the
 * whole field once and the queries only read it. A build that fails leaves its error set, and
 * Distance then answers kNoRoute everywhere.
 */
#include "game/play/RouteField.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <queue>

#include "game/play/LevelGeometry.h"

namespace game {

namespace {

// Projects p onto the line through a and b and clamps the result to the segment. With a = (0, 0),
// b = (4, 0) and p = (6, 0), t is 1.5, clamped to 1, and the distance is 2. A segment of no length
// keeps t at 0, which measures to a.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const engine::Vec2 d = p - (a + ab * t);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

RouteField RouteField::Build(const engine::LevelPlan& plan, const engine::LevelOptions& options) {
  return Build(plan, options, Options{});
}

RouteField RouteField::Build(const engine::LevelPlan& plan, const engine::LevelOptions& options,
                             const Options& o) {
  RouteField f;
  const engine::LevelPlan::Entry* gate = FindEntry(plan, o.gateClass);
  if (gate == nullptr) {
    f.m_error = "the level has no " + o.gateClass;
    return f;
  }
  f.m_gate = gate->place.position;
  if (const engine::LevelPlan::Entry* ball = FindEntry(plan, o.ballClass)) f.m_start = ball->place.position;

  const LevelGeometry geo = LevelGeometry::Of(plan, options);
  f.m_fall = geo.fallZones;
  f.m_cell = o.cell;
  f.m_x0 = geo.bounds.x - o.margin;
  f.m_y0 = geo.bounds.y - o.margin;
  // Rounded up so a partial last cell still covers the edge: a level 20 wide with margin 4 and
  // cell 0.25 gives 28 / 0.25 = 112 columns.
  f.m_w = std::max(1, static_cast<int>(std::ceil((geo.bounds.w + 2 * o.margin) / o.cell)));
  f.m_h = std::max(1, static_cast<int>(std::ceil((geo.bounds.h + o.margin + o.headroom) / o.cell)));
  const int n = f.m_w * f.m_h;
  f.m_cells.assign(static_cast<std::size_t>(n), kFree);

  // Terrain plus clearance is solid: inside a polygon, or nearer an outline than the clearance.
  for (int iy = 0; iy < f.m_h; ++iy)
    for (int ix = 0; ix < f.m_w; ++ix) {
      const engine::Vec2 p{f.m_x0 + (static_cast<float>(ix) + 0.5f) * o.cell,
                           f.m_y0 + (static_cast<float>(iy) + 0.5f) * o.cell};
      // Cells are stored row by row from the bottom, and each is judged by its centre. Fall zones
      // are marked first and win over terrain that overlaps them.
      unsigned char& c = f.m_cells[static_cast<std::size_t>(iy * f.m_w + ix)];
      for (const engine::Rect& z : geo.fallZones)
        if (z.Contains(p)) c = kFall;
      if (c != kFree) continue;
      for (const LevelOutline& t : geo.terrain) {
        if (t.loop && InsideOutline(t.points, p)) {
          c = kSolid;
          break;
        }
        // A closed outline has an extra edge from its last point back to the first, which the
        // modulo below provides: four points make four edges closed, three open.
        const std::size_t m = t.points.size();
        const std::size_t edges = t.loop ? m : m - 1;
        for (std::size_t i = 0; i < edges && c == kFree; ++i)
          if (SegmentDistance(p, t.points[i], t.points[(i + 1) % m]) < o.clearance) c = kSolid;
        if (c != kFree) break;
      }
    }

  // Outward from the gate (the free cell nearest it), eight neighbours.
  f.m_dist.assign(static_cast<std::size_t>(n), kNoRoute);
  // The gate may stand within the terrain's clearance or off the grid, where no search could
  // start. The scan then picks the nearest free cell, comparing squared distances since only their
  // order matters.
  int start = f.Index(f.m_gate);
  if (start < 0 || f.m_cells[static_cast<std::size_t>(start)] != kFree) {
    int best = -1;
    float bestD = 1e30f;
    for (int i = 0; i < n; ++i) {
      if (f.m_cells[static_cast<std::size_t>(i)] != kFree) continue;
      const float dx = f.m_x0 + (static_cast<float>(i % f.m_w) + 0.5f) * o.cell - f.m_gate.x;
      const float dy = f.m_y0 + (static_cast<float>(i / f.m_w) + 0.5f) * o.cell - f.m_gate.y;
      if (dx * dx + dy * dy < bestD) bestD = dx * dx + dy * dy, best = i;
    }
    start = best;
  }
  if (start < 0) {
    f.m_error = "no free space around the gate";
    return f;
  }
  using Item = std::pair<float, int>;
  // std::greater puts the shortest distance on top; the default order would give the longest.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  f.m_dist[static_cast<std::size_t>(start)] = 0;
  open.push({0.0f, start});
  const float diag = o.cell * std::numbers::sqrt2_v<float>;
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    // A cell is pushed again whenever a shorter way to it is found, and the older entry stays
    // queued. Its distance is now larger than the stored one, so it is dropped here.
    if (d > f.m_dist[static_cast<std::size_t>(i)]) continue;
    const int ix = i % f.m_w, iy = i / f.m_w;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const int jx = ix + dx, jy = iy + dy;
        if (jx < 0 || jy < 0 || jx >= f.m_w || jy >= f.m_h) continue;
        const int j = jy * f.m_w + jx;
        if (f.m_cells[static_cast<std::size_t>(j)] != kFree) continue;
        // No corner cutting between two solid cells.
        if (dx != 0 && dy != 0 &&
            (f.m_cells[static_cast<std::size_t>(iy * f.m_w + jx)] != kFree ||
             f.m_cells[static_cast<std::size_t>(jy * f.m_w + ix)] != kFree))
          continue;
        // At cell size 0.25 a straight step costs 0.25 and a diagonal one about 0.354.
        const float nd = d + (dx != 0 && dy != 0 ? diag : o.cell);
        if (nd < f.m_dist[static_cast<std::size_t>(j)]) {
          f.m_dist[static_cast<std::size_t>(j)] = nd;
          open.push({nd, j});
        }
      }
  }
  return f;
}

int RouteField::Index(engine::Vec2 p) const {
  // Floor rather than a plain cast, which rounds toward zero: a point 0.4 cells left of the grid
  // would otherwise land in column 0 instead of being rejected.
  const int ix = static_cast<int>(std::floor((p.x - m_x0) / m_cell));
  const int iy = static_cast<int>(std::floor((p.y - m_y0) / m_cell));
  if (ix < 0 || iy < 0 || ix >= m_w || iy >= m_h) return -1;
  return iy * m_w + ix;
}

float RouteField::CellDistance(int ix, int iy) const {
  // Cells off the grid count as unreachable, so Distance can probe past the edges without
  // checking.
  if (ix < 0 || iy < 0 || ix >= m_w || iy >= m_h) return kNoRoute;
  return m_dist[static_cast<std::size_t>(iy * m_w + ix)];
}

bool RouteField::Solid(engine::Vec2 p) const {
  const int i = Index(p);
  return i >= 0 && m_cells[static_cast<std::size_t>(i)] == kSolid;
}

bool RouteField::InFallZone(engine::Vec2 p) const {
  return std::any_of(m_fall.begin(), m_fall.end(), [&](const engine::Rect& z) { return z.Contains(p); });
}

float RouteField::Distance(engine::Vec2 p) const {
  // Tests the exact rectangles, not the cells, so a point just inside a zone is refused even if
  // its cell's centre lies outside.
  if (!ok() || InFallZone(p)) return kNoRoute;
  // Bilinear between the four nearest cell centres where all are reachable; else the
  // nearest reachable cell around (a ball touching the terrain sits in its clearance).
  const float fx = (p.x - m_x0) / m_cell - 0.5f, fy = (p.y - m_y0) / m_cell - 0.5f;
  // The half cell taken off above makes whole numbers fall on cell centres. With m_x0 = 0, cell
  // 0.25 and p.x = 0.5, fx is 1.5: ix is 1 and tx 0.5, halfway between the centres at 0.375 and
  // 0.625.
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  const float d00 = CellDistance(ix, iy), d10 = CellDistance(ix + 1, iy);
  const float d01 = CellDistance(ix, iy + 1), d11 = CellDistance(ix + 1, iy + 1);
  // One infinite corner would spoil the blend, even at weight 0, where infinity times zero is NaN.
  if (std::isfinite(d00) && std::isfinite(d10) && std::isfinite(d01) && std::isfinite(d11))
    return (d00 * (1 - tx) + d10 * tx) * (1 - ty) + (d01 * (1 - tx) + d11 * tx) * ty;
  float best = kNoRoute;
  constexpr int kReach = 3;  // cells
  // The point lies between ix and ix + 1, so the extra cell on the high side keeps the 8 by 8
  // block even around it.
  for (int dy = -kReach; dy <= kReach + 1; ++dy)
    for (int dx = -kReach; dx <= kReach + 1; ++dx) {
      const float d = CellDistance(ix + dx, iy + dy);
      if (!std::isfinite(d)) continue;
      const float ex = (static_cast<float>(ix + dx) - fx) * m_cell,
                  ey = (static_cast<float>(iy + dy) - fy) * m_cell;
      // Adds the straight line to the cell's centre, whatever lies between. If no cell in the
      // block is reachable, best stays kNoRoute.
      best = std::min(best, d + std::sqrt(ex * ex + ey * ey));
    }
  return best;
}

}  // namespace game
