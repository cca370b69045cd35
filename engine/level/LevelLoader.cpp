#include "engine/level/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/LayerSettings.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelJoints.h"
#include "engine/level/LevelObject.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int kMaxTemplateNesting = 16;
constexpr float kBelowTolerance = 1e-3f;  // world units

/// What planning needs to know of an object template: does it exist, which components
/// its root has.
struct TemplateInfo {
  bool found = false;
  std::string why;
  std::vector<std::string> components;
  bool Has(std::string_view type) const {
    return std::find(components.begin(), components.end(), type) != components.end();
  }
};

std::map<std::string, TemplateInfo>& InfoCache() {
  static std::map<std::string, TemplateInfo> cache;
  return cache;
}

void CollectComponents(const std::string& path, int depth, TemplateInfo& info) {
  std::string why;
  const auto full = ResolveDataPath(path, &why);
  std::optional<std::string> text;
  if (full && std::filesystem::is_regular_file(*full)) text = ReadWholeFile(*full);
  if (!text) {
    info.why = full ? "\"" + path + "\" does not exist" : why;
    return;
  }
  const json doc = json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
    info.why = "\"" + path + "\" is not a template document with a \"root\"";
    return;
  }
  const json& root = doc["root"];
  if (auto it = root.find("template"); it != root.end() && it->is_string()) {
    if (depth >= kMaxTemplateNesting) {
      info.why = "templates nest too deep at \"" + path + "\"";
      return;
    }
    CollectComponents(it->get<std::string>(), depth + 1, info);
    if (!info.why.empty()) return;
  }
  if (auto it = root.find("components"); it != root.end() && it->is_array())
    for (const json& c : *it)
      if (c.is_object() && c.contains("type") && c["type"].is_string())
        info.components.push_back(c["type"].get<std::string>());
  info.found = true;
}

const TemplateInfo& Info(const std::string& path) {
  // Keyed by data folder and path: no file system call once known.
  const std::string key = DataRoot().string() + "|" + path;
  auto& cache = InfoCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  TemplateInfo info;
  CollectComponents(path, 0, info);
  return cache.emplace(key, std::move(info)).first->second;
}

std::string RefId(int id) { return "tiled:" + std::to_string(id); }

