/*
 * Checks a level plan against limits on size, placement and content. The whole-level checks append
 * to plan.errors, while CheckLevelPlacement judges one object and hands back a key and a reason,
 * leaving the record to its caller. CheckLevelContents reads the world boxes and component lists
 * in plan.entries, so the entries have to be filled in before it runs.
 */
#include "engine/level/LevelValidation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/WorldLimits.h"

namespace engine {

namespace {

constexpr float kBelowTolerance = 1e-3f;  // world units
constexpr double kMaxRotation = 360.0;    // degrees either way

// Gives six significant digits without trailing zeros: 64.0 prints as 64, 1234567 as 1.23457e+06.
std::string Num(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// NaN and infinity fail every comparison, so `!(|v| <= limit)` catches them too.
bool Within(float v, float limit) { return std::fabs(v) <= limit; }

// An error about the map as a whole carries id 0 and an empty object name.
void MapError(LevelPlan& plan, std::string property, std::string message) {
  plan.errors.push_back({plan.map.file, 0, "", std::move(property), std::move(message)});
}

// Looks at the map's objects rather than plan.entries, so an object that got no entry still counts
// as present.
void CheckRequired(LevelPlan& plan, const LevelOptions& options) {
  for (const std::string& cls : options.requiredClasses) {
    const bool found = std::any_of(plan.map.objects.begin(), plan.map.objects.end(),
                                   [&](const TiledObject& o) { return o.cls == cls; });
    if (!found) MapError(plan, "", "the level has no " + cls + " (every level needs one)");
  }
}

// Requires zones that together span the level's width below its lowest point, sweeping them from
// left to right up to the first gap. Ground from x = 0 to 100 with zones 0 to 40 and 50 to 100
// leaves covered at 40, and the message names 40 to 100, not just the gap.
void CheckOutOfBounds(LevelPlan& plan, const LevelOptions& options) {
  // Everything the ball can stand on: terrain, else every other object.
  float x0 = 1e30f, x1 = -1e30f, bottom = 1e30f;
  bool any = false;
  const bool hasGround = std::any_of(plan.entries.begin(), plan.entries.end(),
                                     [&](const LevelPlan::Entry& e) { return e.cls == options.groundClass; });
  for (const LevelPlan::Entry& e : plan.entries) {
    if (e.cls == options.outOfBoundsClass || (hasGround && e.cls != options.groundClass)) continue;
    x0 = std::min(x0, e.worldBounds.x);
    x1 = std::max(x1, e.worldBounds.x + e.worldBounds.w);
    bottom = std::min(bottom, e.worldBounds.y);
    any = true;
  }
  std::vector<std::pair<float, float>> spans;
  bool anyZone = false;
  for (const LevelPlan::Entry& e : plan.entries) {
    if (e.cls != options.outOfBoundsClass) continue;
    // Set before the height test, so a zone placed too high leads to the coverage message, not to
    // the one about a missing zone.
    anyZone = true;
    if (e.worldBounds.y + e.worldBounds.h <= bottom + kBelowTolerance)
      spans.emplace_back(e.worldBounds.x, e.worldBounds.x + e.worldBounds.w);
  }
  if (!anyZone) {
    MapError(plan, "", "the level has no " + options.outOfBoundsClass + " zone below it");
    return;
  }
  // With nothing to stand on, x0 and x1 still hold their start values and there is no width to
  // cover.
  if (!any) return;
  std::sort(spans.begin(), spans.end());
  float covered = x0;
  for (const auto& [a, b] : spans) {
    if (a > covered + kBelowTolerance) break;
    // The maximum keeps a short zone inside a longer one from moving the edge back.
    covered = std::max(covered, b);
  }
  if (covered + kBelowTolerance < x1) {
    char buf[160];
    std::snprintf(
        buf, sizeof buf,
        "no %s zone lies below the level from x = %.2f to %.2f (its top must be at or below y = %.2f)",
        options.outOfBoundsClass.c_str(), static_cast<double>(covered), static_cast<double>(x1),
        static_cast<double>(bottom));
    MapError(plan, "", buf);
  }
}

}  // namespace

// The 64 in the message is fixed text, so a change of kLevelPixelsPerUnit has to change it too.
void CheckLevelTileSize(LevelPlan& plan) {
  const TiledMap& map = plan.map;
  if (map.tileWidth != static_cast<int>(kLevelPixelsPerUnit) ||
      map.tileHeight != static_cast<int>(kLevelPixelsPerUnit))
    MapError(plan, "tilewidth",
             "tiles must be 64 x 64 pixels (one world unit), not " + std::to_string(map.tileWidth) + " x " +
                 std::to_string(map.tileHeight));
}

// A rule is broken when an entry has the component but lacks the one it needs. One entry can break
// several rules and gets an error for each.
void CheckCompanions(LevelPlan& plan, const LevelOptions& options) {
  for (const LevelPlan::Entry& e : plan.entries)
    for (const LevelCompanionRule& rule : options.companions) {
      auto has = [&](const std::string& type) {
        return std::find(e.components.begin(), e.components.end(), type) != e.components.end();
      };
      if (!has(rule.component) || has(rule.needs)) continue;
      plan.errors.push_back({plan.map.file, e.id, e.name, "class",
                             "the template \"" + e.templatePath + "\" has a " + rule.component + " but no " +
                                 rule.needs + ": " + rule.why});
    }
}

// Measures in world units, not tiles, and names the width when both sides are too large.
bool CheckLevelSize(LevelPlan& plan) {
  const TiledMap& map = plan.map;
  const double w = map.PixelWidth() / kLevelPixelsPerUnit, h = map.PixelHeight() / kLevelPixelsPerUnit;
  if (w <= kMaxWorldSize && h <= kMaxWorldSize) return true;
  MapError(plan, w > kMaxWorldSize ? "width" : "height",
           "the map is " + Num(w) + " x " + Num(h) + " world units; at most " + Num(kMaxWorldSize) +
               " either way (far from the origin a float cannot tell the points of a shape apart)");
  return false;
}

// Tests rotation, size, position, point count and then the world box, and returns at the first
// failure, so key and why describe one problem. On success they are left untouched.
bool CheckLevelPlacement(const TiledObject& o, const LevelPlacement& p, const Rect& bounds, std::string& key,
                         std::string& why) {
  const std::string limit = Num(kMaxWorldCoordinate);
  if (!(std::fabs(o.rotation) <= kMaxRotation) || !Within(p.angle, static_cast<float>(kMaxRotation))) {
    key = "rotation";
    why = "rotation " + Num(o.rotation) + " must be from -360 to 360 degrees";
    return false;
  }
  if (o.shape == TiledShape::Rectangle || o.shape == TiledShape::Ellipse) {
    // Zero passes as the template's own size. NaN differs from 0 and fails the range test, so it
    // is refused.
    for (const auto& [name, v] : {std::pair{"width", p.size.x}, std::pair{"height", p.size.y}})
      if (v != 0.0f && !(v >= kMinWorldSize && v <= kMaxWorldSize)) {
        key = name;
        why = std::string(name) + " " + Num(v) + " world units must be 0 (the template's own size) or from " +
              Num(kMinWorldSize) + " to " + Num(kMaxWorldSize);
        return false;
      }
  }
  for (const auto& [name, v] : {std::pair{"x", p.position.x}, std::pair{"y", p.position.y}})
    if (!Within(v, kMaxWorldCoordinate)) {
      key = name;
      why = "the object lies at " + std::string(name) + " = " + Num(v) +
            " world units; positions must stay within " + limit + " of the origin";
      return false;
    }
  const bool outline = o.shape == TiledShape::Polygon || o.shape == TiledShape::Polyline;
  if (outline && p.points.size() > kMaxLevelOutlinePoints) {
    key = o.shape == TiledShape::Polygon ? "polygon" : "polyline";
    why = std::to_string(p.points.size()) + " points; an outline has at most " +
          std::to_string(kMaxLevelOutlinePoints) + " (split the terrain into pieces)";
    return false;
  }
  // The shape's whole box: the corners of a turned box, every point of an outline.
  if (!Within(bounds.x, kMaxWorldCoordinate) || !Within(bounds.y, kMaxWorldCoordinate) ||
      !Within(bounds.x + bounds.w, kMaxWorldCoordinate) ||
      !Within(bounds.y + bounds.h, kMaxWorldCoordinate)) {
    // Shapes without an outline have no key of their own for this, so the error is filed under
    // width.
    key = outline ? (o.shape == TiledShape::Polygon ? "polygon" : "polyline") : "width";
    why = "the shape reaches from (" + Num(bounds.x) + ", " + Num(bounds.y) + ") to (" +
          Num(bounds.x + bounds.w) + ", " + Num(bounds.y + bounds.h) + "); it must stay within " + limit +
          " world units of the origin";
    return false;
  }
  return true;
}

void CheckLevelContents(LevelPlan& plan, const LevelOptions& options) {
  CheckRequired(plan, options);
  CheckCompanions(plan, options);
  if (options.requireOutOfBounds) CheckOutOfBounds(plan, options);
}

}  // namespace engine
