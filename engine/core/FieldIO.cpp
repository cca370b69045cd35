// Reading and writing component fields as JSON: the visitors behind templates and levels.
#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Template.h"
#include "engine/platform/DataPath.h"

namespace engine {

using nlohmann::json;

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && name) ? name : type.name();
  std::free(name);
  if (out.rfind("engine::", 0) == 0) out.erase(0, 8);
  return out;
}

namespace {

const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

bool ReadNumber(const json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadVec(const json& j, float* out, int minCount, int maxCount) {
  if (j.is_array()) {
    const int n = static_cast<int>(j.size());
    if (n < minCount || n > maxCount) return false;
    for (int i = 0; i < n; ++i)
      if (!ReadNumber(j[static_cast<std::size_t>(i)], out[i])) return false;
    return true;
  }
  if (j.is_object()) {
    static const char* keys[] = {"x", "y", "z"};
    for (const auto& [k, v] : j.items()) {
      int idx = -1;
      for (int i = 0; i < maxCount; ++i)
        if (k == keys[i]) idx = i;
      if (idx < 0 || !ReadNumber(v, out[idx])) return false;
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
      if (!ReadNumber(j[i], ch[i])) return false;
    out = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  return false;
}

using RefSink = std::function<void(std::string, std::string, std::unique_ptr<RefSlot>, std::string)>;

class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const json& fields, const std::string& file, const std::string& object, std::string prefix,
                  std::vector<LoadError>& errors, const RefSink& onRef)
      : m_fields(fields),
        m_file(file),
        m_object(object),
        m_prefix(std::move(prefix)),
        m_errors(errors),
        m_onRef(onRef) {}

  /// Reports keys that no field declared.
  void Finish() {
    if (!m_fields.is_object()) return;
    for (const auto& [key, value] : m_fields.items()) {
      (void)value;
      if (std::find(m_seen.begin(), m_seen.end(), key) == m_seen.end())
        Error(m_prefix + key, "unknown field");
    }
  }

 protected:
  void VisitBool(std::string_view name, bool& v) override {
    if (const json* j = Lookup(name)) {
      if (j->is_boolean())
        v = j->get<bool>();
      else
        Expected(name, "true or false", *j);
    }
  }
  void VisitInt(std::string_view name, int& v) override {
    if (const json* j = Lookup(name)) {
      if (!ReadInt(*j, v)) Expected(name, "a whole number", *j);
    }
  }
  void VisitFloat(std::string_view name, float& v) override {
    if (const json* j = Lookup(name)) {
      if (!ReadNumber(*j, v)) Expected(name, "a number", *j);
    }
  }
  void VisitDouble(std::string_view name, double& v) override {
    if (const json* j = Lookup(name)) {
      if (j->is_number() && std::isfinite(j->get<double>()))
        v = j->get<double>();
      else
        Expected(name, "a number", *j);
    }
  }
  void VisitString(std::string_view name, std::string& v) override {
    if (const json* j = Lookup(name)) {
      if (j->is_string())
        v = j->get<std::string>();
      else
        Expected(name, "a text", *j);
    }
  }
  void VisitVec2(std::string_view name, Vec2& v) override {
    if (const json* j = Lookup(name)) {
      float xy[3] = {v.x, v.y, 0};
      if (ReadVec(*j, xy, 2, 2))
        v = {xy[0], xy[1]};
      else
        Expected(name, "[x, y]", *j);
    }
  }
  void VisitVec3(std::string_view name, Vec3& v) override {
    if (const json* j = Lookup(name)) {
      float xyz[3] = {v.x, v.y, v.z};
      if (ReadVec(*j, xyz, 2, 3))
        v = {xyz[0], xyz[1], xyz[2]};
      else
        Expected(name, "[x, y] or [x, y, z]", *j);
    }
  }
  void VisitColor(std::string_view name, Color& v) override {
    if (const json* j = Lookup(name)) {
      if (!ReadColor(*j, v)) Expected(name, "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", *j);
    }
  }
  void VisitAsset(std::string_view name, AssetPath& v) override {
    if (const json* j = Lookup(name)) {
      if (!j->is_string()) return Expected(name, "a path under data/", *j);
      const std::string p = j->get<std::string>();
      std::string why;
      if (!p.empty() && !ResolveDataPath(p, &why)) return Error(Name(name), "bad path \"" + p + "\": " + why);
      v.path = p;
    }
  }
  void VisitTemplate(std::string_view name, TemplateRef& v) override {
    if (const json* j = Lookup(name)) {
      if (!j->is_string()) return Expected(name, "a template path under data/", *j);
      const std::string p = j->get<std::string>();
      if (!p.empty()) {
        std::string why;
        const auto full = ResolveDataPath(p, &why);
        if (!full) return Error(Name(name), "bad path \"" + p + "\": " + why);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*full, ec))
          return Error(Name(name), "no template \"" + p + "\"");
      }
      v.path = p;
    }
  }
  void VisitEnum(std::string_view name, int& v, const EnumInfo& info) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_string() && !info.names.empty()) {
      const std::string s = j->get<std::string>();
      for (const auto& [value, label] : info.names)
        if (label == s) {
          v = value;
          return;
        }
      return Error(Name(name), "unknown value \"" + s + "\"");
    }
    int raw = 0;
    if (!ReadInt(*j, raw)) return Expected(name, info.names.empty() ? "a whole number" : "a value name", *j);
    if (!info.names.empty()) {
      bool known = false;
      for (const auto& [value, label] : info.names) known = known || value == raw;
      if (!known) return Error(Name(name), "unknown value " + std::to_string(raw));
    }
    v = raw;
  }
  void VisitRef(std::string_view name, RefSlot& slot) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (j->is_null()) return slot.Clear();
    if (!j->is_object() || !j->contains("ref") || !(*j)["ref"].is_string())
      return Expected(name, "{\"ref\": \"<object id>\"} or null", *j);
    std::string type;
    for (const auto& [k, val] : j->items()) {
      if (k == "component" && val.is_string())
        type = val.get<std::string>();
      else if (k != "ref")
        return Error(Name(name), "unknown key \"" + k + "\" in a reference");
    }
    if (m_onRef) m_onRef((*j)["ref"].get<std::string>(), type, slot.Clone(), Name(name));
  }
  void VisitList(std::string_view name, ListSlot& slot) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_array()) return Expected(name, "a list", *j);
    slot.Resize(j->size());
    const json* saved = m_element;
    for (std::size_t i = 0; i < j->size(); ++i) {
      m_element = &(*j)[i];
      const std::string elementName = std::string(name) + "[" + std::to_string(i) + "]";
      slot.VisitElement(*this, elementName, i);
    }
    m_element = saved;
  }
  void VisitStruct(std::string_view name, StructSlot& slot) override {
    const json* j = Lookup(name);
    if (!j) return;
    if (!j->is_object()) return Expected(name, "an object", *j);
    JsonFieldReader nested(*j, m_file, m_object, Name(name) + ".", m_errors, m_onRef);
    slot.VisitFields(nested);
    nested.Finish();
  }

 private:
  const json* Lookup(std::string_view name) {
    if (m_element) {
      const json* e = m_element;
      m_element = nullptr;  // only the element itself; nested names look in objects again
      return e;
    }
    if (!m_fields.is_object()) return nullptr;
    m_seen.emplace_back(name);
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : &*it;
  }
  std::string Name(std::string_view name) const {
    // Element names already carry the full path.
    if (name.find('[') != std::string_view::npos) return std::string(name);
    return m_prefix + std::string(name);
  }
  static bool ReadInt(const json& j, int& out) {
    if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      out = static_cast<int>(v);
      return true;
    }
    if (j.is_number_float()) {
      const double d = j.get<double>();
      if (d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
      out = static_cast<int>(d);
      return true;
    }
    return false;
  }
  void Expected(std::string_view name, const char* what, const json& got) {
    Error(Name(name), std::string("expected ") + what + ", got " + KindOf(got));
  }
  void Error(std::string field, std::string message) {
    m_errors.push_back({m_file, m_object, std::move(field), std::move(message)});
  }

  const json& m_fields;
  const std::string& m_file;
  const std::string& m_object;
  std::string m_prefix;
  std::vector<LoadError>& m_errors;
  const RefSink& m_onRef;
  std::vector<std::string> m_seen;
  const json* m_element = nullptr;
};

