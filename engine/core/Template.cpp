/*
 * Turns JSON documents into live object trees and writes live trees back as JSON. A build runs in
 * fixed stages: the objects are made and their references collected, the references are resolved,
 * the trees are checked, and then the objects are either finished or all destroyed. Errors from
 * these stages, nested templates included, gather in one list, and a single entry is enough to
 * reject the whole document. Building from a path, nesting and outlining share one cache of parsed
 * files per engine.
 */
#include "engine/core/Template.h"

#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/LayerSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WorldLimits.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Documents sit at depth 0 to 16, so a chain of 17 loads and the next template reference is
// refused. This is what ends a template that includes itself, in a build and in an outline.
constexpr int kMaxNesting = 16;

struct CachedDoc {
  std::shared_ptr<const json> doc;
  DataFileError error;  // why it could not be loaded
};
/// The parsed documents of one engine, by data path.
struct DocumentCache {
  // Map nodes stay put when others are added, so a reference from LoadDoc survives the loads that
  // nested templates cause while it is still in use.
  std::map<std::string, CachedDoc, std::less<>> docs;
};

const CachedDoc& LoadDoc(Engine& engine, std::string_view path) {
  auto& cache = engine.Service<DocumentCache>().docs;
  // Keyed by data folder and path, so a switched data folder never reads a stale file.
  const std::string key = DataRoot().string() + "|" + std::string(path);
  // A failed load is an entry too: a missing file keeps giving the same error, without another
  // look at the disk, until ClearCache.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  CachedDoc entry;
  if (auto doc = LoadDataFile(path, &entry.error)) entry.doc = std::make_shared<const json>(std::move(*doc));
  return cache.emplace(key, std::move(entry)).first->second;
}

/// The root object of a document: its "root", else the first of its "objects"; null when
/// it has neither.
const json* FirstRoot(const json& doc, bool& single) {
  single = false;
  // The flag tells callers which form was found, because only a "root" document may be nested. A
  // "root" that is not an object falls through to "objects".
  if (const json* root = JsonMember(doc, "root"); root && root->is_object()) {
    single = true;
    return root;
  }
  if (const json* objects = JsonMember(doc, "objects"); objects && objects->is_array() && !objects->empty())
    if ((*objects)[0].is_object()) return &(*objects)[0];
  return nullptr;
}

