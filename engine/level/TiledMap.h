#pragma once
/// A Tiled JSON map (Tiled 1.8 and later) read into plain values, still in Tiled's pixels
/// (y down). Only what levels use is kept: map properties and the objects of object layers,
/// with group and layer offsets added up, templates merged and hidden layers and objects
/// left out. Tile layers, image layers and text objects are ignored (notes for designers).

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level/LevelError.h"

namespace engine {

/// One custom property as Tiled writes it.
struct TiledProperty {
  std::string name;
  /// "string", "int", "float", "bool", "color", "file", "object" or "class".
  std::string type = "string";
  /// For "class": the class name Tiled gives the value (`propertytype`).
  std::string propertyType;
  /// The value as in the file: colours "#AARRGGBB", files relative to the file that holds
  /// the property, objects as an object id (0: none), classes as an object of members.
  nlohmann::json value;
  /// Data-relative folder of the file the property came from (the map or a template),
  /// against which "file" values are resolved.
  std::string baseDir;
};

enum class TiledShape { Rectangle, Ellipse, Point, Polygon, Polyline };

struct TiledObject {
  int id = 0;
  std::string name;
  /// The class: `type` (Tiled 1.8, 1.10+) or `class` (1.9).
  std::string cls;
  TiledShape shape = TiledShape::Rectangle;
  /// Position in map pixels with every layer offset added: the top-left corner of a
  /// rectangle or ellipse, the point itself, or the origin of a polygon's points.
  double x = 0, y = 0;
  double width = 0, height = 0;
  /// Degrees, clockwise on screen, about (x, y).
  double rotation = 0;
  /// Polygon and polyline points, pixels relative to (x, y).
  std::vector<std::pair<double, double>> points;
  std::vector<TiledProperty> properties;
  /// Names of the layers and groups holding it, "Objects/Coins".
  std::string layer;

  const TiledProperty* FindProperty(std::string_view name) const;
};

struct TiledMap {
  std::string file;                   ///< data-relative path
  int width = 0, height = 0;          ///< tiles
  int tileWidth = 0, tileHeight = 0;  ///< pixels
  std::vector<TiledProperty> properties;
  std::vector<TiledObject> objects;  ///< in layer order, then object order

  double PixelWidth() const { return static_cast<double>(width) * tileWidth; }
  double PixelHeight() const { return static_cast<double>(height) * tileHeight; }
  const TiledProperty* FindProperty(std::string_view name) const;
  const TiledObject* FindObject(int id) const;
};

/// Reads `data/<path>`. Problems of the file itself (not JSON, missing keys, unsupported
/// objects, an unreadable template) go into `errors`; the map holds whatever was readable.
TiledMap ReadTiledMap(std::string_view path, std::vector<LevelError>& errors);
/// Reads a map from JSON text; `path` names it and anchors relative template paths.
TiledMap ParseTiledMap(std::string_view text, std::string_view path, std::vector<LevelError>& errors);

/// The object of a Tiled object template from its text: `.tx` (XML) when `path` ends so,
/// else `.tj` (JSON). Nothing, with `error` ("is invalid: line 2, ...", "has no
/// \"object\""), when it is not a template.
std::optional<nlohmann::json> ParseTiledTemplate(std::string_view text, std::string_view path,
                                                 std::string& error);

/// `relative` (a path written in a file of folder `baseDir`, both data-relative) as a
/// data-relative path; empty (with `why`) when it leaves the data folder or is absolute.
std::string JoinDataPath(std::string_view baseDir, std::string_view relative, std::string* why);

}  // namespace engine
