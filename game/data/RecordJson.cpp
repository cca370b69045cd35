#include "game/data/RecordJson.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using json = nlohmann::json;

std::string Quote(std::string_view s) { return json(std::string(s)).dump(); }

std::string Number(double d) {
  if (!std::isfinite(d)) return "0";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", d);
  return buf;
}

class TextWriter final : public engine::FieldVisitor {
 public:
  explicit TextWriter(std::string& out) : m_out(out) {}
  void Object(const std::function<void(engine::FieldVisitor&)>& fields) {
    Open('{');
    fields(*this);
    Close('}');
  }

 protected:
  void VisitBool(std::string_view n, bool& v) override { Put(n, v ? "true" : "false"); }
  void VisitInt(std::string_view n, int& v) override { Put(n, std::to_string(v)); }
  void VisitFloat(std::string_view n, float& v) override { Put(n, Number(v)); }
  void VisitDouble(std::string_view n, double& v) override { Put(n, Number(v)); }
  void VisitString(std::string_view n, std::string& v) override { Put(n, Quote(v)); }
  void VisitVec2(std::string_view n, engine::Vec2& v) override {
    Put(n, "[" + Number(v.x) + "," + Number(v.y) + "]");
  }
  void VisitVec3(std::string_view n, engine::Vec3& v) override {
    Put(n, "[" + Number(v.x) + "," + Number(v.y) + "," + Number(v.z) + "]");
  }
  void VisitColor(std::string_view n, engine::Color& v) override {
    Put(n, "[" + Number(v.r) + "," + Number(v.g) + "," + Number(v.b) + "," + Number(v.a) + "]");
  }
  void VisitAsset(std::string_view n, engine::AssetPath& v) override { Put(n, Quote(v.path)); }
  void VisitTemplate(std::string_view n, engine::TemplateRef& v) override { Put(n, Quote(v.path)); }
  void VisitEnum(std::string_view n, int& v, const engine::EnumInfo&) override { Put(n, std::to_string(v)); }
  void VisitRef(std::string_view n, engine::RefSlot&) override { Put(n, "null"); }
  void VisitList(std::string_view n, engine::ListSlot& slot) override {
    Key(n);
    Open('[');
    for (std::size_t i = 0; i < slot.Size(); ++i) {
      m_element = true;
      slot.VisitElement(*this, n, i);
    }
    Close(']');
  }
  void VisitStruct(std::string_view n, engine::StructSlot& slot) override {
    Key(n);
    Open('{');
    slot.VisitFields(*this);
    Close('}');
  }

 private:
  void Key(std::string_view n) {
    if (!m_first.empty()) {
      if (!m_first.back()) m_out += ',';
      m_first.back() = false;
    }
    if (m_element) {
      m_element = false;  // list elements carry no key
      return;
    }
    m_out += Quote(n);
    m_out += ':';
  }
  void Put(std::string_view n, const std::string& value) {
    Key(n);
    m_out += value;
  }
  void Open(char c) {
    m_out += c;
    m_first.push_back(true);
  }
  void Close(char c) {
    m_out += c;
    m_first.pop_back();
  }
  std::string& m_out;
  std::vector<bool> m_first;
  bool m_element = false;
};

