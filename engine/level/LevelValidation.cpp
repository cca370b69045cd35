#include "engine/level/LevelValidation.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

constexpr float kBelowTolerance = 1e-3f;  // world units

void MapError(LevelPlan& plan, std::string property, std::string message) {
  plan.errors.push_back({plan.map.file, 0, "", std::move(property), std::move(message)});
}

void CheckRequired(LevelPlan& plan, const LevelOptions& options) {
  for (const std::string& cls : options.requiredClasses) {
    const bool found = std::any_of(plan.map.objects.begin(), plan.map.objects.end(),
                                   [&](const TiledObject& o) { return o.cls == cls; });
    if (!found) MapError(plan, "", "the level has no " + cls + " (every level needs one)");
  }
}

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
    anyZone = true;
    if (e.worldBounds.y + e.worldBounds.h <= bottom + kBelowTolerance)
      spans.emplace_back(e.worldBounds.x, e.worldBounds.x + e.worldBounds.w);
  }
  if (!anyZone) {
    MapError(plan, "", "the level has no " + options.outOfBoundsClass + " zone below it");
    return;
  }
  if (!any) return;
  std::sort(spans.begin(), spans.end());
  float covered = x0;
  for (const auto& [a, b] : spans) {
    if (a > covered + kBelowTolerance) break;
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

void CheckLevelTileSize(LevelPlan& plan) {
  const TiledMap& map = plan.map;
  if (map.tileWidth != static_cast<int>(kLevelPixelsPerUnit) ||
      map.tileHeight != static_cast<int>(kLevelPixelsPerUnit))
    MapError(plan, "tilewidth",
             "tiles must be 64 x 64 pixels (one world unit), not " + std::to_string(map.tileWidth) + " x " +
                 std::to_string(map.tileHeight));
}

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

void CheckLevelContents(LevelPlan& plan, const LevelOptions& options) {
  CheckRequired(plan, options);
  CheckCompanions(plan, options);
  if (options.requireOutOfBounds) CheckOutOfBounds(plan, options);
}

}  // namespace engine