bool CollectOutline(Engine& engine, std::string_view path, int depth, TemplateOutline& out,
                    std::string& why) {
  const CachedDoc& cached = LoadDoc(engine, path);
  if (!cached.doc) {
    why = "\"" + std::string(path) + "\" " +
          (cached.error.kind == DataFileError::Kind::Missing ? "does not exist"
                                                             : "is unusable: " + cached.error.Detail());
    return false;
  }
  bool single = false;
  const json* root = FirstRoot(*cached.doc, single);
  // The outermost document may be a scene, outlined by its first object; one reached through
  // "template" must have a "root".
  if (!root || (depth > 0 && !single)) {
    why = "\"" + std::string(path) + "\" is not a template document with a \"root\"";
    return false;
  }
  if (depth == 0) out.hasRoot = single;
  if (const json* inner = JsonMember(*root, "template"); inner && inner->is_string()) {
    if (depth >= kMaxNesting) {
      why = "templates nest too deep at \"" + std::string(path) + "\"";
      return false;
    }
    // The inner template goes first, as in a build: if it has A and B and this root adds C, the
    // list is A, B, C.
    if (!CollectOutline(engine, inner->get<std::string>(), depth + 1, out, why)) return false;
  }
  if (const json* comps = JsonMember(*root, "components"); comps && comps->is_array())
    for (const json& c : *comps)
      if (const json* type = JsonMember(c, "type"); type && type->is_string())
        out.components.push_back(type->get<std::string>());
  return true;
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
      // The nested builder has already recorded the reason, and null means no object was made, so
      // there is nothing to undo.
      if (go == nullptr) return nullptr;
      // Without a name in the node the template's own name stays: a root called "Sparkle" remains
      // "Sparkle". A node that spells out "GameObject" counts as unnamed.
      go->SetName(name == "GameObject" ? go->name() : name);
    } else {
      // The object is held back until FinishConstruction, which runs only when the whole document
      // proved free of errors.
      go = &m_engine.CreateObjectDeferred(name, parent);
    }

    static const char* kKeys[] = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                  "rotation", "scale", "components", "children", "template", "overrides"};
    for (const auto& [key, value] : node.items()) {
      (void)value;
      // An unknown key is an error, yet the build goes on, so one run can report several mistakes.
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
    // Overrides come before the node's own components, so they reach what the template brought and
    // not a component of the same type listed here.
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
    // Runs after all nodes are built, so an object may refer to one that comes later in the
    // document. Ids inside a nested template are unknown here; its own builder held them.
    for (Pending& p : m_pending) {
      auto it = m_ids.find(p.id);
      GameObject* target =
          (it != m_ids.end() && it->second->target) ? static_cast<GameObject*>(it->second->target) : nullptr;
      if (!target) {
        Error(p.object, p.field, "missing reference: no object with id \"" + p.id + "\"");
        continue;
      }
      // "Transform" passes without being looked up in the registry, and an empty type skips the
      // test because the data asked for none.
      if (!p.type.empty() && !m_engine.types().Has(p.type) && p.type != "Transform") {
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
    const CachedDoc& cached = LoadDoc(m_engine, ref);
    if (!cached.doc) {
      Error(path, "template", "template \"" + ref + "\": " + cached.error.Detail());
      return nullptr;
    }
    const json& doc = *cached.doc;
    const auto root = doc.is_object() ? doc.find("root") : doc.end();
    if (!doc.is_object() || root == doc.end()) {
      Error(path, "template", "template \"" + ref + "\" has no \"root\" object");
      return nullptr;
    }
    // The nested document gets its own ids and file name, and its error paths start afresh at its
    // root. Its references are resolved before returning, so one template can be used twice in a
    // document without its ids clashing.
    Builder inner(m_engine, ref, m_errors, m_depth + 1);
    GameObject* go = inner.Build(*root, parent, "");
    inner.ResolveRefs();
    return go;
  }

  // Only keys present in the node are applied, so on a nested template the rest keep the values
  // its own document gave them.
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
      bool active = true;
      if (JsonToBool(*it, active))
        go.SetActive(active);
      else
        Error(path, "active", "expected true or false");
    }
    Transform& t = go.transform();
    // Far out, a float cannot place anything reliably (WorldLimits.h).
    const float far = kMaxWorldCoordinate, big = static_cast<float>(kMaxDataMagnitude);
    if (auto it = node.find("position"); it != node.end()) {
      // Starting from the current value lets a two-number list keep z: on a template at z 5, [1,
      // 2] gives (1, 2, 5).
      Vec3 p = t.localPosition();
      if (ReadVec3(*it, p, far))
        t.SetLocalPosition(p);
      else
        Error(path, "position", "expected [x, y] or [x, y, z], each within 100000 of the origin");
    }
    if (auto it = node.find("rotation"); it != node.end()) {
      Vec3 r = t.localEulerAngles();
      // A plain number sets z and leaves x and y: 15 on (0, 0, 0) gives (0, 0, 15). One out of
      // range falls to ReadVec3, which refuses it as no array.
      if ((JsonToFloat(*it, r.z) && std::fabs(r.z) <= big) || ReadVec3(*it, r, big))
        t.SetLocalEulerAngles(r);
      else
        Error(path, "rotation", "expected degrees or [x, y, z], each within 1e6");
    }
    if (auto it = node.find("scale"); it != node.end()) {
      Vec3 s = t.localScale();
      float all = 1;
      // One number sets all three axes, z included, whereas [2, 3] keeps the current z.
      if (JsonToFloat(*it, all) && std::fabs(all) <= big)
        t.SetLocalScale({all, all, all});
      else if (!it->is_number() && ReadVec3(*it, s, big))
        t.SetLocalScale(s);
      else
        Error(path, "scale", "expected a number or [x, y] or [x, y, z], each within 1e6");
    }
  }

  /// [x, y(, z)] with every |value| <= `limit`.
  static bool ReadVec3(const json& j, Vec3& v, float limit) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    // Works on a copy, so a bad later element leaves the caller's vector untouched.
    Vec3 out = v;
    if (!JsonToFloat(j[0], out.x) || !JsonToFloat(j[1], out.y)) return false;
    if (j.size() == 3 && !JsonToFloat(j[2], out.z)) return false;
    // Written as a negated "within" test so that NaN, which fails every such comparison, is
    // rejected too.
    if (!(std::fabs(out.x) <= limit && std::fabs(out.y) <= limit && std::fabs(out.z) <= limit)) return false;
    v = out;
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
    std::unique_ptr<Component> comp = m_engine.types().Create(type);
    if (!comp) {
      Error(path, "", "unknown component type \"" + type + "\"");
      return;
    }
    // The component is filled and switched on or off before it is attached, so the object receives
    // it with its plain data in place; references follow in ResolveRefs.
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
    // Grouped by type so that each component gets its fields in one Read: "ParticleEmitter.rate":
    // 20 is stored under "ParticleEmitter" as "rate": 20.
    std::map<std::string, json> byType;
    for (const auto& [key, value] : overrides.items()) {
      // The split is at the first dot: "A.b.c" is field "b.c" of A, while ".b" and "A." are
      // refused.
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
    if (!fields.is_object()) {
      Error(path, "", "fields of " + std::string(comp.TypeName()) + " must be an object");
      return;
    }
    // The callback only records a reference, because its target may not be built yet. References
    // in overrides land here as well, so they are looked up among the ids of the document that
    // wrote the override, not those of the template.
    FieldReadOptions options{
        FieldMode::Strict, m_file, path, prefix,
        [&](std::string id, std::string type, std::unique_ptr<RefSlot> slot, std::string field) {
          m_pending.push_back({std::move(id), std::move(type), std::move(slot), path, field});
        }};
    ReadFields(comp, fields, options, m_errors);
  }

  void Error(const std::string& object, std::string field, std::string message) {
    m_errors.push_back({m_file, object, std::move(field), std::move(message)});
  }

  Engine& m_engine;
  std::string m_file;
  std::vector<LoadError>& m_errors;
  int m_depth;
  // Holds the shared life record instead of a bare pointer, so ResolveRefs can test its target
  // before use. A repeated id stays with the first object that claimed it.
  std::unordered_map<std::string, std::shared_ptr<ObjectLife>> m_ids;
  std::vector<Pending> m_pending;
};

