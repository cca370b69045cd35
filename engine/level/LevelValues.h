#pragma once
/// Tiled's custom property values in the form the field reader takes.
///
/// A plain property carries its type ("object", "color", "file", ...). A class property
/// does not: Tiled writes it as an object of member values, an object member as a bare
/// object id, a colour as "#AARRGGBB", a file as a path relative to the file holding the
/// property. Its members are converted here by the declared type of the field the property
/// fills (the struct's `Fields`), so a struct member that is a `Ref` gets a reference to
/// the level object with that id, checked and resolved like a single object property. That
/// is what lets a list of structs hold references (docs/LEVELS.md, "Properties").

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/level/TiledMap.h"

namespace engine {

class Component;

/// The document id of the object made for Tiled object `tiledId` ("tiled:12").
std::string LevelRefId(int tiledId);

/// Tiled's "#AARRGGBB" or "#RRGGBB" (or "" for none) as the reader's "#RRGGBBAA".
bool TiledColorToField(const std::string& tiled, std::string& out);

/// A file path written in a file of folder `baseDir` (both data-relative) as the
/// data-relative path of an existing file; "" stays "". False with `why` otherwise.
bool TiledFileToData(const std::string& baseDir, const std::string& value, std::string& out,
                     std::string& why);

/// An object id as a reference to the object made for it (`null` for 0). False with `why`
/// when no object of `map` has the id.
bool TiledObjectToRef(const TiledMap& map, int id, nlohmann::json& out, std::string& why);

struct LevelValueContext {
  const TiledMap& map;
  std::string baseDir;  ///< data-relative folder of the file holding the property
  /// A member that cannot be converted: its path inside the value ("switchBase",
  /// "inner.art") and why. Its value is left for the field reader.
  std::function<void(const std::string& member, std::string message)> fail;
};

/// The class property `value` for field `field` of `component`, or for one element of
/// that list field when `element` is set, with members converted by their declared types.
/// Members the declaration lacks are kept, for the field reader to report.
nlohmann::json ConvertClassValue(Component& component, const std::string& field, bool element,
                                 const nlohmann::json& value, const LevelValueContext& context);

}  // namespace engine
