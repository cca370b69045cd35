/*
 * Turns property values as Tiled writes them into the JSON that the field reader accepts. Small
 * functions convert a colour, a file path or an object id. For class properties,
 * `ConvertClassValue` lets the component's `Fields` drive a `MemberConverter` over the value; the
 * declared type of each field picks the visitor method, which rewrites the JSON in place through
 * those same functions. Structs recurse with a nested converter, lists convert element by element.
 * A member that cannot be converted goes to `fail` and keeps its value.
 */
#include "engine/level/LevelValues.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/JsonRead.h"
#include "engine/platform/DataPath.h"

namespace engine {

using nlohmann::json;

std::string LevelRefId(int tiledId) { return "tiled:" + std::to_string(tiledId); }

// The alpha pair moves from the front to the back: "#80FF0000" gives "#FF000080", and "#FF0000"
// gains an opaque "FF" to become "#FF0000FF". Only the length and the leading '#' are checked
// here, not the digits.
bool TiledColorToField(const std::string& s, std::string& out) {
  if (s.empty())
    out = "#00000000";
  else if (s.size() == 7 && s[0] == '#')
    out = s + "FF";
  else if (s.size() == 9 && s[0] == '#')
    out = "#" + s.substr(3) + s.substr(1, 2);
  else
    return false;
  return true;
}

// "../art/x.png" from folder "levels/a" comes out as "levels/art/x.png". `out` is set after all
// checks have passed, so on failure it keeps its old value.
bool TiledFileToData(const std::string& baseDir, const std::string& value, std::string& out,
                     std::string& why) {
  if (value.empty()) {
    out.clear();
    return true;
  }
  const std::string path = JoinDataPath(baseDir, value, &why);
  if (path.empty()) return false;
  const auto full = ResolveDataPath(path, &why);
  if (!full) return false;
  std::error_code ec;
  if (!std::filesystem::exists(*full, ec)) {
    why = "the file \"" + path + "\" does not exist";
    return false;
  }
  out = path;
  return true;
}

// The map reader leaves out hidden objects and text notes, so a reference to one of these is
// reported as dangling too.
bool TiledObjectToRef(const TiledMap& map, int id, json& out, std::string& why) {
  if (id == 0) {
    out = nullptr;
    return true;
  }
  if (map.FindObject(id) == nullptr) {
    why = "dangling reference: no object with id " + std::to_string(id) + " in this level";
    return false;
  }
  out = {{"ref", LevelRefId(id)}};
  return true;
}

namespace {

/// Walks a declaration and converts, in place, the Tiled values of the members it meets.
/// Only the kinds Tiled writes differently are touched; everything else is left for the
/// field reader, which reports what does not fit.
class MemberConverter final : public FieldVisitor {
 public:
  /// `values` is an object of member values; `path` goes before member names in failures.
  MemberConverter(json& values, const LevelValueContext& context, std::string path)
      : m_values(values), m_ctx(context), m_path(std::move(path)) {}
  /// Looks only at member `field`, named "" in failures (it is the property itself); when
  /// `element`, its value is one element of that list field.
  void Only(std::string field, bool element) {
    m_only = std::move(field);
    m_oneElement = element;
  }

 protected:
  void VisitBool(std::string_view, bool&) override {}
  void VisitInt(std::string_view, int&) override {}
  void VisitFloat(std::string_view, float&) override {}
  void VisitDouble(std::string_view, double&) override {}
  void VisitString(std::string_view, std::string&) override {}
  // A Tiled class of members x, y (and z) is a vector: Tiled has no vector type.
  void VisitVec2(std::string_view name, Vec2&) override { Vector(name, {"x", "y"}); }
  void VisitVec3(std::string_view name, Vec3&) override { Vector(name, {"x", "y", "z"}); }
  void VisitEnum(std::string_view, int&, const EnumInfo&) override {}
  void VisitColor(std::string_view name, Color&) override {
    json* v = Lookup(name);
    if (!v || !v->is_string()) return;
    std::string field;
    if (TiledColorToField(v->get<std::string>(), field))
      *v = field;
    else
      m_ctx.fail(m_member, "\"" + v->get<std::string>() + "\" is not a colour");
  }
  void VisitAsset(std::string_view name, AssetPath&) override { File(name); }
  void VisitTemplate(std::string_view name, TemplateRef&) override { File(name); }
  void VisitRef(std::string_view name, RefSlot&) override {
    json* v = Lookup(name);
    int id = 0;
    if (!v || !v->is_number_integer() || !JsonToInt(*v, id)) return;
    json ref;
    std::string why;
    if (TiledObjectToRef(m_ctx.map, id, ref, why))
      *v = std::move(ref);
    else
      m_ctx.fail(m_member, why);
  }
  void VisitList(std::string_view name, ListSlot& slot) override {
    // Worked out before `Lookup`, which clears `m_pending`. When the elements are lists
    // themselves, this method is entered again under the same name with `m_pending` set; that
    // inner call must walk its array, not pass the same value to `Element` again.
    const bool one = m_oneElement && !m_pending && name == m_only;
    json* v = Lookup(name);
    if (!v) return;
    // A copy, because looking up an element overwrites `m_member`; without it the second element
    // would be named "list[0][1]" instead of "list[1]".
    const std::string member = m_member;
    if (slot.Size() == 0) slot.Resize(1);  // an element to learn the elements' kind from
    if (one) return Element(*v, member, name, slot);
    if (!v->is_array()) return;
    for (std::size_t i = 0; i < v->size(); ++i)
      Element((*v)[i], member + "[" + std::to_string(i) + "]", name, slot);
  }
  void VisitStruct(std::string_view name, StructSlot& slot) override {
    json* v = Lookup(name);
    if (!v || !v->is_object()) return;
    MemberConverter nested(*v, m_ctx, m_member.empty() ? "" : m_member + ".");
    slot.VisitFields(nested);
  }

