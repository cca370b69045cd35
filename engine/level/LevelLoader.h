#pragma once
/// Levels are Tiled maps whose objects name templates. Loading one:
///  1. read the map (TiledMap.h) and place it in the world (LevelFrame.h);
///  2. plan it: every object's class names a template, searched first as
///     `templates/<themeFolder>/<Class>.json` then `templates/<Class>.json`, then in the
///     kind folders (`LevelOptions::classFolders`); its custom
///     properties become "Type.field" overrides of that template's components (object
///     references become references to other objects of the level); its shape fills the
///     shape fields of the template's components; everything is checked here, so errors
///     name the file, the object's id and name and the property;
///  3. instantiate the plan as one template document: the root template (`Map`) with the
///     map properties as overrides and every object as a child, so references resolve and
///     every `Awake` sees a complete level. A level with errors makes nothing.
/// The jobs have a file each: LevelTemplates.h, LevelShapes.h, LevelProperties.h (with
/// LevelValues.h), LevelValidation.h. docs/LEVELS.md has the rules for designers.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level/LevelError.h"
#include "engine/level/LevelFrame.h"
#include "engine/level/TiledMap.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

/// A component that may only come with another on a level object's template ("DropWooden"
/// needs "ListenToReLife"), and why, for the error.
struct LevelCompanionRule {
  std::string component;
  std::string needs;
  std::string why;  ///< "it falls for good and must be back when the ball revives"
};

struct LevelOptions {
  /// The root of every level: a template whose `rootComponent` takes the map properties.
  std::string rootTemplate = "templates/Map.json";
  /// Component type that bare map property names ("rightBoundary") are fields of.
  std::string rootComponent = "Map";
  /// Folder of the object templates, data-relative.
  std::string templateFolder = "templates";
  /// Subfolders of `templateFolder` that also hold classes, searched in order after the
  /// theme's folder and `templateFolder` itself: templates kept by kind (with "enemies",
  /// class `Walker` may be templates/enemies/Walker.json).
  std::vector<std::string> classFolders;
  /// Folders of the levels folder that hold test levels rather than a theme (the game's
  /// "sandbox"): the catalogue plans and checks their maps like any other, but they need
  /// no index and the index rules (no gaps, no repeats) do not apply to them.
  std::vector<std::string> unindexedFolders;
  /// Components that need a companion on the same template root; an object whose template
  /// breaks a rule is an error (the level is refused).
  std::vector<LevelCompanionRule> companions;
  /// Polygons and polylines of this class are terrain (a chain collider and a drawn fill).
  std::string groundClass = "Ground";
  /// Boxes of this class catch a falling ball; one must lie under the whole level.
  std::string outOfBoundsClass = "OutOfBounds";
  bool requireOutOfBounds = true;
  /// Classes every level must hold at least once (the game asks for "Ball" and "Gate").
  std::vector<std::string> requiredClasses;
  /// A solid wall the loader stands along the map's left edge, so nothing rolls out of the
  /// level that way: an instance of this template (its root must have a `BoxCollider2D`),
  /// `kLevelWallThickness` units wide with its inner face on the map's left edge, reaching
  /// `kLevelWallReach` units below and above the map. Empty: no wall.
  std::string leftWallTemplate;
};

/// Width of the left wall, world units.
constexpr float kLevelWallThickness = 1.0f;
/// How far the left wall reaches past the map's bottom and top, world units.
constexpr float kLevelWallReach = 20.0f;
/// Name of the left wall's object, a child of the level's root before the map's objects.
constexpr const char* kLevelWallName = "Left wall";

/// A checked level, ready to instantiate.
struct LevelPlan {
  struct Entry {
    int id = 0;
    std::string name;  ///< the object's name (its class when the name is empty)
    std::string cls;
    std::string templatePath;             ///< data-relative
    std::vector<std::string> components;  ///< component types on the template's root
    LevelPlacement place;
    Rect worldBounds;  ///< of the object's shape (a point: empty box at it)
  };
  TiledMap map;
  LevelFrame frame;
  std::string themeFolder;  ///< the folder under levels/ ("grassfield")
  std::string theme;        ///< `theme` map property, "" when absent
  int levelMap = -1;        ///< `levelMap` map property, else the file's number, else -1
  std::vector<Entry> entries;
  nlohmann::json document;  ///< the template document instantiated
  std::vector<LevelError> errors;
  bool ok() const { return errors.empty(); }
};

struct LevelLoadResult {
  GameObject* root = nullptr;
  /// Tiled object id to the object made for it.
  std::map<int, GameObject*> objects;
  std::vector<LevelError> errors;
  bool ok() const { return errors.empty() && root != nullptr; }
  std::string ErrorText() const { return LevelErrorText(errors); }
  /// The first object made for a Tiled object of class `cls`, or null.
  GameObject* FindByClass(std::string_view cls) const;
};

/// Reads and checks `data/<path>` for `engine` without making anything: its component types
/// (`engine.types()`) are the ones checked; the templates read are cached in it.
LevelPlan PlanLevel(Engine& engine, std::string_view path, const LevelOptions& options = {});
/// The same for map JSON already in memory; `path` names it and anchors relative paths.
LevelPlan PlanLevelText(Engine& engine, std::string_view text, std::string_view path,
                        const LevelOptions& options = {});
/// Makes the planned level in `engine` under `parent` (null: a root of the active scene).
/// A plan with errors is refused with them.
LevelLoadResult InstantiateLevel(Engine& engine, const LevelPlan& plan, Transform* parent = nullptr);
/// `PlanLevel` then `InstantiateLevel`. Errors are also written to the log.
LevelLoadResult LoadLevel(Engine& engine, std::string_view path, const LevelOptions& options = {},
                          Transform* parent = nullptr);

/// Forgets the object templates `engine` read for planning (after data on disk changed).
void ClearLevelCache(Engine& engine);

}  // namespace engine
