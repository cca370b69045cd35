/*
 * Turns a Tiled map into a live level in two stages: planning, which builds one template document
 * and gathers errors, and instantiation, which makes the document's objects and tags them.
 * PlanLevel and PlanLevelText differ in where the map comes from and meet in Plan, where a Planner
 * fills the LevelPlan and the joint check follows. The stages share one order: plan.entries and
 * the last children of the document's root run in step, which is how a made object finds its Tiled
 * id again.
 */
#include "engine/level/LevelLoader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/LayerSettings.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelJoints.h"
#include "engine/level/LevelObject.h"
#include "engine/level/LevelProperties.h"
#include "engine/level/LevelShapes.h"
#include "engine/level/LevelTemplates.h"
#include "engine/level/LevelValidation.h"
#include "engine/level/LevelValues.h"
#include "engine/physics/BroadPhaseBudget.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

/// Plans one map: reads its header, turns every object into a template instance with its
/// shape and properties as overrides (LevelShapes.h, LevelProperties.h), then checks the
/// level whole (LevelValidation.h) and writes the document to instantiate.
class Planner {
 public:
  Planner(Engine& engine, LevelPlan& plan, const LevelOptions& options)
      : m_plan(plan), m_opt(options), m_engine(engine), m_properties(plan.map, engine.types(), plan.errors) {}

  // The order matters: the header sets the frame and theme folder that PlanObject places and looks
  // up with, and the gathered lists can be checked once the last object has added its elements.
  // Object faults are collected rather than stopping at the first, so one run reports as many as
  // it can.
  void Run() {
    if (!m_plan.errors.empty()) return;  // the file itself is broken
    CheckLevelTileSize(m_plan);
    if (!CheckLevelSize(m_plan)) return;
    ReadMapHeader();
    for (const TiledObject& o : m_plan.map.objects) PlanObject(o);
    m_properties.CheckLists();
    CheckLevelContents(m_plan, m_opt);
    if (!m_opt.leftWallTemplate.empty()) PlanLeftWall();
    // With an error on record no document is written, so plan.document stays null.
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
    if (const TiledProperty* p = map.FindProperty("worldOrigin"))
      if (!JsonToString(p->value, origin))
        MapError("worldOrigin", "expected a text: BottomLeft, Center or TopLeft");
    if (!m_plan.frame.Set(map.PixelWidth(), map.PixelHeight(), origin))
      MapError("worldOrigin", "unknown value \"" + origin + "\" (expected BottomLeft, Center or TopLeft)");

    // For "levels/grassfield/07.tmj" the theme folder is "grassfield" and the stem "07", which
    // gives level 7.
    const std::filesystem::path file(map.file);
    m_plan.themeFolder = file.parent_path().filename().string();
    const std::string stem = file.stem().string();
    // At most eight digits pass, so the largest number, 99999999, fits an int and stoi cannot
    // throw.
    if (!stem.empty() && stem.size() < 9 && std::all_of(stem.begin(), stem.end(), ::isdigit))
      m_plan.levelMap = std::stoi(stem);
    // Read after the file name so that the property wins over the file's number.
    if (const TiledProperty* p = map.FindProperty("levelMap")) {
      int levelMap = -1;
      if (p->value.is_number_integer() && JsonToInt(p->value, levelMap) && levelMap >= 0)
        m_plan.levelMap = levelMap;
      else
        MapError("levelMap", "expected a whole number from 0");
    }
    if (const TiledProperty* p = map.FindProperty("theme")) JsonToString(p->value, m_plan.theme);

    // Map properties: bare names are fields of the root component, "Type.field" any
    // component of the root; `worldOrigin` is the loader's own.
    const LevelTemplateInfo& root = LevelTemplateInfoOf(m_engine, m_opt.rootTemplate);
    if (!root.found) {
      MapError("", "root template: " + root.why);
      return;
    }
    for (const TiledProperty& p : map.properties) {
      if (p.name == "worldOrigin") continue;
      std::string type, field;
      int index = -1;
      // A bare name is taken whole, with index -1; a list element needs the "Type.field[0]" form.
      if (p.name.find('.') == std::string::npos) {
        type = m_opt.rootComponent;
        field = p.name;
        // The catalogue reads these itself; they fill the root component once it has one.
        if ((p.name == "theme" || p.name == "levelMap") && !root.Has(type)) continue;
      } else if (!LevelPropertyReader::SplitName(p.name, type, field, index)) {
        MapError(p.name, "a property is named \"field\" (of " + m_opt.rootComponent + ") or \"Type.field\"");
        continue;
      }
      m_properties.Add(nullptr, root, m_opt.rootTemplate, p, type, field, index, m_rootOverrides);
    }
  }