/// Asks every component of the tree for values that cannot work (`Component::CheckFields`).
void CheckTree(const GameObject& go, const std::string& parentPath, const std::string& file,
               std::vector<LoadError>& errors) {
  const std::string path = parentPath.empty() ? go.name() : parentPath + "/" + go.name();
  std::vector<FieldProblem> problems;
  // Objects made by nested templates are covered too, and reported under the outer file with their
  // path from the outer root.
  for (const auto& comp : go.components()) {
    problems.clear();
    comp->CheckFields(problems);
    for (FieldProblem& p : problems)
      errors.push_back({file, path, std::string(comp->TypeName()) + "." + p.field, std::move(p.message)});
  }
  for (const Transform* child : go.transform().children()) CheckTree(child->gameObject(), path, file, errors);
}

/// A layer as data writes it: its name, or its number when it has none (which no document
/// can load, so the loss shows).
json LayerName(int layer) {
  const std::string& name = LayerSettings::Current().names[static_cast<std::size_t>(layer)];
  return name.empty() ? json(layer) : json(name);
}

}  // namespace

bool TemplateOutline::Has(std::string_view type) const {
  return std::find(components.begin(), components.end(), type) != components.end();
}

std::string InstantiateResult::ErrorText() const {
  std::string s;
  for (const LoadError& e : errors) s += e.ToString() + "\n";
  return s;
}

