#include "engine/core/Template.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/LayerSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr int kMaxNesting = 16;

TypeRegistry* g_registry = nullptr;
TypeRegistry& Registry() { return g_registry ? *g_registry : TypeRegistry::Global(); }

struct CachedDoc {
  std::shared_ptr<const json> doc;
  std::string error;  // why it could not be read or parsed
};
std::map<std::string, CachedDoc, std::less<>>& Cache() {
  static std::map<std::string, CachedDoc, std::less<>> cache;
  return cache;
}

const CachedDoc& LoadDoc(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  CachedDoc entry;
  std::string why;
  if (const auto full = ResolveDataPath(path, &why)) {
    if (const auto text = ReadWholeFile(*full)) {
      json doc = json::parse(*text, nullptr, false);
      if (doc.is_discarded())
        entry.error = "not valid JSON";
      else
        entry.doc = std::make_shared<const json>(std::move(doc));
    } else {
      entry.error = "cannot be read";
    }
  } else {
    entry.error = why;
  }
  return cache.emplace(std::string(path), std::move(entry)).first->second;
}

/// Builds the trees of one document; nested templates get a builder of their own.
class Builder {
 public:
  Builder(Engine& engine, std::string file, std::vector<LoadError>& errors, int depth)
      : m_engine(engine), m_file(std::move(file)), m_errors(errors), m_depth(depth) {}

