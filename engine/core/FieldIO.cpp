// Reading and writing declared fields as JSON, strictly (hand-written data) or leniently
// (the game's own saved data): the visitors behind templates, levels, settings and the record.
#include "engine/core/FieldIO.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/JsonRead.h"
#include "engine/core/ShortestFloat.h"
#include "engine/core/WorldLimits.h"
#include "engine/platform/DataPath.h"

namespace engine {

using nlohmann::json;
using nlohmann::ordered_json;

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : type.name();
  std::free(name);
  if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
  return out;
}

std::string LoadError::ToString() const {
  std::string s = file.empty() ? "<document>" : file;
  if (!object.empty()) s += ": object \"" + object + "\"";
  if (!field.empty()) s += ": field \"" + field + "\"";
  return s + ": " + message;
}

namespace {

/// [x, y(, z)] or {"x", "y"(, "z")} into `out`; false (out partly written) when not.
bool ReadVec(const json& j, float* out, int minCount, int maxCount) {
  if (j.is_array()) {
    const int n = static_cast<int>(j.size());
    if (n < minCount || n > maxCount) return false;
    for (int i = 0; i < n; ++i)
      if (!JsonToFloat(j[static_cast<std::size_t>(i)], out[i])) return false;
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z"};
    for (const auto& [k, v] : j.items()) {
      int idx = -1;
      for (int i = 0; i < maxCount; ++i)
        if (k == keys[i]) idx = i;
      if (idx < 0 || !JsonToFloat(v, out[idx])) return false;
    }
    return true;
  }
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadColor(const json& j, Color& out) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
      const int hi = HexDigit(s[i]);
      const int lo = HexDigit(s[i + 1]);
      if (hi < 0 || lo < 0) return false;
      ch[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
      if (!JsonToFloat(j[i], ch[i])) return false;
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  return false;
}

class JsonFieldReader final : public FieldVisitor {
 public:
  /// `path` is put before the names of this object's fields ("price.", "lst[2].").
  JsonFieldReader(const json& fields, const FieldReadOptions& options, std::string path,
                  std::vector<LoadError>& errors)
      : m_fields(fields), m_opt(options), m_path(std::move(path)), m_errors(errors) {}

  /// Strict: reports keys that no field declared.
  void Finish() {
    if (m_opt.mode != FieldMode::Strict || !m_fields.is_object()) return;
    for (const auto& [key, value] : m_fields.items()) {
      (void)value;
      if (std::find(m_seen.begin(), m_seen.end(), key) == m_seen.end()) Error(m_path + key, "unknown field");
    }
  }

 protected:
  void VisitBool(std::string_view name, bool& v) override {
    if (const json* j = Lookup(name))
      if (!JsonToBool(*j, v)) Wrong("true or false", *j);
  }
  void VisitInt(std::string_view name, int& v) override {
    if (const json* j = Lookup(name))
      if (!JsonToInt(*j, v)) Wrong("a whole number", *j);
  }
  void VisitFloat(std::string_view name, float& v) override {
    const json* j = Lookup(name);
    float f = 0;
    if (!j) return;
    if (!JsonToFloat(*j, f)) return Wrong("a number", *j);
    if (Sane({f})) v = f;
  }
  void VisitDouble(std::string_view name, double& v) override {
    const json* j = Lookup(name);
    double d = 0;
    if (!j) return;
    if (!JsonToDouble(*j, d)) return Wrong("a number", *j);
    if (Sane({d})) v = d;
  }
  void VisitString(std::string_view name, std::string& v) override {
    if (const json* j = Lookup(name))
      if (!JsonToString(*j, v)) Wrong("a text", *j);
  }
  void VisitVec2(std::string_view name, Vec2& v) override {
    if (const json* j = Lookup(name)) {
      float xy[3] = {v.x, v.y, 0};
      if (!ReadVec(*j, xy, 2, 2))
        Wrong("[x, y]", *j);
      else if (Sane({xy[0], xy[1]}))
        v = {xy[0], xy[1]};
    }
  }
  void VisitVec3(std::string_view name, Vec3& v) override {
    if (const json* j = Lookup(name)) {
      float xyz[3] = {v.x, v.y, v.z};
      if (!ReadVec(*j, xyz, 2, 3))
        Wrong("[x, y] or [x, y, z]", *j);
      else if (Sane({xyz[0], xyz[1], xyz[2]}))
        v = {xyz[0], xyz[1], xyz[2]};
    }
  }
  void VisitColor(std::string_view name, Color& v) override {
    if (const json* j = Lookup(name)) {
      Color c = v;
      if (ReadColor(*j, c))
        v = c;
      else
        Wrong("\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", *j);
    }
  }
  void VisitAsset(std::string_view name, AssetPath& v) override {
    const json* j = Lookup(name);
    if (!j) return;
    std::string p;
    if (!JsonToString(*j, p)) return Wrong("a path under data/", *j);
    std::string why;
    if (!p.empty() && !ResolveDataPath(p, &why)) return Refuse("bad path \"" + p + "\": " + why);
    v.path = p;
  }
  void VisitTemplate(std::string_view name, TemplateRef& v) override {
    const json* j = Lookup(name);
    if (!j) return;
    std::string p;
    if (!JsonToString(*j, p)) return Wrong("a template path under data/", *j);
    if (!p.empty()) {
      std::string why;
      const auto full = ResolveDataPath(p, &why);
      if (!full) return Refuse("bad path \"" + p + "\": " + why);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(*full, ec)) return Refuse("no template \"" + p + "\"");
    }
    v.path = p;
  }
  void VisitEnum(std::string_view name, int& v, const EnumInfo& info) override {
    const json* j = Lookup(name);
    if (!j) return;
    const bool byName = m_opt.mode == FieldMode::Strict && !info.names.empty();
    if (j->is_string() && byName) {
      const std::string s = j->get<std::string>();
      for (const auto& [value, label] : info.names)
        if (label == s) {
          v = value;
          return;
        }
      return Refuse("unknown value \"" + s + "\"");
    }
    int raw = 0;
    if (!JsonToInt(*j, raw)) return Wrong(byName ? "a value name" : "a whole number", *j);
    const bool known = info.names.empty() || std::any_of(info.names.begin(), info.names.end(),
                                                         [&](const auto& n) { return n.first == raw; });
    if (!known) {
      Error(m_name, "unknown value " + std::to_string(raw));
      if (m_opt.mode == FieldMode::Strict) return;
      // Lenient: kept as read, for the owner's repair step to decide.
    }
    v = raw;
  }
  void VisitRef(std::string_view name, RefSlot& slot) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) return slot.Clear();
    const json* id = JsonMember(*j, "ref");
    if (!id || !id->is_string()) return Wrong("{\"ref\": \"<object id>\"} or null", *j);
    std::string type;
    for (const auto& [k, val] : j->items()) {
      if (k == "component" && val.is_string())
        type = val.get<std::string>();
      else if (k != "ref")
        return Refuse("unknown key \"" + k + "\" in a reference");
    }
    if (!m_opt.onRef) return Refuse("references are not allowed here");
    m_opt.onRef(id->get<std::string>(), type, slot.Clone(), m_opt.prefix + m_name);
  }
  void VisitList(std::string_view name, ListSlot& slot) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_array()) return Wrong("a list", *j);
    const std::string listName = m_name;
    slot.Resize(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
      m_element = &(*j)[i];
      m_elementName = listName + "[" + std::to_string(i) + "]";
      slot.VisitElement(*this, name, i);
      m_element = nullptr;
    }
  }
  void VisitStruct(std::string_view name, StructSlot& slot) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_object()) return Wrong("an object", *j);
    JsonFieldReader nested(*j, m_opt, m_name + ".", m_errors);
    slot.VisitFields(nested);
    nested.Finish();
  }

 private:
  /// The value of the field `name`: the list element being visited, else the object's key.
  /// Sets `m_name` to the field's full name for errors.
  const json* Lookup(std::string_view name) {
    if (m_element) {
      const json* e = m_element;
      m_element = nullptr;  // only the element itself; its own fields look in objects again
      m_name = m_elementName;
      return e;
    }
    m_name = m_path + std::string(name);
    if (!m_fields.is_object()) return nullptr;
    m_seen.emplace_back(name);
    return JsonMember(m_fields, name);
  }
  /// A value of the wrong kind: an error, or in lenient mode a repair to the default.
  /// Hand-written numbers must be world-sized (WorldLimits.h): a finite double can still
  /// overflow a float in the physics or a pixel cast. False (reported) when one is not.
  bool Sane(std::initializer_list<double> values) {
    if (m_opt.mode != FieldMode::Strict) return true;
    for (double d : values)
      if (!(std::fabs(d) <= kMaxDataMagnitude)) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "out of range: %g (numbers in data stay within 1e6 either way)", d);
        Refuse(buf);
        return false;
      }
    return true;
  }
  void Wrong(const char* expected, const json& got) {
    Refuse(std::string("expected ") + expected + ", got " + JsonKind(got));
  }
  /// The value is not taken; the field keeps what it held.
  void Refuse(std::string message) {
    if (m_opt.mode == FieldMode::Lenient) message += ", kept the default";
    Error(m_name, std::move(message));
  }
  void Error(const std::string& field, std::string message) {
    m_errors.push_back({m_opt.file, m_opt.object, m_opt.prefix + field, std::move(message)});
  }

  const json& m_fields;
  const FieldReadOptions& m_opt;
  std::string m_path;
  std::vector<LoadError>& m_errors;
  std::vector<std::string> m_seen;
  std::string m_name;
  const json* m_element = nullptr;
  std::string m_elementName;
};