  // Resolves a class once per plan. The class is enough as key because the theme folder stays the
  // same while objects are planned; ReadMapHeader must have set it before.
  const std::string& FindTemplate(const std::string& cls) {
    auto it = m_templateOf.find(cls);
    if (it == m_templateOf.end())
      it = m_templateOf
               .emplace(cls, LevelTemplatePath(m_engine, m_opt.templateFolder, m_plan.themeFolder, cls,
                                               m_opt.classFolders))
               .first;
    return it->second;
  }

  // Turns one object into a document node and a plan entry. Each early return has reported its
  // fault and adds neither, so the remaining objects are still checked.
  void PlanObject(const TiledObject& o) {
    // The id is recorded before the other checks, so a repeat is noticed even if the first object
    // with it was faulty.
    if (!m_seenIds.insert(o.id).second) {
      Error(o, "id", "the id " + std::to_string(o.id) + " is used twice");
      return;
    }
    if (o.cls.empty()) {
      Error(o, "class", "the object has no class (set its class to the template's name)");
      return;
    }
    // The class becomes part of a template path, where a slash or dot would pick another folder or
    // file name, as "../Ball" would.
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
    e.worldBounds = LevelWorldBounds(o, e.place);
    if (std::string key, why; !CheckLevelPlacement(o, e.place, e.worldBounds, key, why)) {
      Error(o, key, why);
      return;
    }
    const LevelTemplateInfo& info = LevelTemplateInfoOf(m_engine, e.templatePath);
    if (!info.found) {
      Error(o, "class", "unknown class \"" + o.cls + "\": no template (" + info.why + ")");
      return;
    }
    e.components = info.outline.components;

    json node = {{"id", LevelRefId(o.id)},
                 {"template", e.templatePath},
                 {"name", e.name},
                 {"position", {e.place.position.x, e.place.position.y}}};
    if (e.place.angle != 0) node["rotation"] = e.place.angle;
    json overrides = json::object();
    std::string key, why;
    // Shape values go in before the properties. A property for a whole field assigns its key, so
    // it replaces a value the shape gave under the same key.
    if (!LevelShapeOverrides(o, e.place, info.outline, m_opt.groundClass, overrides, key, why)) {
      Error(o, key, why);
      return;
    }
    for (const TiledProperty& p : o.properties) {
      // Handled before SplitName, which would refuse a name without a dot. The layer belongs to
      // the node itself, not to a component's overrides.
      if (p.name == "layer") {
        LayerProperty(o, p, node);
        continue;
      }
      std::string type, field;
      int index = -1;
      if (!LevelPropertyReader::SplitName(p.name, type, field, index)) {
        Error(o, p.name, "unknown property: name it \"Type.field\" after a component of the template");
        continue;
      }
      m_properties.Add(&o, info, e.templatePath, p, type, field, index, overrides);
    }
    // Moved, not copied: m_properties may hold pointers to lists inside these overrides until
    // CheckLists runs, and a move leaves those lists where they are.
    if (!overrides.empty()) node["overrides"] = std::move(overrides);
    // Node and entry are added together, after the last return, so m_children and plan.entries
    // match in length and order. InstantiateLevel counts on that.
    m_children.push_back(std::move(node));
    m_plan.entries.push_back(std::move(e));
  }

  /// The wall along the map's left edge. It goes before the map's objects, which stay the
  /// last children of the root in plan order.
  void PlanLeftWall() {
    // The wall gets a node but no plan entry, so it receives no LevelObject and no place in the
    // result's object map.
    const LevelTemplateInfo& info = LevelTemplateInfoOf(m_engine, m_opt.leftWallTemplate);
    if (!info.found || !info.Has("BoxCollider2D")) {
      MapError("", "left wall template: " +
                       (info.found ? m_opt.leftWallTemplate + " has no BoxCollider2D" : info.why));
      return;
    }
    // The centre lies half the thickness left of the map, so a box centred there touches the edge
    // from outside. The reach counts above and below: a map 10 units high with a reach of 3 would
    // give a height of 16.
    const Rect b = m_plan.frame.Bounds();
    const float height = b.h + 2.0f * kLevelWallReach;
    json node = {{"template", m_opt.leftWallTemplate},
                 {"name", kLevelWallName},
                 {"position", {b.x - 0.5f * kLevelWallThickness, b.y + 0.5f * b.h}},
                 {"overrides", {{"BoxCollider2D.size", {kLevelWallThickness, height}}}}};
    m_children.insert(m_children.begin(), std::move(node));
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

  LevelPlan& m_plan;
  const LevelOptions& m_opt;
  Engine& m_engine;
  LevelPropertyReader m_properties;
  json m_root = json::object();
  json m_rootOverrides = json::object();
  json m_children = json::array();
  std::set<int> m_seenIds;
  std::map<std::string, std::string> m_templateOf;  // class -> template path
};

// The shared second half of both planning functions. Read errors come in with the map and make Run
// return at once. The joint check runs in either case and may add errors after the document is
// written, so ok() decides whether a plan can be used, not the presence of a document.
LevelPlan Plan(Engine& engine, TiledMap map, std::vector<LevelError> errors, const LevelOptions& options) {
  LevelPlan plan;
  plan.map = std::move(map);
  plan.errors = std::move(errors);
  Planner(engine, plan, options).Run();
  CheckLevelJoints(plan, engine.types());
  return plan;
}

}  // namespace