Vec2 Rotate(Vec2 v, float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Rect WorldBounds(const TiledObject& o, const LevelPlacement& p) {
  std::vector<Vec2> local = p.points;
  if (o.shape == TiledShape::Rectangle || o.shape == TiledShape::Ellipse) {
    const Vec2 h = p.size * 0.5f;
    local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  }
  if (local.empty()) return {p.position.x, p.position.y, 0, 0};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 v : local) {
    const Vec2 w = p.position + Rotate(v, p.angle);
    x0 = std::min(x0, w.x);
    y0 = std::min(y0, w.y);
    x1 = std::max(x1, w.x);
    y1 = std::max(y1, w.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

json PointsJson(const std::vector<Vec2>& pts) {
  json a = json::array();
  for (Vec2 v : pts) a.push_back({v.x, v.y});
  return a;
}

/// "Type.field" or "Type.field[3]"; false for anything else.
bool SplitPropertyName(const std::string& name, std::string& type, std::string& field, int& index) {
  const auto dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
  type = name.substr(0, dot);
  field = name.substr(dot + 1);
  index = -1;
  if (field.back() == ']') {
    const auto open = field.find('[');
    if (open == std::string::npos || open == 0) return false;
    const std::string digits = field.substr(open + 1, field.size() - open - 2);
    if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
      return false;
    index = std::stoi(digits);
    field = field.substr(0, open);
  }
  return field.find_first_of(".[]") == std::string::npos;
}

class Planner {
 public:
  Planner(LevelPlan& plan, const LevelOptions& options)
      : m_plan(plan),
        m_opt(options),
        m_registry(options.registry ? *options.registry : TypeRegistry::Global()) {}

  void Run() {
    TiledMap& map = m_plan.map;
    if (!m_plan.errors.empty()) return;  // the file itself is broken
    if (map.tileWidth != static_cast<int>(kLevelPixelsPerUnit) ||
        map.tileHeight != static_cast<int>(kLevelPixelsPerUnit))
      MapError("tilewidth", "tiles must be 64 x 64 pixels (one world unit), not " +
                                std::to_string(map.tileWidth) + " x " + std::to_string(map.tileHeight));
    ReadMapHeader();
    for (const TiledObject& o : map.objects) PlanObject(o);
    CheckLists();
    CheckRequired();
    if (m_opt.requireOutOfBounds) CheckOutOfBounds();
    if (!m_plan.errors.empty()) return;
    m_root["template"] = m_opt.rootTemplate;
    if (!m_rootOverrides.empty()) m_root["overrides"] = m_rootOverrides;
    m_root["children"] = std::move(m_children);
    m_plan.document = json{{"root", std::move(m_root)}};
  }

 private:
  void MapError(std::string property, std::string message) {
    m_plan.errors.push_back({m_plan.map.file, 0, "", std::move(property), std::move(message)});
  }
  void Error(const TiledObject& o, std::string property, std::string message) {
    m_plan.errors.push_back({m_plan.map.file, o.id, o.name, std::move(property), std::move(message)});
  }

  void ReadMapHeader() {
    const TiledMap& map = m_plan.map;
    std::string origin;
    if (const TiledProperty* p = map.FindProperty("worldOrigin")) {
      if (p->value.is_string())
        origin = p->value.get<std::string>();
      else
        MapError("worldOrigin", "expected a text: BottomLeft, Center or TopLeft");
    }
    if (!m_plan.frame.Set(map.PixelWidth(), map.PixelHeight(), origin))
      MapError("worldOrigin", "unknown value \"" + origin + "\" (expected BottomLeft, Center or TopLeft)");

    const std::filesystem::path file(map.file);
    m_plan.themeFolder = file.parent_path().filename().string();
    const std::string stem = file.stem().string();
    if (!stem.empty() && std::all_of(stem.begin(), stem.end(), ::isdigit)) m_plan.levelMap = std::stoi(stem);
    if (const TiledProperty* p = map.FindProperty("levelMap")) {
      if (p->value.is_number_integer() && p->value.get<int>() >= 0)
        m_plan.levelMap = p->value.get<int>();
      else
        MapError("levelMap", "expected a whole number from 0");
    }
    if (const TiledProperty* p = map.FindProperty("theme")) {
      if (p->value.is_string()) m_plan.theme = p->value.get<std::string>();
    }

    // Map properties: bare names are fields of the root component, "Type.field" any
    // component of the root; `worldOrigin` is the loader's own.
    const TemplateInfo& root = Info(m_opt.rootTemplate);
    if (!root.found) {
      MapError("", "root template: " + root.why);
      return;
    }
    for (const TiledProperty& p : map.properties) {
      if (p.name == "worldOrigin") continue;
      std::string type, field;
      int index = -1;
      if (p.name.find('.') == std::string::npos) {
        type = m_opt.rootComponent;
        field = p.name;
        // The catalogue reads these itself; they fill the root component once it has one.
        if ((p.name == "theme" || p.name == "levelMap") && !root.Has(type)) continue;
      } else if (!SplitPropertyName(p.name, type, field, index)) {
        MapError(p.name, "a property is named \"field\" (of " + m_opt.rootComponent + ") or \"Type.field\"");
        continue;
      }
      AddOverride(nullptr, root, m_opt.rootTemplate, p, type, field, index, m_rootOverrides);
    }
  }

  const std::string& FindTemplate(const std::string& cls) {
    if (auto it = m_templateOf.find(cls); it != m_templateOf.end()) return it->second;
    const std::string themed = m_opt.templateFolder + "/" + m_plan.themeFolder + "/" + cls + ".json";
    if (!m_plan.themeFolder.empty() && Info(themed).found) return m_templateOf[cls] = themed;
    return m_templateOf[cls] = m_opt.templateFolder + "/" + cls + ".json";
  }

  void PlanObject(const TiledObject& o) {
    if (!m_seenIds.insert(o.id).second) {
      Error(o, "id", "the id " + std::to_string(o.id) + " is used twice");
      return;
    }
    if (o.cls.empty()) {
      Error(o, "class", "the object has no class (set its class to the template's name)");
      return;
    }
    if (o.cls.find_first_of("/\\.") != std::string::npos) {
      Error(o, "class", "class \"" + o.cls + "\" is not a template name");
      return;
    }
    LevelPlan::Entry e;
    e.id = o.id;
    e.cls = o.cls;
    e.name = o.name.empty() ? o.cls : o.name;
    e.templatePath = FindTemplate(o.cls);
    e.place = m_plan.frame.Place(o);
    e.worldBounds = WorldBounds(o, e.place);
    const TemplateInfo& info = Info(e.templatePath);
    if (!info.found) {
      Error(o, "class", "unknown class \"" + o.cls + "\": no template (" + info.why + ")");
      return;
    }
    e.components = info.components;

    json node = {{"id", RefId(o.id)},
                 {"template", e.templatePath},
                 {"name", e.name},
                 {"position", {e.place.position.x, e.place.position.y}}};
    if (e.place.angle != 0) node["rotation"] = e.place.angle;
    json overrides = json::object();
    if (!ShapeOverrides(o, e, info, overrides)) return;
    for (const TiledProperty& p : o.properties) {
      if (p.name == "layer") {
        LayerProperty(o, p, node);
        continue;
      }
      std::string type, field;
      int index = -1;
      if (!SplitPropertyName(p.name, type, field, index)) {
        Error(o, p.name, "unknown property: name it \"Type.field\" after a component of the template");
        continue;
      }
      AddOverride(&o, info, e.templatePath, p, type, field, index, overrides);
    }
    if (!overrides.empty()) node["overrides"] = std::move(overrides);
    m_children.push_back(std::move(node));
    m_plan.entries.push_back(std::move(e));
  }

  /// `layer` (a text) puts the object on a named layer instead of its template's.
  void LayerProperty(const TiledObject& o, const TiledProperty& p, json& node) {
    const LayerSettings& layers = LayerSettings::Current();
    if (p.type != "string" || !p.value.is_string()) {
      Error(o, p.name, "the layer is a text property naming a layer (" + layers.NameList() + ")");
      return;
    }
    const std::string name = p.value.get<std::string>();
    if (layers.Find(name) < 0) {
      Error(o, p.name, "unknown layer \"" + name + "\" (the layers are " + layers.NameList() + ")");
      return;
    }
    node["layer"] = name;
  }

  /// The object's shape fills the shape fields of the template's components.
  bool ShapeOverrides(const TiledObject& o, const LevelPlan::Entry& e, const TemplateInfo& info, json& out) {
    const bool ground = o.cls == m_opt.groundClass;
    switch (o.shape) {
      case TiledShape::Rectangle:
      case TiledShape::Ellipse:
        if (ground) break;
        if (e.place.size.x <= 0 || e.place.size.y <= 0) return true;  // a template's own size
        if (o.shape == TiledShape::Rectangle) {
          if (info.Has("BoxCollider2D")) out["BoxCollider2D.size"] = {e.place.size.x, e.place.size.y};
          if (info.Has("ShapeRenderer")) out["ShapeRenderer.size"] = {e.place.size.x, e.place.size.y};
          if (info.Has("SpriteRenderer") && info.Has("BoxCollider2D"))
            out["SpriteRenderer.size"] = {e.place.size.x, e.place.size.y};
        } else {
          const float r = 0.5f * std::min(e.place.size.x, e.place.size.y);
          if (info.Has("CircleCollider2D")) out["CircleCollider2D.radius"] = r;
          if (info.Has("ShapeRenderer")) out["ShapeRenderer.radius"] = r;
        }
        return true;
      case TiledShape::Point:
        if (ground) break;
        return true;
      case TiledShape::Polygon:
      case TiledShape::Polyline: {
        const bool loop = o.shape == TiledShape::Polygon;
        std::string why;
        if (!EdgeCollider2D::Validate(e.place.points, loop, why)) {
          Error(o, loop ? "polygon" : "polyline", why);
          return false;
        }
        const json pts = PointsJson(e.place.points);
        if (info.Has("EdgeCollider2D")) {
          out["EdgeCollider2D.points"] = pts;
          out["EdgeCollider2D.loop"] = loop;
        }
        if (loop && info.Has("PolygonCollider2D")) out["PolygonCollider2D.points"] = pts;
        if (loop && info.Has("PolygonRenderer")) out["PolygonRenderer.points"] = pts;
        if (info.Has("LineRenderer")) {
          out["LineRenderer.positions"] = pts;
          out["LineRenderer.useWorldSpace"] = false;
          out["LineRenderer.loop"] = loop;
        }
        if (ground && !info.Has("EdgeCollider2D")) {
          Error(o, "class", "the " + m_opt.groundClass + " template has no EdgeCollider2D for the terrain");
          return false;
        }
        return true;
      }
    }
    Error(o, "class", m_opt.groundClass + " must be a polygon or a polyline");
    return false;
  }

  /// The property's value as the JSON a field reads; null (with an error) when it cannot be.
  bool ConvertValue(const TiledObject* o, const TiledProperty& p, json& out) {
    auto fail = [&](std::string message) {
      if (o)
        Error(*o, p.name, std::move(message));
      else
        MapError(p.name, std::move(message));
      return false;
    };
    const json& v = p.value;
    if (p.type == "string" || p.type == "class") {
      out = v;
    } else if (p.type == "int") {
      if (!v.is_number_integer()) return fail("an int property holds a non-integer value");
      out = v;
    } else if (p.type == "float") {
      if (!v.is_number()) return fail("a float property holds a non-number");
      out = v;
    } else if (p.type == "bool") {
      if (!v.is_boolean()) return fail("a bool property holds a non-boolean");
      out = v;
    } else if (p.type == "color") {
      // Tiled writes #AARRGGBB (or #RRGGBB); fields read #RRGGBBAA.
      const std::string s = v.is_string() ? v.get<std::string>() : std::string("?");
      if (s.empty())
        out = "#00000000";
      else if (s.size() == 7 && s[0] == '#')
        out = s + "FF";
      else if (s.size() == 9 && s[0] == '#')
        out = "#" + s.substr(3) + s.substr(1, 2);
      else
        return fail("\"" + s + "\" is not a colour");
    } else if (p.type == "file") {
      if (!v.is_string()) return fail("a file property holds a non-text");
      if (v.get<std::string>().empty()) {
        out = "";
        return true;
      }
      std::string why;
      const std::string path = JoinDataPath(p.baseDir, v.get<std::string>(), &why);
      if (path.empty()) return fail(why);
      const auto full = ResolveDataPath(path, &why);
      if (!full) return fail(why);
      if (!std::filesystem::exists(*full)) return fail("the file \"" + path + "\" does not exist");
      out = path;
    } else if (p.type == "object") {
      if (!v.is_number_integer()) return fail("an object property holds no object id");
      const int id = v.get<int>();
      if (id == 0) {
        out = nullptr;
      } else if (m_plan.map.FindObject(id) == nullptr) {
        return fail("dangling reference: no object with id " + std::to_string(id) + " in this level");
      } else {
        out = {{"ref", RefId(id)}};
      }
    } else {
      return fail("unknown property type \"" + p.type + "\"");
    }
    return true;
  }

  Component* Probe(const std::string& type) {
    auto it = m_probes.find(type);
    if (it == m_probes.end()) it = m_probes.emplace(type, m_registry.Create(type)).first;
    return it->second.get();
  }

  /// Checks one override against a fresh component of its type (the same reader that will
  /// load it) and adds it to `out`; list elements "field[i]" gather into one list.
  void AddOverride(const TiledObject* o, const TemplateInfo& info, const std::string& templatePath,
                   const TiledProperty& p, const std::string& type, const std::string& field, int index,
                   json& out) {
    auto fail = [&](std::string message) {
      if (o)
        Error(*o, p.name, std::move(message));
      else
        MapError(p.name, std::move(message));
    };
    if (!info.Has(type)) {
      fail("unknown property: the template \"" + templatePath + "\" has no component " + type);
      return;
    }
    json value;
    if (!ConvertValue(o, p, value)) return;
    const std::string key = type + "." + field;
    if (index >= 0) {
      json& list = out[key];
      if (!list.is_array()) list = json::array();
      if (list.size() <= static_cast<std::size_t>(index))
        list.insert(list.end(), index + 1 - list.size(), json("\x01gap"));
      list[static_cast<std::size_t>(index)] = value;
      // A hole left by a missing index is reported once the whole object is read.
      m_lists.push_back({o ? o->id : 0, o ? o->name : "", key, &list});
      value = list;
    } else {
      out[key] = value;
    }
    Component* probe = Probe(type);
    if (!probe) {
      fail("unknown component type " + type);
      return;
    }
    if (index >= 0) return;  // checked whole, after every element is in
    Check(o, p.name, probe, field, value);
  }

  void Check(const TiledObject* o, const std::string& property, Component* probe, const std::string& field,
             const json& value) {
    std::vector<LoadError> errs;
    ReadFields(*probe, json{{field, value}}, m_plan.map.file, "", errs,
               [](std::string, std::string, std::unique_ptr<RefSlot>, std::string) {});
    for (const LoadError& e : errs) {
      std::string message = e.message;
      if (message == "unknown field")
        message = "unknown property: " + std::string(probe->TypeName()) + " has no field \"" + field + "\"";
      else
        message = "ill-typed: " + message;
      m_plan.errors.push_back({m_plan.map.file, o ? o->id : 0, o ? o->name : "", property, message});
    }
  }

  void CheckLists() {
    // Lists gathered from "field[i]" properties: no holes, then a check of the whole list.
    for (const PendingList& l : m_lists) {
      if (l.checked) continue;
      const auto dot = l.key.find('.');
      const std::string type = l.key.substr(0, dot), field = l.key.substr(dot + 1);
      bool holes = false;
      for (std::size_t i = 0; i < l.list->size(); ++i)
        if ((*l.list)[i] == json("\x01gap")) {
          m_plan.errors.push_back({m_plan.map.file, l.id, l.name, l.key + "[" + std::to_string(i) + "]",
                                   "missing list element (indices must run 0, 1, 2, ... without gaps)"});
          holes = true;
        }
      for (PendingList& same : m_lists)
        if (same.list == l.list) same.checked = true;
      if (holes) continue;
      std::vector<LoadError> errs;
      Component* probe = Probe(type);
      if (!probe) continue;  // reported when the element was added
      ReadFields(*probe, json{{field, *l.list}}, m_plan.map.file, "", errs,
                 [](std::string, std::string, std::unique_ptr<RefSlot>, std::string) {});
      for (const LoadError& e : errs)
        m_plan.errors.push_back({m_plan.map.file, l.id, l.name, l.key,
                                 e.message == "unknown field"
                                     ? "unknown property: " + type + " has no field \"" + field + "\""
                                     : "ill-typed: " + e.message});
    }
  }

  void CheckRequired() {
    for (const std::string& cls : m_opt.requiredClasses) {
      const bool found = std::any_of(m_plan.map.objects.begin(), m_plan.map.objects.end(),
                                     [&](const TiledObject& o) { return o.cls == cls; });
      if (!found) MapError("", "the level has no " + cls + " (every level needs one)");
    }
  }

  void CheckOutOfBounds() {
    // Everything the ball can stand on: terrain, else every other object.
    float x0 = 1e30f, x1 = -1e30f, bottom = 1e30f;
    bool any = false;
    const bool hasGround = std::any_of(m_plan.entries.begin(), m_plan.entries.end(),
                                       [&](const LevelPlan::Entry& e) { return e.cls == m_opt.groundClass; });
    for (const LevelPlan::Entry& e : m_plan.entries) {
      if (e.cls == m_opt.outOfBoundsClass || (hasGround && e.cls != m_opt.groundClass)) continue;
      x0 = std::min(x0, e.worldBounds.x);
      x1 = std::max(x1, e.worldBounds.x + e.worldBounds.w);
      bottom = std::min(bottom, e.worldBounds.y);
      any = true;
    }
    std::vector<std::pair<float, float>> spans;
    bool anyZone = false;
    for (const LevelPlan::Entry& e : m_plan.entries) {
      if (e.cls != m_opt.outOfBoundsClass) continue;
      anyZone = true;
      if (e.worldBounds.y + e.worldBounds.h <= bottom + kBelowTolerance)
        spans.emplace_back(e.worldBounds.x, e.worldBounds.x + e.worldBounds.w);
    }
    if (!anyZone) {
      MapError("", "the level has no " + m_opt.outOfBoundsClass + " zone below it");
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
          m_opt.outOfBoundsClass.c_str(), static_cast<double>(covered), static_cast<double>(x1),
          static_cast<double>(bottom));
      MapError("", buf);
    }
  }

  struct PendingList {
    int id;
    std::string name, key;
    json* list;
    bool checked = false;
  };

  LevelPlan& m_plan;
  const LevelOptions& m_opt;
  TypeRegistry& m_registry;
  json m_root = json::object();
  json m_rootOverrides = json::object();
  json m_children = json::array();
  std::set<int> m_seenIds;
  std::map<std::string, std::unique_ptr<Component>> m_probes;
  std::vector<PendingList> m_lists;
  std::map<std::string, std::string> m_templateOf;  // class -> template path
};

LevelPlan Plan(TiledMap map, std::vector<LevelError> errors, const LevelOptions& options) {
  LevelPlan plan;
  plan.map = std::move(map);
  plan.errors = std::move(errors);
  Planner(plan, options).Run();
  CheckLevelJoints(plan, options.registry ? *options.registry : TypeRegistry::Global());
  return plan;
}

}  // namespace

GameObject* LevelLoadResult::FindByClass(std::string_view cls) const {
  for (const auto& [id, go] : objects)
    if (const LevelObject* lo = go->GetComponent<LevelObject>(); lo && lo->className == cls) return go;
  return nullptr;
}

LevelPlan PlanLevel(std::string_view path, const LevelOptions& options) {
  std::vector<LevelError> errors;
  TiledMap map = ReadTiledMap(path, errors);
  return Plan(std::move(map), std::move(errors), options);
}

LevelPlan PlanLevelText(std::string_view text, std::string_view path, const LevelOptions& options) {
  std::vector<LevelError> errors;
  TiledMap map = ParseTiledMap(text, path, errors);
  return Plan(std::move(map), std::move(errors), options);
}

LevelLoadResult InstantiateLevel(const LevelPlan& plan, Transform* parent) {
  LevelLoadResult result;
  if (!plan.ok()) {
    result.errors = plan.errors;
    return result;
  }
  InstantiateResult r = Templates::InstantiateDocument(plan.document, plan.map.file, parent);
  if (!r.ok()) {
    // Left for the template reader: map its object path back to the Tiled object.
    for (const LoadError& e : r.errors) {
      LevelError le{e.file, 0, "", e.field, e.message};
      const auto slash = e.object.find('/');
      if (e.file == plan.map.file && slash != std::string::npos) {
        const std::string name = e.object.substr(slash + 1, e.object.find('/', slash + 1) - slash - 1);
        int matches = 0;
        for (const LevelPlan::Entry& en : plan.entries)
          if (en.name == name) {
            le.objectId = en.id;
            ++matches;
          }
        if (matches != 1) le.objectId = 0;
        le.objectName = name;
      } else if (!e.object.empty()) {
        le.message = "object \"" + e.object + "\": " + le.message;
      }
      result.errors.push_back(std::move(le));
    }
    return result;
  }
  result.root = r.root;
  Transform& rootT = r.root->transform();
  // The document made the level's objects in plan order, after the root template's own children.
  const int first = rootT.childCount() - static_cast<int>(plan.entries.size());
  for (std::size_t i = 0; first >= 0 && i < plan.entries.size(); ++i) {
    GameObject& go = rootT.GetChild(first + static_cast<int>(i))->gameObject();
    auto& lo = go.AddComponent<LevelObject>();
    lo.tiledId = plan.entries[i].id;
    lo.className = plan.entries[i].cls;
    result.objects[plan.entries[i].id] = &go;
  }
  auto& info = r.root->AddComponent<LevelInfo>();
  info.levelFile = plan.map.file;
  info.themeFolder = plan.themeFolder;
  info.theme = plan.theme;
  info.levelMap = plan.levelMap;
  const Rect b = plan.frame.Bounds();
  info.worldMin = {b.x, b.y};
  info.worldMax = {b.x + b.w, b.y + b.h};
  return result;
}

LevelLoadResult LoadLevel(std::string_view path, const LevelOptions& options, Transform* parent) {
  LevelLoadResult r = InstantiateLevel(PlanLevel(path, options), parent);
  if (!r.errors.empty()) Log::Error(r.ErrorText());
  return r;
}

void ClearLevelCache() { InfoCache().clear(); }

}  // namespace engine
