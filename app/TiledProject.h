#pragma once
/// The Tiled project of the game's levels, generated from the code: every class a level can
/// place (each object template under data/templates, themed ones too) with the fields of its
/// components as typed members with their defaults, the enums as drop-downs, and the map's
/// own properties. Two files next to the levels:
///  - `ballquest.tiled-project`: folders, and the custom types (Tiled 1.8: enums and
///    classes for property values; 1.9 and later: the object and map classes too, `useAs`);
///  - `ballquest.objecttypes.xml`: the same object classes as Tiled 1.8's object types (the
///    project names it), so 1.8 offers them in the object's Type box.
/// Members are named as the level loader reads them ("CoinCS.amount"; a map's own fields
/// bare). Left out: fields the object's shape fills (sizes, radii, points), references the
/// template sets itself (they point inside the template), lists other than of references
/// (those get four slots, `[0]`..`[3]`), and, for a class with themed templates, members
/// whose default differs between the themes.
#include <string>
#include <vector>

#include "engine/level/LevelLoader.h"

namespace app {

struct TiledProject {
  std::string project;               ///< ballquest.tiled-project (JSON)
  std::string objectTypes;           ///< ballquest.objecttypes.xml
  std::vector<std::string> classes;  ///< the placeable classes, sorted
  std::vector<std::string> errors;   ///< templates that could not be read
};

/// File names, in data/levels.
inline constexpr const char* kTiledProjectFile = "ballquest.tiled-project";
inline constexpr const char* kTiledObjectTypesFile = "ballquest.objecttypes.xml";

/// Builds both files from the templates under the data folder and the component types of
/// `options.registry` (null: the global one).
TiledProject BuildTiledProject(const engine::LevelOptions& options);
/// `--export-tiled-project`: writes both files into `folder` (default data/levels), or with
/// `check` only compares them with what is there. Exit code: 0 written or up to date, 1 stale
/// or unwritable.
int ExportTiledProject(const std::string& folder, bool check);

}  // namespace app
