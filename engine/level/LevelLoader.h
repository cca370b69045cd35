#pragma once
/// Levels are Tiled maps whose objects name templates. Loading one:
///  1. read the map (TiledMap.h) and place it in the world (LevelFrame.h);
///  2. plan it: every object's class names a template, searched first as
///     `templates/<themeFolder>/<Class>.json`, then `templates/<Class>.json`, then in the
///     family folders (`templates/mechanisms/<Class>.json`, ...); its custom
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

struct LevelOptions {
  /// The root of every level: a template whose `rootComponent` takes the map properties.
  std::string rootTemplate = "templates/Map.json";
  /// Component type that bare map property names ("rightBoundary") are fields of.
  std::string rootComponent = "Map";
  /// Folder of the object templates, data-relative.
  std::string templateFolder = "templates";
  /// Sub-folders of `templateFolder` searched in order for a class that neither the theme's
  /// folder nor `templateFolder` itself has (the game's families of level objects).
  std::vector<std::string> familyFolders;
  /// Folders under levels/ whose maps are checked like every level but belong to no theme:
  /// they need no index and `LevelCatalogue::Find` never offers them (the game's sandbox
  /// levels). Their templates come from the theme folder their `theme` property names
  /// (`GrassField` -> templates/grassfield/).
  std::vector<std::string> looseFolders;
  /// Polygons and polylines of this class are terrain (a chain collider and a drawn fill).
  std::string groundClass = "Ground";
  /// Boxes of this class catch a falling ball; one must lie under the whole level.
  std::string outOfBoundsClass = "OutOfBounds";
  bool requireOutOfBounds = true;
  /// Classes every level must hold at least once (the game asks for "Ball" and "Gate").
  std::vector<std::string> requiredClasses;
};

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
  /// The folder under templates/ searched first: `themeFolder`, or for a level of a loose
  /// folder the lower-cased `theme` property.
  std::string templateTheme;
  std::string theme;  ///< `theme` map property, "" when absent
  int levelMap = -1;  ///< `levelMap` map property, else the file's number, else -1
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