class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(const std::function<json(const RefSlot&)>& refId) : m_refId(refId) {}
  json Take() { return std::move(m_out); }

 protected:
  void VisitBool(std::string_view n, bool& v) override { Put(n, v); }
  void VisitInt(std::string_view n, int& v) override { Put(n, v); }
  void VisitFloat(std::string_view n, float& v) override { Put(n, static_cast<double>(v)); }
  void VisitDouble(std::string_view n, double& v) override { Put(n, v); }
  void VisitString(std::string_view n, std::string& v) override { Put(n, v); }
  void VisitVec2(std::string_view n, Vec2& v) override { Put(n, json::array({v.x, v.y})); }
  void VisitVec3(std::string_view n, Vec3& v) override { Put(n, json::array({v.x, v.y, v.z})); }
  void VisitColor(std::string_view n, Color& v) override { Put(n, json::array({v.r, v.g, v.b, v.a})); }
  void VisitAsset(std::string_view n, AssetPath& v) override { Put(n, v.path); }
  void VisitTemplate(std::string_view n, TemplateRef& v) override { Put(n, v.path); }
  void VisitEnum(std::string_view n, int& v, const EnumInfo& info) override {
    for (const auto& [value, label] : info.names)
      if (value == v) return Put(n, std::string(label));
    Put(n, v);
  }
  void VisitRef(std::string_view n, RefSlot& slot) override { Put(n, m_refId ? m_refId(slot) : json()); }
  void VisitList(std::string_view n, ListSlot& slot) override {
    const bool outer = m_capture;  // a list inside a list is itself an element
    json arr = json::array();
    for (std::size_t i = 0; i < slot.Size(); ++i) {
      m_capture = true;
      slot.VisitElement(*this, n, i);
      arr.push_back(std::move(m_captured));
    }
    m_capture = outer;
    Put(n, std::move(arr));
  }
  void VisitStruct(std::string_view n, StructSlot& slot) override {
    JsonFieldWriter nested(m_refId);
    const bool capture = m_capture;
    m_capture = false;
    slot.VisitFields(nested);
    m_capture = capture;
    Put(n, nested.Take());
  }

 private:
  void Put(std::string_view n, json v) {
    if (m_capture) {
      m_captured = std::move(v);
      m_capture = false;
    } else {
      m_out[std::string(n)] = std::move(v);
    }
  }
  const std::function<json(const RefSlot&)>& m_refId;
  json m_out = json::object();
  bool m_capture = false;
  json m_captured;
};

}  // namespace

void ReadFields(Component& component, const json& fields, const std::string& file,
                const std::string& objectPath, std::vector<LoadError>& errors, const RefSink& onRef) {
  if (!fields.is_object()) {
    errors.push_back(
        {file, objectPath, "", "fields of " + std::string(component.TypeName()) + " must be an object"});
    return;
  }
  JsonFieldReader reader(fields, file, objectPath, "", errors, onRef);
  component.Fields(reader);
  reader.Finish();
}

json WriteFields(Component& component, const std::function<json(const RefSlot&)>& refId) {
  JsonFieldWriter writer(refId);
  component.Fields(writer);
  return writer.Take();
}

}  // namespace engine