  /// Builds `node` under `parent`; returns the object made (null only when nothing could be).
  GameObject* Build(const json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) {
      Error(parentPath, "", "an object entry must be a JSON object");
      return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
      if (it->is_string())
        name = it->get<std::string>();
      else
        Error(parentPath, "name", "expected a text");
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;

    GameObject* go = nullptr;
    if (auto it = node.find("template"); it != node.end()) {
      go = BuildNested(*it, parent, path);
      if (go == nullptr) return nullptr;
      go->SetName(name == "GameObject" ? go->name() : name);
    } else {
      go = &m_engine.CreateObjectDeferred(name, parent);
    }

    static const char* kKeys[] = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                  "rotation", "scale", "components", "children", "template", "overrides"};
    for (const auto& [key, value] : node.items()) {
      (void)value;
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
        Error(path, "", "unknown key \"" + key + "\"");
    }
    if (auto it = node.find("id"); it != node.end()) {
      if (!it->is_string())
        Error(path, "id", "expected a text");
      else if (!m_ids.emplace(it->get<std::string>(), go->Life()).second)
        Error(path, "id", "the id \"" + it->get<std::string>() + "\" is used twice");
    }
    ReadObjectKeys(node, *go, path);
    if (auto it = node.find("overrides"); it != node.end()) ApplyOverrides(*it, *go, path);
    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array())
        Error(path, "components", "expected a list");
      else
        for (const json& c : *it) AddComponent(c, *go, path);
    }
    if (auto it = node.find("children"); it != node.end()) {
      if (!it->is_array())
        Error(path, "children", "expected a list");
      else
        for (const json& child : *it) Build(child, &go->transform(), path);
    }
    return go;
  }

  /// Fills the references recorded while building.
  void ResolveRefs() {
    for (Pending& p : m_pending) {
      auto it = m_ids.find(p.id);
      GameObject* target =
          (it != m_ids.end() && it->second->target) ? static_cast<GameObject*>(it->second->target) : nullptr;
      if (!target) {
        Error(p.object, p.field, "missing reference: no object with id \"" + p.id + "\"");
        continue;
      }
      if (!p.type.empty() && !Registry().Has(p.type) && p.type != "Transform") {
        Error(p.object, p.field, "unknown component type \"" + p.type + "\"");
        continue;
      }
      if (!p.slot->AssignFrom(*target, p.type))
        Error(p.object, p.field,
              "object \"" + p.id + "\" has no " + (p.type.empty() ? p.slot->TargetTypeName() : p.type) +
                  " for a reference to " + p.slot->TargetTypeName());
    }
    m_pending.clear();
  }

 private:
  struct Pending {
    std::string id, type;
    std::unique_ptr<RefSlot> slot;
    std::string object, field;
  };

  GameObject* BuildNested(const json& value, Transform* parent, const std::string& path) {
    if (!value.is_string()) {
      Error(path, "template", "expected a template path");
      return nullptr;
    }
    const std::string ref = value.get<std::string>();
    if (m_depth >= kMaxNesting) {
      Error(path, "template", "templates nest too deep (does \"" + ref + "\" include itself?)");
      return nullptr;
    }
    const CachedDoc& cached = LoadDoc(ref);
    if (!cached.doc) {
      Error(path, "template", "template \"" + ref + "\" " + cached.error);
      return nullptr;
    }
    const json& doc = *cached.doc;
    const auto root = doc.is_object() ? doc.find("root") : doc.end();
    if (!doc.is_object() || root == doc.end()) {
      Error(path, "template", "template \"" + ref + "\" has no \"root\" object");
      return nullptr;
    }
    Builder inner(m_engine, ref, m_errors, m_depth + 1);
    GameObject* go = inner.Build(*root, parent, "");
    inner.ResolveRefs();
    return go;
  }

  void ReadObjectKeys(const json& node, GameObject& go, const std::string& path) {
    if (auto it = node.find("tag"); it != node.end()) {
      if (it->is_string())
        go.SetTag(it->get<std::string>());
      else
        Error(path, "tag", "expected a text");
    }
    if (auto it = node.find("layer"); it != node.end()) {
      // Layers are named in data (settings/physics.json), never numbered.
      const LayerSettings& layers = LayerSettings::Current();
      const int layer = it->is_string() ? layers.Find(it->get<std::string>()) : -1;
      if (layer >= 0)
        go.SetLayer(layer);
      else if (it->is_string())
        Error(path, "layer",
              "unknown layer \"" + it->get<std::string>() + "\" (the layers are " + layers.NameList() + ")");
      else
        Error(path, "layer", "expected a layer name (" + layers.NameList() + ")");
    }
    if (auto it = node.find("active"); it != node.end()) {
      if (it->is_boolean())
        go.SetActive(it->get<bool>());
      else
        Error(path, "active", "expected true or false");
    }
    Transform& t = go.transform();
    if (auto it = node.find("position"); it != node.end()) {
      Vec3 p = t.localPosition();
      if (ReadVec3(*it, p))
        t.SetLocalPosition(p);
      else
        Error(path, "position", "expected [x, y] or [x, y, z]");
    }
    if (auto it = node.find("rotation"); it != node.end()) {
      Vec3 r = t.localEulerAngles();
      if (it->is_number()) r.z = it->get<float>();
      if (it->is_number() || ReadVec3(*it, r))
        t.SetLocalEulerAngles(r);
      else
        Error(path, "rotation", "expected degrees or [x, y, z]");
    }
    if (auto it = node.find("scale"); it != node.end()) {
      Vec3 s = t.localScale();
      if (it->is_number()) s = {it->get<float>(), it->get<float>(), it->get<float>()};
      if (it->is_number() || ReadVec3(*it, s))
        t.SetLocalScale(s);
      else
        Error(path, "scale", "expected a number or [x, y] or [x, y, z]");
    }
  }

  static bool ReadVec3(const json& j, Vec3& v) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (const json& e : j)
      if (!e.is_number()) return false;
    v.x = j[0].get<float>();
    v.y = j[1].get<float>();
    if (j.size() == 3) v.z = j[2].get<float>();
    return true;
  }

  void AddComponent(const json& c, GameObject& go, const std::string& path) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Error(path, "", "a component entry needs \"type\"");
      return;
    }
    const std::string type = c["type"].get<std::string>();
    for (const auto& [key, value] : c.items()) {
      (void)value;
      if (key != "type" && key != "fields" && key != "enabled")
        Error(path, type, "unknown key \"" + key + "\" in a component entry");
    }
    std::unique_ptr<Component> comp = Registry().Create(type);
    if (!comp) {
      Error(path, "", "unknown component type \"" + type + "\"");
      return;
    }
    if (auto it = c.find("fields"); it != c.end()) Read(*comp, *it, path, type + ".");
    if (auto it = c.find("enabled"); it != c.end()) {
      if (it->is_boolean())
        comp->SetEnabled(it->get<bool>());
      else
        Error(path, type + ".enabled", "expected true or false");
    }
    go.AddComponent(std::move(comp));
  }

  /// "Type.field": value pairs applied to the first component of that type.
  void ApplyOverrides(const json& overrides, GameObject& go, const std::string& path) {
    if (!overrides.is_object()) {
      Error(path, "overrides", "expected an object of \"Type.field\": value");
      return;
    }
    std::map<std::string, json> byType;
    for (const auto& [key, value] : overrides.items()) {
      const auto dot = key.find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == key.size()) {
        Error(path, key, "an override is named \"Type.field\"");
        continue;
      }
      byType[key.substr(0, dot)][key.substr(dot + 1)] = value;
    }
    for (const auto& [type, fields] : byType) {
      Component* target = nullptr;
      for (const auto& comp : go.components())
        if (comp->TypeName() == type) {
          target = comp.get();
          break;
        }
      if (!target) {
        Error(path, type, "no component " + type + " to override");
        continue;
      }
      Read(*target, fields, path, type + ".");
    }
  }

  void Read(Component& comp, const json& fields, const std::string& path, const std::string& prefix) {
    const std::size_t before = m_errors.size();
    ReadFields(comp, fields, m_file, path, m_errors,
               [&](std::string id, std::string type, std::unique_ptr<RefSlot> slot, std::string field) {
                 m_pending.push_back({std::move(id), std::move(type), std::move(slot), path, prefix + field});
               });
    for (std::size_t i = before; i < m_errors.size(); ++i) m_errors[i].field = prefix + m_errors[i].field;
  }

  void Error(const std::string& object, std::string field, std::string message) {
    m_errors.push_back({m_file, object, std::move(field), std::move(message)});
  }

  Engine& m_engine;
  std::string m_file;
  std::vector<LoadError>& m_errors;
  int m_depth;
  std::unordered_map<std::string, std::shared_ptr<ObjectLife>> m_ids;
  std::vector<Pending> m_pending;
};

