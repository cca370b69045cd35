/*
 * Reads a Tiled JSON map into a flat `TiledMap` whose objects are merged with their templates.
 * `ReadTiledMap` loads the text and hands it to `ParseTiledMap`, which sets up a `Reader` for one
 * parse; `ReadLayers` walks the layer tree, adding up offsets, and `ReadObject` merges, checks and
 * appends each object. A bad layer, object or property is added to the shared error list and
 * skipped while reading goes on. A map comes back even then, so the caller has to look at the
 * errors to know whether it is complete.
 */
#include "engine/level/TiledMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/JsonRead.h"
#include "engine/level/TiledTemplateXml.h"
#include "engine/platform/DataFile.h"

namespace engine {

using nlohmann::json;

// Parts that are not set are left out. A full text reads: levels/a.tmj: object 12 "Door": property
// "x": message.
std::string LevelError::ToString() const {
  std::string s = file.empty() ? "<level>" : file;
  if (objectId != 0 || !objectName.empty()) {
    s += ": object " + std::to_string(objectId);
    if (!objectName.empty()) s += " \"" + objectName + "\"";
  }
  if (!property.empty()) s += ": property \"" + property + "\"";
  return s + ": " + message;
}

std::string LevelErrorText(const std::vector<LevelError>& errors) {
  std::string s;
  for (const LevelError& e : errors) s += e.ToString() + "\n";
  return s;
}

const TiledProperty* TiledObject::FindProperty(std::string_view n) const {
  for (const TiledProperty& p : properties)
    if (p.name == n) return &p;
  return nullptr;
}

const TiledProperty* TiledMap::FindProperty(std::string_view n) const {
  for (const TiledProperty& p : properties)
    if (p.name == n) return &p;
  return nullptr;
}

// Null also for an object that is in the file but was hidden, a text note or rejected, since
// `ReadObject` does not append those.
const TiledObject* TiledMap::FindObject(int id) const {
  for (const TiledObject& o : objects)
    if (o.id == id) return &o;
  return nullptr;
}

// An empty result means failure, with the reason in `why` when that is not null. The disk is not
// touched. From "levels/grass", "../../art/a.png" gives "art/a.png", while one more "../" would
// climb out and fails.
std::string JoinDataPath(std::string_view baseDir, std::string_view relative, std::string* why) {
  const std::string rel(relative);
  if (rel.empty()) {
    if (why) *why = "the path is empty";
    return {};
  }
  if (rel.front() == '/' || rel.find(':') != std::string::npos || rel.front() == '\\') {
    if (why) *why = "\"" + rel + "\" is an absolute path; paths must stay inside the data folder";
    return {};
  }
  // Lexical join: ".." may climb inside the data folder but never out of it.
  std::vector<std::string> parts;
  // Called for the folder first and the path second, on the same list, so ".." in the path can
  // remove segments of the folder. Empty segments and "." add nothing: "a//./b" ends as "a/b".
  auto push = [&](std::string_view text) -> bool {
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('/', start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view seg = text.substr(start, end - start);
      if (seg == "..") {
        if (parts.empty()) return false;
        parts.pop_back();
      } else if (!seg.empty() && seg != ".") {
        parts.emplace_back(seg);
      }
      start = end + 1;
    }
    return true;
  };
  if (!push(baseDir) || !push(rel)) {
    if (why) *why = "\"" + rel + "\" leaves the data folder";
    return {};
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  if (out.empty() && why) *why = "\"" + rel + "\" names the data folder itself";
  return out;
}

// The extension picks the format: ".tx" is XML converted to JSON, anything else is read as JSON
// text. The result is just the template's "object" member. The messages written here start with a
// verb, because `ReadObject` puts the template's path in front.
std::optional<json> ParseTiledTemplate(std::string_view text, std::string_view path, std::string& error) {
  const bool xml = path.size() > 3 && path.substr(path.size() - 3) == ".tx";
  std::optional<json> doc;
  if (xml) {
    json converted = TemplateXmlToJson(std::string(text), error);
    if (!converted.is_null()) doc = std::move(converted);
  } else {
    DataFileError fileError;
    if (!(doc = ParseDataText(text, path, &fileError))) error = "is invalid: " + fileError.Detail();
  }
  if (!doc) return std::nullopt;
  const json* object = JsonMember(*doc, "object");
  if (!object || !object->is_object()) {
    error = "has no \"object\"";
    return std::nullopt;
  }
  return *object;
}

namespace {

std::string DirOf(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

struct Reader {
  std::string file;
  std::string dir;
  std::vector<LevelError>& errors;
  // Templates read once per map; null when unreadable (the error is reported per use).
  std::map<std::string, std::shared_ptr<json>> templates;
  std::map<std::string, std::string> templateErrors;

  void Error(int id, std::string name, std::string property, std::string message) {
    errors.push_back({file, id, std::move(name), std::move(property), std::move(message)});
  }

  // A missing key counts as success and leaves `out` at its default; false means the value is
  // there but does not fit.
  static bool Number(const json& j, const char* key, double& out) {
    const json* v = JsonMember(j, key);
    return !v || JsonToDouble(*v, out);
  }

  /// `key` of `j` as true or false (`out` untouched when absent); false, reported against
  /// the object `id`/`name` (0/"" for a layer or the map, `where` saying which), when the
  /// value is of another kind.
  bool Flag(const json& j, const char* key, bool& out, int id, const std::string& name,
            const std::string& where = "") {
    const json* v = JsonMember(j, key);
    if (!v || JsonToBool(*v, out)) return true;
    Error(id, name, key, where + "expected true or false, got " + JsonKind(*v));
    return false;
  }
  /// The same for a text.
  bool Text(const json& j, const char* key, std::string& out, int id, const std::string& name,
            const std::string& where = "") {
    const json* v = JsonMember(j, key);
    if (!v || JsonToString(*v, out)) return true;
    Error(id, name, key, where + "expected a text, got " + JsonKind(*v));
    return false;
  }

  // Adds to `out` by name, replacing an entry that is already there. `ReadObject` relies on this
  // by reading the template's list first and the instance's second. `baseDir` is kept with each
  // property because file paths in a template are relative to the template's folder, not to the
  // map's.
  void ReadProperties(const json& list, const std::string& baseDir, std::vector<TiledProperty>& out, int id,
                      const std::string& name) {
    if (!list.is_array()) {
      Error(id, name, "properties", "expected a list of properties");
      return;
    }
    for (const json& p : list) {
      const json* propName = JsonMember(p, "name");
      const json* value = JsonMember(p, "value");
      if (!propName || !propName->is_string() || !value) {
        Error(id, name, "properties", "a property needs a name and a value");
        continue;
      }
      TiledProperty prop;
      prop.name = propName->get<std::string>();
      bool typed = true;
      // Inside this loop `out` is the text to fill, not the property list of the parameter.
      for (const auto& [key, out] :
           {std::pair{"type", &prop.type}, std::pair{"propertytype", &prop.propertyType}})
        if (const json* v = JsonMember(p, key); v && !JsonToString(*v, *out)) {
          Error(id, name, prop.name, std::string("its \"") + key + "\" must be a text, not " + JsonKind(*v));
          typed = false;
        }
      if (!typed) continue;
      prop.value = *value;
      prop.baseDir = baseDir;
      auto same =
          std::find_if(out.begin(), out.end(), [&](const TiledProperty& q) { return q.name == prop.name; });
      if (same != out.end())
        *same = std::move(prop);  // the instance's own value wins
      else
        out.push_back(std::move(prop));
    }
  }

  /// The template's object as JSON (a .tj file, or a .tx file converted), or null.
  const json* Template(const std::string& path, std::string& why) {
    if (auto it = templates.find(path); it != templates.end()) {
      why = templateErrors[path];
      return it->second.get();
    }
    std::shared_ptr<json> obj;
    std::string error;
    DataFileError fileError;
    if (const auto text = ReadDataFile(path, &fileError)) {
      if (auto object = ParseTiledTemplate(*text, path, error))
        obj = std::make_shared<json>(std::move(*object));
    } else {
      error = "cannot be read (" + fileError.Detail() + ")";
    }
    // The cache shares ownership, so the raw pointer returned stays valid as long as the reader
    // keeps this entry.
    templates[path] = obj;
    templateErrors[path] = error;
    why = error;
    return obj.get();
  }

  // Appends the object to `out` only if it passes every check; each early return drops it, without
  // an error when it is hidden or a note. The id and name are read first so that later errors can
  // point to the object.
  void ReadObject(const json& raw, double offX, double offY, const std::string& layer,
                  std::vector<TiledObject>& out) {
    if (!raw.is_object()) {
      Error(0, "", "objects", "an object must be a JSON object (in layer \"" + layer + "\")");
      return;
    }
    TiledObject o;
    o.layer = layer;
    if (const json* id = JsonMember(raw, "id")) JsonToInt(*id, o.id);
    // 0 is the empty reference for `TiledObjectToRef`, so it cannot be an object's id.
    if (o.id <= 0) {
      std::string name;
      Text(raw, "name", name, 0, "");
      Error(0, name, "id", "every object needs a positive id (in layer \"" + layer + "\")");
      return;
    }
    if (!Text(raw, "name", o.name, o.id, "")) return;
    // Merge the template under the instance: the instance's own keys win. Objects without
    // a template are read in place (no copy).
    json mergedCopy;
    const json* src = &raw;
    std::vector<TiledProperty> props;
    if (auto it = raw.find("template"); it != raw.end()) {
      std::string why;
      const std::string path =
          it->is_string() ? JoinDataPath(dir, it->get<std::string>(), &why) : std::string();
      if (!it->is_string()) why = "expected a path";
      const json* tmpl = path.empty() ? nullptr : Template(path, why);
      if (!tmpl) {
        Error(o.id, o.name, "template",
              "object template " + (path.empty() ? std::string() : "\"" + path + "\" ") + why);
        return;
      }
      // A copy, so this object's keys do not end up in the cached template. Keys are replaced
      // whole: with 32 x 32 in the template and a width of 64 here, the result is 64 x 32.
      // Properties are kept out because `ReadProperties` merges them by name below.
      mergedCopy = *tmpl;
      for (const auto& [k, v] : raw.items())
        if (k != "properties" && k != "template") mergedCopy[k] = v;
      src = &mergedCopy;
      const json& merged = mergedCopy;
      if (auto tp = tmpl->find("properties"); tp != tmpl->end())
        ReadProperties(*tp, DirOf(path), props, o.id, o.name);
      if (o.name.empty() && !Text(merged, "name", o.name, o.id, "")) return;
    }
    if (auto it = raw.find("properties"); it != raw.end()) ReadProperties(*it, dir, props, o.id, o.name);
    o.properties = std::move(props);
    const json& merged = *src;

    // Tested on the merged object, so a template can hide its instances and an instance can show
    // itself again. It comes before the checks below, so a hidden tile object gives no error.
    bool visible = true;
    if (!Flag(merged, "visible", visible, o.id, o.name) || !visible) return;
    if (merged.contains("text")) return;  // text objects are notes
    if (merged.contains("gid")) {
      Error(o.id, o.name, "gid",
            "tile objects are not supported; use a point, rectangle, ellipse or polygon");
      return;
    }
    // "class" is read second and wins when both are filled; an empty one does not erase the other.
    for (const char* key : {"type", "class"}) {
      std::string cls;
      if (!Text(merged, key, cls, o.id, o.name)) return;
      if (!cls.empty()) o.cls = cls;
    }
    if (!Number(merged, "x", o.x) || !Number(merged, "y", o.y) || !Number(merged, "width", o.width) ||
        !Number(merged, "height", o.height) || !Number(merged, "rotation", o.rotation)) {
      Error(o.id, o.name, "x", "x, y, width, height and rotation must be finite numbers");
      return;
    }
    // Offsets move the object's origin; the polygon and polyline points below stay relative to it.
    o.x += offX;
    o.y += offY;
    bool point = false, ellipse = false;
    if (!Flag(merged, "point", point, o.id, o.name) || !Flag(merged, "ellipse", ellipse, o.id, o.name))
      return;
    if (point)
      o.shape = TiledShape::Point;
    else if (ellipse)
      o.shape = TiledShape::Ellipse;
    for (const char* key : {"polygon", "polyline"}) {
      auto it = merged.find(key);
      if (it == merged.end()) continue;
      o.shape = std::string_view(key) == "polygon" ? TiledShape::Polygon : TiledShape::Polyline;
      bool good = it->is_array();
      if (good)
        for (const json& p : *it) {
          double px = 0, py = 0;
          if (!p.is_object() || !Number(p, "x", px) || !Number(p, "y", py)) {
            good = false;
            break;
          }
          o.points.emplace_back(px, py);
        }
      if (!good) {
        Error(o.id, o.name, key, "expected a list of {\"x\", \"y\"} points");
        return;
      }
    }
    if (o.width < 0 || o.height < 0) {
      Error(o.id, o.name, "width", "width and height must not be negative");
      return;
    }
    out.push_back(std::move(o));
  }

  // Recurses into groups depth first, so objects come out in document order. Offsets add up on the
  // way down: a group at 32 with a layer at 16 shifts its objects by 48. `parent` builds paths
  // such as "group/layer", used in messages and stored with each object.
  void ReadLayers(const json& layers, double offX, double offY, const std::string& parent,
                  std::vector<TiledObject>& out) {
    if (!layers.is_array()) {
      Error(0, "", "layers", "expected a list of layers");
      return;
    }
    for (const json& layer : layers) {
      if (!layer.is_object()) continue;
      std::string name;
      if (!Text(layer, "name", name, 0, "",
                parent.empty() ? "a top-level layer: " : "a layer in \"" + parent + "\": "))
        continue;
      const std::string path = parent.empty() ? name : parent + "/" + name;
      const std::string where = "layer \"" + path + "\": ";
      bool visible = true;
      // Leaving here for a hidden group skips everything inside it as well, whatever the flags of
      // its inner layers.
      if (!Flag(layer, "visible", visible, 0, "", where) || !visible) continue;
      double lx = 0, ly = 0;
      if (!Number(layer, "offsetx", lx) || !Number(layer, "offsety", ly)) {
        Error(0, "", "offsetx", where + "offsets must be numbers");
        continue;
      }
      std::string type;
      if (!Text(layer, "type", type, 0, "", where)) continue;
      // Layers of other types, such as tile and image layers, are passed over without an error.
      if (type == "group") {
        if (auto it = layer.find("layers"); it != layer.end())
          ReadLayers(*it, offX + lx, offY + ly, path, out);
      } else if (type == "objectgroup") {
        const auto it = layer.find("objects");
        if (it == layer.end() || !it->is_array()) {
          Error(0, "", "objects", "layer \"" + path + "\" has no list of objects");
          continue;
        }
        for (const json& o : *it) ReadObject(o, offX + lx, offY + ly, path, out);
      }
    }
  }
};

}  // namespace

TiledMap ParseTiledMap(std::string_view text, std::string_view path, std::vector<LevelError>& errors) {
  TiledMap map;
  map.file = std::string(path);
  Reader r{map.file, DirOf(path), errors, {}, {}};
  DataFileError parseError;
  const std::optional<json> parsed = ParseDataText(text, path, &parseError);
  // Without a top-level object there is nothing to read, so this is the one problem that ends the
  // parse early.
  if (!parsed || !parsed->is_object()) {
    r.Error(0, "", "",
            std::string("not a valid Tiled JSON map") + (parsed ? "" : ": " + parseError.Detail()));
    return map;
  }
  const json& doc = *parsed;
  std::string orientation = "orthogonal";
  if (r.Text(doc, "orientation", orientation, 0, "") && orientation != "orthogonal")
    r.Error(0, "", "orientation", "only orthogonal maps are supported");
  // A number written as 30.0 is refused as well, since the JSON value itself has to be an integer.
  // On failure the map's field keeps its default and the next key is still checked.
  auto whole = [&](const char* key, int& out) {
    const json* v = JsonMember(doc, key);
    int n = 0;
    if (!v || !v->is_number_integer() || !JsonToInt(*v, n) || n <= 0)
      r.Error(0, "", key, "expected a positive whole number");
    else
      out = n;
  };
  whole("width", map.width);
  whole("height", map.height);
  whole("tilewidth", map.tileWidth);
  whole("tileheight", map.tileHeight);
  if (auto it = doc.find("properties"); it != doc.end()) r.ReadProperties(*it, r.dir, map.properties, 0, "");
  if (auto it = doc.find("layers"); it != doc.end())
    r.ReadLayers(*it, 0, 0, "", map.objects);
  else
    r.Error(0, "", "layers", "the map has no layers");
  return map;
}

// An unreadable file gives an empty map that still carries its path, plus one error, so callers
// can handle it like a parse failure.
TiledMap ReadTiledMap(std::string_view path, std::vector<LevelError>& errors) {
  DataFileError error;
  const auto text = ReadDataFile(path, &error);
  if (!text) {
    TiledMap empty;
    empty.file = std::string(path);
    errors.push_back({std::string(path), 0, "", "", error.Detail()});
    return empty;
  }
  return ParseTiledMap(*text, path, errors);
}

}  // namespace engine