InstantiateResult Templates::InstantiateDocument(Engine& engine, const json& doc, std::string_view file,
                                                 Transform* parent) {
  InstantiateResult result;
  const std::string fileName(file);
  if (parent != nullptr && &parent->gameObject().engine() != &engine) {
    result.errors.push_back({fileName, "", "", "the parent belongs to another engine"});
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
  // These point into the document and keep its order, with "root" first, so that one becomes the
  // result's root when both keys are there.
  std::vector<const json*> nodes;
  if (auto it = doc.find("root"); it != doc.end()) nodes.push_back(&*it);
  if (auto it = doc.find("objects"); it != doc.end()) {
    if (!it->is_array())
      result.errors.push_back({fileName, "", "objects", "expected a list"});
    else
      for (const json& n : *it) nodes.push_back(&n);
  }
  // Stays quiet when an earlier error is already listed, such as "objects" not being a list; an
  // empty "objects" alone does get this message.
  if (nodes.empty() && result.errors.empty())
    result.errors.push_back({fileName, "", "", "the document has no \"root\" and no \"objects\""});

  // One builder serves all the roots, so objects of a scene may refer to each other across roots.
  // References are resolved before CheckTree, which therefore sees them filled in.
  Builder builder(engine, fileName, result.errors, 0);
  for (const json* n : nodes)
    if (GameObject* go = builder.Build(*n, parent, "")) result.roots.push_back(go);
  builder.ResolveRefs();
  for (const GameObject* go : result.roots) CheckTree(*go, "", fileName, result.errors);

  // The list of roots is emptied as well, so the caller gets no pointer to a destroyed object; the
  // single root is still null at this point.
  if (!result.errors.empty()) {
    // Nothing woke, so destroying runs no hook of the half-built objects.
    for (GameObject* go : result.roots) engine.DestroyImmediate(*go);
    result.roots.clear();
    return result;
  }
  // Waits until all roots are built, linked and checked, so no object is finished while another
  // root is half made.
  for (GameObject* go : result.roots) engine.FinishConstruction(*go);
  result.root = result.roots.empty() ? nullptr : result.roots.front();
  return result;
}

InstantiateResult Templates::InstantiateText(Engine& engine, std::string_view text, std::string_view file,
                                             Transform* parent) {
  DataFileError error;
  const auto doc = ParseDataText(text, file, &error);
  if (!doc) {
    InstantiateResult r;
    r.errors.push_back({std::string(file), "", "", error.Detail()});
    return r;
  }
  return InstantiateDocument(engine, *doc, file, parent);
}

InstantiateResult Templates::Instantiate(Engine& engine, std::string_view path, Transform* parent) {
  const CachedDoc& cached = LoadDoc(engine, path);
  if (!cached.doc) {
    InstantiateResult r;
    r.errors.push_back({std::string(path), "", "", cached.error.Detail()});
    // Errors are logged only when loading by path; the text and document forms just return them to
    // the caller.
    Log::Error(r.ErrorText());
    return r;
  }
  InstantiateResult r = InstantiateDocument(engine, *cached.doc, path, parent);
  if (!r.errors.empty()) Log::Error(r.ErrorText());
  return r;
}

json Templates::Describe(const GameObject& root) {
  // Ids in pre-order, so references inside the tree can be written.
  std::unordered_map<const GameObject*, std::string> ids;
  // All ids are handed out before anything is written, as a reference may point forward. The stack
  // takes the last child first: with children A and B, the root is o1, B is o2 and A is o3.
  std::vector<const GameObject*> stack{&root};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    ids.emplace(g, "o" + std::to_string(ids.size() + 1));
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  const TypeRegistry& types = root.engine().types();
  const std::function<json(const RefSlot&)> refId = [&](const RefSlot& slot) -> json {
    Object* target = slot.Target();
    if (!target) return nullptr;
    const GameObject* go = dynamic_cast<GameObject*>(target);
    const auto* comp = dynamic_cast<Component*>(target);
    if (!go && comp) go = &comp->gameObject();
    const auto it = ids.find(go);
    if (it == ids.end()) return nullptr;  // outside the tree: cannot be written
    json r = {{"ref", it->second}};
    // A Transform is written as a plain reference to its object; another component adds its
    // registered type, as in {"ref": "o3", "component": "CoinCS"}.
    if (comp && !dynamic_cast<const Transform*>(comp) && !types.NameOf(*comp).empty())
      r["component"] = std::string(types.NameOf(*comp));
    return r;
  };
  // A std::function, so that it can call itself for the children. Nested templates come out
  // expanded, since no "template" key is written.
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
    // Starts as an array so that an object without components writes an empty list; a default json
    // is null, which Build refuses.
    json comps = json::array();
    for (const auto& c : g.components()) {
      // Components added in code are named by their class (AudioRecycle adds its source).
      const std::string_view type = types.NameOf(*c);
      // A component the registry has no name for could not be named in the document, and one due
      // to be destroyed is left out.
      if (type.empty() || c->IsDestroyRequested()) continue;
      comps.push_back({{"type", std::string(type)},
                       {"enabled", c->enabled()},
                       {"fields", json(WriteFields(*c, {.refId = refId}))}});
    }
    n["components"] = std::move(comps);
    json children = json::array();
    for (Transform* c : t.children()) children.push_back(node(c->gameObject()));
    n["children"] = std::move(children);
    return n;
  };
  return json{{"root", node(root)}};
}

std::optional<TemplateOutline> Templates::Outline(Engine& engine, std::string_view path, std::string* why) {
  TemplateOutline out;
  std::string reason;
  if (CollectOutline(engine, path, 0, out, reason)) return out;
  if (why) *why = reason;
  return std::nullopt;
}

// Forgets failed loads as well as documents, so a file added since is found. References that
// LoadDoc returned die here, so this must not run in the middle of a build.
void Templates::ClearCache(Engine& engine) { engine.Service<DocumentCache>().docs.clear(); }

}  // namespace engine