/// A float as the double with the fewest digits that reads back as the same float, so
/// 0.1f is written 0.1 and not 0.10000000149011612.
ordered_json FloatValue(float f) {
  if (!std::isfinite(f)) return 0;
  return ShortestFloat(f);
}

ordered_json DoubleValue(double d) { return std::isfinite(d) ? ordered_json(d) : ordered_json(0); }

class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(const FieldWriteOptions& options) : m_opt(options) {}
  ordered_json Take() { return std::move(m_out); }

 protected:
  void VisitBool(std::string_view n, bool& v) override { Put(n, v); }
  void VisitInt(std::string_view n, int& v) override { Put(n, v); }
  void VisitFloat(std::string_view n, float& v) override { Put(n, FloatValue(v)); }
  void VisitDouble(std::string_view n, double& v) override { Put(n, DoubleValue(v)); }
  void VisitString(std::string_view n, std::string& v) override { Put(n, v); }
  void VisitVec2(std::string_view n, Vec2& v) override {
    Put(n, ordered_json::array({FloatValue(v.x), FloatValue(v.y)}));
  }
  void VisitVec3(std::string_view n, Vec3& v) override {
    Put(n, ordered_json::array({FloatValue(v.x), FloatValue(v.y), FloatValue(v.z)}));
  }
  void VisitColor(std::string_view n, Color& v) override {
    Put(n, ordered_json::array({FloatValue(v.r), FloatValue(v.g), FloatValue(v.b), FloatValue(v.a)}));
  }
  void VisitAsset(std::string_view n, AssetPath& v) override { Put(n, v.path); }
  void VisitTemplate(std::string_view n, TemplateRef& v) override { Put(n, v.path); }
  void VisitEnum(std::string_view n, int& v, const EnumInfo& info) override {
    if (m_opt.mode == FieldMode::Strict)
      for (const auto& [value, label] : info.names)
        if (value == v) return Put(n, std::string(label));
    Put(n, v);
  }
  void VisitRef(std::string_view n, RefSlot& slot) override {
    Put(n, m_opt.refId ? ordered_json(m_opt.refId(slot)) : ordered_json());
  }
  void VisitList(std::string_view n, ListSlot& slot) override {
    const bool outer = m_capture;  // a list inside a list is itself an element
    ordered_json arr = ordered_json::array();
    for (std::size_t i = 0; i < slot.Size(); ++i) {
      m_capture = true;
      slot.VisitElement(*this, n, i);
      arr.push_back(std::move(m_captured));
    }
    m_capture = outer;
    Put(n, std::move(arr));
  }
  void VisitStruct(std::string_view n, StructSlot& slot) override {
    JsonFieldWriter nested(m_opt);
    slot.VisitFields(nested);
    Put(n, nested.Take());
  }

 private:
  void Put(std::string_view n, ordered_json v) {
    if (m_capture) {
      m_captured = std::move(v);
      m_capture = false;
    } else {
      m_out[std::string(n)] = std::move(v);
    }
  }
  const FieldWriteOptions& m_opt;
  ordered_json m_out = ordered_json::object();
  bool m_capture = false;
  ordered_json m_captured;
};

}  // namespace

