/*
 * Checks a planned level for joints that have no body to hold, without building the level. For
 * each joint component it looks first at the object's own `body` property, then for a Rigidbody2D
 * among the entry's components, and last in the template file and the templates it builds on. What
 * it finds is appended to the plan's errors; the rest of the plan stays as it was.
 */
#include "engine/level/LevelJoints.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelLoader.h"
#include "engine/physics/Joint2D.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"

namespace engine {

using nlohmann::json;

namespace {

// Ends a chain of templates that refers back to itself: depths 0 to 16 are read, at most 17 files.
constexpr int kMaxTemplateNesting = 16;
constexpr const char* kBody = "Rigidbody2D";

bool Has(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// A field written as null counts as not filled.
bool Named(const json& v) { return !v.is_null(); }

/// Whether the template (or one it builds on) fills `type`'s `body` field itself.
bool TemplateNamesBody(const std::string& path, const std::string& type, int depth) {
  const auto full = ResolveDataPath(path);
  std::error_code ec;
  if (!full || !std::filesystem::is_regular_file(*full, ec)) return false;
  const std::optional<std::string> text = ReadWholeFile(*full);
  // With exceptions switched off, malformed text parses to a discarded value, which the object
  // test below turns into "no body named", just like an unreadable file.
  const json doc = text ? json::parse(*text, nullptr, false) : json();
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) return false;
  const json& root = doc["root"];
  // Overrides use one flat key of type and field, while the component list further down nests the
  // field under `fields`.
  if (auto it = root.find("overrides"); it != root.end() && it->is_object())
    if (auto o = it->find(type + ".body"); o != it->end() && Named(*o)) return true;
  if (auto it = root.find("components"); it != root.end() && it->is_array())
    for (const json& c : *it)
      if (c.is_object() && c.value("type", std::string()) == type)
        if (auto f = c.find("fields"); f != c.end() && f->is_object())
          if (auto b = f->find("body"); b != f->end() && Named(*b)) return true;
  // The base template is consulted only when this one names no body.
  if (auto it = root.find("template"); it != root.end() && it->is_string() && depth < kMaxTemplateNesting)
    return TemplateNamesBody(it->get<std::string>(), type, depth + 1);
  return false;
}

class JointCheck {
 public:
  JointCheck(LevelPlan& plan, TypeRegistry& registry) : m_plan(plan), m_registry(registry) {}

  void Run() {
    for (const LevelPlan::Entry& e : m_plan.entries) {
      const TiledObject* o = m_plan.map.FindObject(e.id);
      if (o == nullptr) continue;
      for (const std::string& type : e.components)
        if (IsJoint(type)) CheckJoint(e, *o, type);
    }
  }

 private:
  // Makes one throwaway component per type name to test its class, and remembers the answer. For
  // an unknown name Create returns null, the cast stays null and the type is noted as not a joint.
  bool IsJoint(const std::string& type) {
    auto it = m_isJoint.find(type);
    if (it == m_isJoint.end()) {
      const std::unique_ptr<Component> probe = m_registry.Create(type);
      it = m_isJoint.emplace(type, dynamic_cast<Joint2D*>(probe.get()) != nullptr).first;
    }
    return it->second;
  }

  void CheckJoint(const LevelPlan::Entry& e, const TiledObject& o, const std::string& type) {
    const std::string bodyName = type + ".body";
    const TiledProperty* body = o.FindProperty(bodyName);
    const TiledProperty* connected = o.FindProperty(type + ".connectedBody");
    // Checked only when present: a joint without a `connectedBody` property is no error here.
    if (connected != nullptr) CheckTarget(o, *connected);
    // Id 0 counts as no object. With 12 the named object is checked and the search ends there;
    // with 0 the joint still needs a body from its own components or template.
    if (body != nullptr && body->type == "object" && body->value.is_number_integer() &&
        body->value.get<int>() != 0) {
      CheckTarget(o, *body);
      return;
    }
    // The template test reads files, so it comes second and is skipped when the entry already has
    // a body.
    if (Has(e.components, kBody) || TemplateNamesBody(e.templatePath, type, 0)) return;
    Error(o, bodyName,
          "the joint holds no body: name the object it holds (one with a Rigidbody2D), or put the joint on a "
          "template with a Rigidbody2D (\"" +
              e.templatePath + "\" has none)");
  }

  /// An object property naming another object of the level: that object must have a body.
  void CheckTarget(const TiledObject& o, const TiledProperty& p) {
    if (p.type != "object" || !p.value.is_number_integer()) return;  // the planner reports it
    const int id = p.value.get<int>();
    if (id == 0) return;
    const auto target = std::find_if(m_plan.entries.begin(), m_plan.entries.end(),
                                     [&](const LevelPlan::Entry& t) { return t.id == id; });
    if (target == m_plan.entries.end()) return;  // dangling: the planner reports it
    if (Has(target->components, kBody)) return;
    Error(o, p.name,
          "object " + std::to_string(id) + " \"" + target->name + "\" has no Rigidbody2D (its template \"" +
              target->templatePath + "\" has none), so no joint can hold it");
  }

  void Error(const TiledObject& o, std::string property, std::string message) {
    // Run is looping over the plan's entries at this point; errors are a separate list, so adding
    // to it leaves that loop intact.
    m_plan.errors.push_back({m_plan.map.file, o.id, o.name, std::move(property), std::move(message)});
  }

  // Both references must outlive the checker, which CheckLevelJoints ensures by creating it for a
  // single call.
  LevelPlan& m_plan;
  TypeRegistry& m_registry;
  std::map<std::string, bool> m_isJoint;
};

}  // namespace

void CheckLevelJoints(LevelPlan& plan, TypeRegistry& registry) { JointCheck(plan, registry).Run(); }

}  // namespace engine