 private:
  // Gives the JSON to convert for the field being visited and records its name in `m_member` for
  // failures. A pending list element comes first and is used up at once, so members visited after
  // it are found by name again. Null means the visitor leaves the field alone.
  json* Lookup(std::string_view name) {
    if (m_pending) {
      json* e = m_pending;
      m_pending = nullptr;
      m_member = m_pendingName;
      return e;
    }
    if (!m_only.empty() && name != m_only) return nullptr;
    const auto it = m_values.find(name);
    if (it == m_values.end()) return nullptr;
    m_member = m_only.empty() ? m_path + std::string(name) : "";
    return &*it;
  }
  // Index 0 serves for every element: the slot supplies just the declared kind, while the value
  // comes from `m_pending`.
  void Element(json& value, const std::string& member, std::string_view name, ListSlot& slot) {
    m_pending = &value;
    m_pendingName = member;
    slot.VisitElement(*this, name, 0);
    // Kinds that need no conversion do not call `Lookup`, so the pointer must be cleared here or
    // the next member would take this element's value.
    m_pending = nullptr;
  }
  void Vector(std::string_view name, std::initializer_list<const char*> axes) {
    json* v = Lookup(name);
    if (!v || !v->is_object()) return;
    // Built aside and stored at the end, so a failure leaves the object as it was. For two axes,
    // {"x": 1} becomes [1, 0.0].
    json list = json::array();
    for (const char* axis : axes) {
      const auto it = v->find(axis);
      if (it == v->end()) {
        if (std::string_view(axis) == "z") break;  // a 3-vector's z may be left out
        list.push_back(0.0);                       // a member without a value keeps Tiled's default
        continue;
      }
      if (!it->is_number())
        return m_ctx.fail(m_member, std::string("member \"") + axis + "\" is not a number");
      list.push_back(*it);
    }
    for (const auto& item : v->items()) {
      const std::string& key = item.key();  // a plain name: clang 14 cannot capture a binding
      if (std::find_if(axes.begin(), axes.end(), [&](const char* a) { return key == a; }) == axes.end())
        return m_ctx.fail(m_member, "a vector has the members " +
                                        std::string(axes.size() == 2 ? "x and y" : "x, y and z") +
                                        ", not \"" + key + "\"");
    }
    *v = std::move(list);
  }
  void File(std::string_view name) {
    json* v = Lookup(name);
    if (!v || !v->is_string()) return;
    std::string path, why;
    if (TiledFileToData(m_ctx.baseDir, v->get<std::string>(), path, why))
      *v = path;
    else
      m_ctx.fail(m_member, why);
  }

  json& m_values;
  const LevelValueContext& m_ctx;
  std::string m_path;
  std::string m_only;
  bool m_oneElement = false;
  std::string m_member;
  json* m_pending = nullptr;
  std::string m_pendingName;
};

}  // namespace

// The value is wrapped in a one-member object so that `Lookup` finds it under the field's own
// name; if the component does not visit that field, the value comes back unchanged.
json ConvertClassValue(Component& component, const std::string& field, bool element, const json& value,
                       const LevelValueContext& context) {
  json values = {{field, value}};
  MemberConverter converter(values, context, "");
  converter.Only(field, element);
  component.Fields(converter);
  return std::move(values[field]);
}

}  // namespace engine