/// A layer as data writes it: its name, or its number when it has none (which no document
/// can load, so the loss shows).
json LayerName(int layer) {
  const std::string& name = LayerSettings::Current().names[static_cast<std::size_t>(layer)];
  return name.empty() ? json(layer) : json(name);
}

}  // namespace

std::string LoadError::ToString() const {
  std::string s = file.empty() ? "<document>" : file;
  if (!object.empty()) s += ": object \"" + object + "\"";
  if (!field.empty()) s += ": field \"" + field + "\"";
  return s + ": " + message;
}

std::string InstantiateResult::ErrorText() const {
  std::string s;
  for (const LoadError& e : errors) s += e.ToString() + "\n";
  return s;
}

InstantiateResult Templates::InstantiateDocument(const json& doc, std::string_view file, Transform* parent) {
  InstantiateResult result;
  Engine* engine = Engine::Current();
  const std::string fileName(file);
  if (!engine) {
    result.errors.push_back({fileName, "", "", "no engine to instantiate into"});
    return result;
  }
  if (!doc.is_object()) {
    result.errors.push_back({fileName, "", "", "a document must be a JSON object"});
    return result;
  }
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    if (key != "root" && key != "objects")
      result.errors.push_back(
          {fileName, "", "", "unknown key \"" + key + "\" (expected \"root\" or \"objects\")"});
  }
  std::vector<const json*> nodes;
  if (auto it = doc.find("root"); it != doc.end()) nodes.push_back(&*it);
  if (auto it = doc.find("objects"); it != doc.end()) {
    if (!it->is_array())
      result.errors.push_back({fileName, "", "objects", "expected a list"});
    else
      for (const json& n : *it) nodes.push_back(&n);
  }
  if (nodes.empty() && result.errors.empty())
    result.errors.push_back({fileName, "", "", "the document has no \"root\" and no \"objects\""});

  Builder builder(*engine, fileName, result.errors, 0);
  for (const json* n : nodes)
    if (GameObject* go = builder.Build(*n, parent, "")) result.roots.push_back(go);
  builder.ResolveRefs();

  if (!result.errors.empty()) {
    // Nothing woke, so destroying runs no hook of the half-built objects.
    for (GameObject* go : result.roots) engine->DestroyImmediate(*go);
    result.roots.clear();
    return result;
  }
  for (GameObject* go : result.roots) engine->FinishConstruction(*go);
  result.root = result.roots.empty() ? nullptr : result.roots.front();
  return result;
}