const char* KindOf(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "true/false";
    case json::value_t::string:
      return "a text";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

class LenientReader final : public engine::FieldVisitor {
 public:
  LenientReader(const json& object, std::string prefix, std::vector<std::string>& problems)
      : m_object(object), m_prefix(std::move(prefix)), m_problems(problems) {}

 protected:
  void VisitBool(std::string_view n, bool& v) override {
    if (const json* j = Lookup(n)) {
      if (j->is_boolean())
        v = j->get<bool>();
      else
        Wrong(n, "true or false", *j);
    }
  }
  void VisitInt(std::string_view n, int& v) override {
    if (const json* j = Lookup(n)) {
      if (!ReadInt(*j, v)) Wrong(n, "a whole number", *j);
    }
  }
  void VisitFloat(std::string_view n, float& v) override {
    if (const json* j = Lookup(n)) {
      if (j->is_number() && std::isfinite(j->get<double>()))
        v = static_cast<float>(j->get<double>());
      else
        Wrong(n, "a number", *j);
    }
  }
  void VisitDouble(std::string_view n, double& v) override {
    if (const json* j = Lookup(n)) {
      if (j->is_number() && std::isfinite(j->get<double>()))
        v = j->get<double>();
      else
        Wrong(n, "a number", *j);
    }
  }
  void VisitString(std::string_view n, std::string& v) override {
    if (const json* j = Lookup(n)) {
      if (j->is_string())
        v = j->get<std::string>();
      else
        Wrong(n, "a text", *j);
    }
  }
  void VisitVec2(std::string_view n, engine::Vec2&) override { Unsupported(n); }
  void VisitVec3(std::string_view n, engine::Vec3&) override { Unsupported(n); }
  void VisitColor(std::string_view n, engine::Color&) override { Unsupported(n); }
  void VisitAsset(std::string_view n, engine::AssetPath& v) override {
    if (const json* j = Lookup(n)) {
      if (j->is_string())
        v.path = j->get<std::string>();
      else
        Wrong(n, "a text", *j);
    }
  }
  void VisitTemplate(std::string_view n, engine::TemplateRef& v) override {
    if (const json* j = Lookup(n)) {
      if (j->is_string())
        v.path = j->get<std::string>();
      else
        Wrong(n, "a text", *j);
    }
  }
  void VisitEnum(std::string_view n, int& v, const engine::EnumInfo& info) override {
    const json* j = Lookup(n);
    if (!j) return;
    int raw = 0;
    if (!ReadInt(*j, raw)) return Wrong(n, "a whole number", *j);
    if (!info.names.empty()) {
      bool known = false;
      for (const auto& [value, label] : info.names) known = known || value == raw;
      // Kept as read: the record's repair step decides what an unknown value becomes.
      if (!known) m_problems.push_back(Name(n) + ": unknown value " + std::to_string(raw));
    }
    v = raw;
  }
  void VisitRef(std::string_view n, engine::RefSlot&) override { Unsupported(n); }
  void VisitList(std::string_view n, engine::ListSlot& slot) override {
    const json* j = Lookup(n);
    if (!j) return;
    if (!j->is_array()) return Wrong(n, "a list", *j);
    slot.Resize(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
      m_element = &(*j)[i];
      m_elementName = Name(n) + "[" + std::to_string(i) + "]";
      slot.VisitElement(*this, n, i);
      m_element = nullptr;
    }
  }
  void VisitStruct(std::string_view n, engine::StructSlot& slot) override {
    const bool inList = m_element != nullptr;
    const std::string name = inList ? m_elementName : Name(n);
    const json* j = Lookup(n);
    if (!j) return;
    if (!j->is_object()) {
      // A struct of the wrong kind keeps its defaults.
      m_problems.push_back(name + ": expected an object, got " + std::string(KindOf(*j)) +
                           ", kept the default");
      return;
    }
    LenientReader nested(*j, name + ".", m_problems);
    slot.VisitFields(nested);
  }

 private:
  const json* Lookup(std::string_view n) {
    m_usedElement = m_element != nullptr;
    if (m_element) {
      const json* e = m_element;
      m_element = nullptr;
      return e;
    }
    auto it = m_object.find(n);
    return it == m_object.end() ? nullptr : &*it;
  }
  std::string Name(std::string_view n) const { return m_prefix + std::string(n); }
  void Wrong(std::string_view n, const char* what, const json& got) {
    m_problems.push_back((m_usedElement ? m_elementName : Name(n)) + ": expected " + what + ", got " +
                         KindOf(got) + ", kept the default");
  }
  void Unsupported(std::string_view n) {
    m_problems.push_back(Name(n) + ": field kind not readable from a record");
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
      if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
      out = static_cast<int>(d);
      return true;
    }
    return false;
  }

  const json& m_object;
  std::string m_prefix;
  std::vector<std::string>& m_problems;
  const json* m_element = nullptr;
  std::string m_elementName;
  bool m_usedElement = false;  // the last lookup returned a list element
};

}  // namespace

void RecordJson::WriteWith(std::string& out, const std::function<void(engine::FieldVisitor&)>& fields) {
  TextWriter w(out);
  w.Object(fields);
}

bool RecordJson::ReadWith(std::string_view text, const std::function<void(engine::FieldVisitor&)>& fields,
                          std::vector<std::string>& problems) {
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problems.push_back("not valid JSON");
    return false;
  }
  if (!doc.is_object()) {
    problems.push_back(std::string("expected a JSON object, got ") + KindOf(doc));
    return false;
  }
  LenientReader r(doc, "", problems);
  fields(r);
  return true;
}

}  // namespace game
