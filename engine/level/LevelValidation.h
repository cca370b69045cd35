#pragma once
/// Checks of a level as a whole (docs/LEVELS.md, "Checks and errors"): tiles of one world
/// unit, the classes the game requires, a fall zone under the whole level. Each adds its
/// errors to the plan, naming the map file.

#include "engine/level/LevelLoader.h"

namespace engine {

/// Tiles must be 64 x 64 pixels (one world unit).
void CheckLevelTileSize(LevelPlan& plan);

/// After every object is planned: `options.requiredClasses` are present and, when
/// `options.requireOutOfBounds`, `OutOfBounds` boxes lie below the whole terrain's width.
void CheckLevelContents(LevelPlan& plan, const LevelOptions& options);

}  // namespace engine