InstantiateResult Templates::InstantiateText(std::string_view text, std::string_view file,
                                             Transform* parent) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    InstantiateResult r;
    r.errors.push_back({std::string(file), "", "", "not valid JSON"});
    return r;
  }
  return InstantiateDocument(doc, file, parent);
}

InstantiateResult Templates::Instantiate(std::string_view path, Transform* parent) {
  const CachedDoc& cached = LoadDoc(path);
  if (!cached.doc) {
    InstantiateResult r;
    r.errors.push_back({std::string(path), "", "", cached.error});
    Log::Error(r.ErrorText());
    return r;
  }
  InstantiateResult r = InstantiateDocument(*cached.doc, path, parent);
  if (!r.errors.empty()) Log::Error(r.ErrorText());
  return r;
}

json Templates::Describe(const GameObject& root) {
  // Ids in pre-order, so references inside the tree can be written.
  std::unordered_map<const GameObject*, std::string> ids;
  std::vector<const GameObject*> stack{&root};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    ids.emplace(g, "o" + std::to_string(ids.size() + 1));
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  const std::function<json(const RefSlot&)> refId = [&](const RefSlot& slot) -> json {
    Object* target = slot.Target();
    if (!target) return nullptr;
    const GameObject* go = dynamic_cast<GameObject*>(target);
    const auto* comp = dynamic_cast<Component*>(target);
    if (!go && comp) go = &comp->gameObject();
    const auto it = ids.find(go);
    if (it == ids.end()) return nullptr;  // outside the tree: cannot be written
    json r = {{"ref", it->second}};
    if (comp && !dynamic_cast<const Transform*>(comp) && !comp->TypeName().empty())
      r["component"] = std::string(comp->TypeName());
    return r;
  };
  std::function<json(const GameObject&)> node = [&](const GameObject& g) {
    const Transform& t = g.transform();
    const Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    json n = {{"id", ids[&g]},
              {"name", g.name()},
              {"tag", g.tag()},
              {"layer", LayerName(g.layer())},
              {"active", g.activeSelf()},
              {"position", {p.x, p.y, p.z}},
              {"rotation", {r.x, r.y, r.z}},
              {"scale", {s.x, s.y, s.z}}};
    json comps = json::array();
    for (const auto& c : g.components()) {
      if (c->TypeName().empty() || c->IsDestroyRequested()) continue;
      comps.push_back({{"type", std::string(c->TypeName())},
                       {"enabled", c->enabled()},
                       {"fields", WriteFields(*c, refId)}});
    }
    n["components"] = std::move(comps);
    json children = json::array();
    for (Transform* c : t.children()) children.push_back(node(c->gameObject()));
    n["children"] = std::move(children);
    return n;
  };
  return json{{"root", node(root)}};
}

void Templates::ClearCache() { Cache().clear(); }
void Templates::SetRegistry(TypeRegistry* registry) { g_registry = registry; }

}  // namespace engine
