#pragma once
/// Checks of a level as a whole (docs/LEVELS.md, "Checks and errors"): tiles of one world
/// unit, the classes the game requires, a fall zone under the whole level. Each adds its
/// errors to the plan, naming the map file.

#include "engine/level/LevelLoader.h"

namespace engine {

/// Tiles must be 64 x 64 pixels (one world unit).
void CheckLevelTileSize(LevelPlan& plan);

/// The map's width and height, in world units, must be at most `kMaxWorldSize`
/// (WorldLimits.h). False (with an error) when it is bigger: nothing of it is planned then.
bool CheckLevelSize(LevelPlan& plan);

/// The most points of one polygon or polyline (the fill's triangulation takes the cube of
/// it at worst); bigger terrain is split into pieces.
constexpr std::size_t kMaxLevelOutlinePoints = 256;

/// One object's place after the conversion to world units (floats): its position and
/// every point within `kMaxWorldCoordinate` of the origin, a rectangle's or ellipse's
/// width and height 0 (the template's own size) or from `kMinWorldSize` to `kMaxWorldSize`,
/// its rotation within one turn either way, at most `kMaxLevelOutlinePoints` points. False with the Tiled key
/// (`key`) and the reason (`why`) otherwise. Doubles that are finite but too big for a float fail here.
bool CheckLevelPlacement(const TiledObject& object, const LevelPlacement& place, const Rect& worldBounds,
                         std::string& key, std::string& why);

/// After every object is planned: `options.requiredClasses` are present and, when
/// `options.requireOutOfBounds`, `OutOfBounds` boxes lie below the whole terrain's width.
void CheckLevelContents(LevelPlan& plan, const LevelOptions& options);

}  // namespace engine