bool ReadFieldsWith(const std::function<void(FieldVisitor&)>& declare, const json& fields,
                    const FieldReadOptions& options, std::vector<LoadError>& errors) {
  const std::size_t before = errors.size();
  if (!fields.is_object()) {
    errors.push_back({options.file, options.object, "",
                      std::string("expected an object of fields, got ") + JsonKind(fields)});
    return false;
  }
  JsonFieldReader reader(fields, options, "", errors);
  declare(reader);
  reader.Finish();
  return errors.size() == before;
}

ordered_json WriteFieldsWith(const std::function<void(FieldVisitor&)>& declare,
                             const FieldWriteOptions& options) {
  JsonFieldWriter writer(options);
  declare(writer);
  return writer.Take();
}

std::string JsonText(const ordered_json& value) {
  // Bad UTF-8 in a text is replaced rather than thrown on: a save must always be written.
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void ReadFields(Component& component, const json& fields, const std::string& file,
                const std::string& objectPath, std::vector<LoadError>& errors, const RefSink& onRef) {
  if (!fields.is_object()) {
    errors.push_back(
        {file, objectPath, "", "fields of " + std::string(component.TypeName()) + " must be an object"});
    return;
  }
  ReadFields(component, fields, FieldReadOptions{FieldMode::Strict, file, objectPath, "", onRef}, errors);
}

}  // namespace engine