// Walks the objects by rising Tiled id, the map's key order, so of two Gates with ids 4 and 9 the
// one with id 4 is returned. The stored pointers are dereferenced, so the objects must still
// exist.
GameObject* LevelLoadResult::FindByClass(std::string_view cls) const {
  for (const auto& [id, go] : objects)
    if (const LevelObject* lo = go->GetComponent<LevelObject>(); lo && lo->className == cls) return go;
  return nullptr;
}

LevelPlan PlanLevel(Engine& engine, std::string_view path, const LevelOptions& options) {
  std::vector<LevelError> errors;
  TiledMap map = ReadTiledMap(path, errors);
  return Plan(engine, std::move(map), std::move(errors), options);
}

LevelPlan PlanLevelText(Engine& engine, std::string_view text, std::string_view path,
                        const LevelOptions& options) {
  std::vector<LevelError> errors;
  TiledMap map = ParseTiledMap(text, path, errors);
  return Plan(engine, std::move(map), std::move(errors), options);
}

LevelLoadResult InstantiateLevel(Engine& engine, const LevelPlan& plan, Transform* parent) {
  LevelLoadResult result;
  if (!plan.ok()) {
    result.errors = plan.errors;
    return result;
  }
  // The document goes in under the map's file name, which is how errors in the level itself are
  // told below from errors in a template file.
  InstantiateResult r = Templates::InstantiateDocument(engine, plan.document, plan.map.file, parent);
  if (!r.ok()) {
    // Left for the template reader: map its object path back to the Tiled object.
    for (const LoadError& e : r.errors) {
      LevelError le{e.file, 0, "", e.field, e.message};
      const auto slash = e.object.find('/');
      if (e.file == plan.map.file && slash != std::string::npos) {
        // For "Map/Gate/Door" the first slash is at 3 and the next at 8, which cuts out "Gate".
        // Without a second slash the count is huge and substr stops at the end of the text.
        const std::string name = e.object.substr(slash + 1, e.object.find('/', slash + 1) - slash - 1);
        int matches = 0;
        for (const LevelPlan::Entry& en : plan.entries)
          if (en.name == name) {
            le.objectId = en.id;
            ++matches;
          }
        // Names need not be unique. With two objects called "Gate" the id cannot be told, so it
        // goes back to 0 and the name alone is reported.
        if (matches != 1) le.objectId = 0;
        le.objectName = name;
      } else if (!e.object.empty()) {
        le.message = "object \"" + e.object + "\": " + le.message;
      }
      result.errors.push_back(std::move(le));
    }
    return result;
  }
  // Box2D neither checks nor survives too many overlapping shapes (BroadPhaseBudget.h): a
  // level past it is taken down before any step sees it.
  if (auto* world = engine.GetSystem<PhysicsWorld>()) {
    const BroadPhaseLoad load = MeasureBroadPhase(*world);
    if (!load.fits()) {
      result.errors.push_back(
          {plan.map.file, 0, "", "",
           "too many colliders in one place: " + std::to_string(load.proxies) +
               " collider shapes overlap in " +
               (load.pairs > MaxBroadPhasePairs() ? "more than " + std::to_string(MaxBroadPhasePairs())
                                                  : std::to_string(load.pairs)) +
               " pairs; the physics engine takes at most " + std::to_string(MaxBroadPhasePairs()) +
               " pairs and " + std::to_string(MaxBroadPhaseProxies()) + " shapes"});
      // The result's root and objects are filled in further down, so what is returned here holds
      // no pointer to the objects being destroyed.
      for (GameObject* root : r.roots) {
        root->SetActive(false);  // the colliders leave the physics world now, not at the frame's end
        engine.Destroy(root);
      }
      return result;
    }
  }
  result.root = r.root;
  Transform& rootT = r.root->transform();
  // The document made the level's objects in plan order, after the root template's own children.
  const int first = rootT.childCount() - static_cast<int>(plan.entries.size());
  // With two children from the root template, a left wall and three objects there are six
  // children, so first is 3 and child 3 belongs to entry 0. A negative first would mean fewer
  // children than entries, and then nothing is tagged.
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

// Errors from either stage arrive in r.errors, so one log call covers both.
LevelLoadResult LoadLevel(Engine& engine, std::string_view path, const LevelOptions& options,
                          Transform* parent) {
  LevelLoadResult r = InstantiateLevel(engine, PlanLevel(engine, path, options), parent);
  if (!r.errors.empty()) Log::Error(r.ErrorText());
  return r;
}

void ClearLevelCache(Engine& engine) { ClearLevelTemplateInfo(engine); }

}  // namespace engine
