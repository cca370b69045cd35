#pragma once
/// A map object's shape in the world: its bounds, and the "Type.field" overrides that give
/// the shape to its template's components (colliders, renderers; docs/LEVELS.md has the
/// table). Terrain (`LevelOptions::groundClass`) must be a valid polygon or polyline.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/level/LevelFrame.h"
#include "engine/level/TiledMap.h"

namespace engine {

/// The world box of the object's shape (a point: an empty box at it).
Rect LevelWorldBounds(const TiledObject& o, const LevelPlacement& place);

/// Adds the shape overrides of `o` for the components `outline` has to `out`. False, with
/// the offending key ("polygon", "class") and `why`, when the shape cannot be used.
bool LevelShapeOverrides(const TiledObject& o, const LevelPlacement& place, const TemplateOutline& outline,
                         const std::string& groundClass, nlohmann::json& out, std::string& key,
                         std::string& why);

}  // namespace engine
