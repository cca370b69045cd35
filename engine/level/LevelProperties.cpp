/*
 * Turns custom properties into "Type.field" overrides and collects errors for those that do not
 * fit. A caller splits a name with SplitName and passes the parts to Add, which converts the value
 * and stores it. A whole field is checked at once, by reading it into a probe component of its
 * type. List elements arrive singly and in no set order, so they wait for CheckLists, which must
 * be called after the last Add and while the override objects still exist.
 */
#include "engine/level/LevelProperties.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Component.h"
#include "engine/core/FieldIO.h"
#include "engine/core/JsonRead.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelValues.h"

namespace engine {

using nlohmann::json;

namespace {

// Stands in a list for an element no property gave (reported once the object is read).
const json kGap = "\x01gap";

/// The field reader's complaint in the words of properties; a member deeper than the
/// property's own field ("lstSwitchCode[1].status") is named.
std::string ReaderMessage(const LoadError& e, const std::string& type, const std::string& field) {
  // Matches the reader's message by its exact text; other wording would be reported as ill-typed.
  if (e.message == "unknown field") return "unknown property: " + type + " has no field \"" + e.field + "\"";
  return "ill-typed: " + (e.field == field || e.field.empty() ? "" : e.field + ": ") + e.message;
}

}  // namespace

LevelPropertyReader::LevelPropertyReader(const TiledMap& map, TypeRegistry& registry,
                                         std::vector<LevelError>& errors)
    : m_map(map), m_registry(registry), m_errors(errors) {}

// Defined here because destroying m_probes needs the full Component type, which the header only
// declares.
LevelPropertyReader::~LevelPropertyReader() = default;

// "Gate.codes[2]" gives type Gate, field codes and index 2. The outputs may have been written even
// when the result is false.
bool LevelPropertyReader::SplitName(const std::string& name, std::string& type, std::string& field,
                                    int& index) {
  const auto dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
  type = name.substr(0, dot);
  field = name.substr(dot + 1);
  index = -1;
  if (field.back() == ']') {
    const auto open = field.find('[');
    if (open == std::string::npos || open == 0) return false;
    const std::string digits = field.substr(open + 1, field.size() - open - 2);
    // Four digits limit the index to 9999, so stoi cannot overflow and padding cannot take a list
    // past 10000 elements.
    if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
      return false;
    index = std::stoi(digits);
    field = field.substr(0, open);
  }
  // Refuses what is left of deeper or broken names, such as "A.b.c" or "A.b[1".
  return field.find_first_of(".[]") == std::string::npos;
}

void LevelPropertyReader::Fail(const TiledObject* o, const std::string& property, std::string message) {
  m_errors.push_back({m_map.file, o ? o->id : 0, o ? o->name : "", property, std::move(message)});
}

// One probe per type serves the whole plan and keeps what earlier checks read into it. A null from
// the registry is stored too, so an unknown type is not asked for again.
Component* LevelPropertyReader::Probe(const std::string& type) {
  auto it = m_probes.find(type);
  if (it == m_probes.end()) it = m_probes.emplace(type, m_registry.Create(type)).first;
  return it->second.get();
}

bool LevelPropertyReader::Convert(const TiledObject* o, const TiledProperty& p, Component& probe,
                                  const std::string& field, int index, json& out) {
  const json& v = p.value;
  std::string why;
  if (p.type == "string") {
    out = v;
  } else if (p.type == "class") {
    // Members report their faults through the callback, which clears this flag, so one class value
    // can give several errors.
    bool good = true;
    const LevelValueContext context{m_map, p.baseDir, [&](const std::string& member, std::string message) {
                                      Fail(o, member.empty() ? p.name : p.name + "." + member,
                                           std::move(message));
                                      good = false;
                                    }};
    out = ConvertClassValue(probe, field, index >= 0, v, context);
    return good;
  } else if (p.type == "int") {
    // The comma operator reports the fault and yields false in one statement. 3.0 is refused here,
    // while the float branch takes both 3 and 3.5.
    if (!v.is_number_integer()) return Fail(o, p.name, "an int property holds a non-integer value"), false;
    out = v;
  } else if (p.type == "float") {
    if (!v.is_number()) return Fail(o, p.name, "a float property holds a non-number"), false;
    out = v;
  } else if (p.type == "bool") {
    if (!v.is_boolean()) return Fail(o, p.name, "a bool property holds a non-boolean"), false;
    out = v;
  } else if (p.type == "color") {
    const std::string s = v.is_string() ? v.get<std::string>() : std::string("?");
    std::string color;
    if (!TiledColorToField(s, color)) return Fail(o, p.name, "\"" + s + "\" is not a colour"), false;
    out = color;
  } else if (p.type == "file") {
    if (!v.is_string()) return Fail(o, p.name, "a file property holds a non-text"), false;
    std::string path;
    if (!TiledFileToData(p.baseDir, v.get<std::string>(), path, why)) return Fail(o, p.name, why), false;
    out = path;
  } else if (p.type == "object") {
    int id = 0;
    if (!v.is_number_integer() || !JsonToInt(v, id))
      return Fail(o, p.name, "an object property holds no object id"), false;
    if (!TiledObjectToRef(m_map, id, out, why)) return Fail(o, p.name, why), false;
  } else {
    return Fail(o, p.name, "unknown property type \"" + p.type + "\""), false;
  }
  return true;
}

void LevelPropertyReader::Add(const TiledObject* o, const LevelTemplateInfo& info,
                              const std::string& templatePath, const TiledProperty& p,
                              const std::string& type, const std::string& field, int index, json& out) {
  if (!info.Has(type)) {
    Fail(o, p.name, "unknown property: the template \"" + templatePath + "\" has no component " + type);
    return;
  }
  Component* probe = Probe(type);
  if (!probe) {
    Fail(o, p.name, "unknown component type " + type);
    return;
  }
  json value;
  if (!Convert(o, p, *probe, field, index, value)) return;
  const std::string key = type + "." + field;
  if (index < 0) {
    // Stored even if Check refuses it: the recorded error keeps the planner from writing a
    // document.
    out[key] = value;
    Check(o ? o->id : 0, o ? o->name : "", p.name, *probe, field, value);
    return;
  }
  // The address of this member is kept for CheckLists. A json object holds its members in a
  // std::map, so adding keys or moving the object leaves them in place; copying it and dropping
  // the original would not.
  json& list = out[key];
  if (!list.is_array()) list = json::array();
  // If index 2 comes first, three gaps are inserted and the last is overwritten; elements 0 and 1
  // replace theirs when they come.
  if (list.size() <= static_cast<std::size_t>(index)) list.insert(list.end(), index + 1 - list.size(), kGap);
  list[static_cast<std::size_t>(index)] = std::move(value);
  // Checked whole, with its holes, once every element is in.
  m_lists.push_back({o ? o->id : 0, o ? o->name : "", key, &list});
}

void LevelPropertyReader::Check(int id, const std::string& name, const std::string& property,
                                Component& probe, const std::string& field, const json& value) {
  std::vector<LoadError> errs;
  // References go to an empty callback, since the level's objects do not exist during planning.
  ReadFields(probe, json{{field, value}}, FieldReadOptions{.file = m_map.file, .onRef = [](auto&&...) {}},
             errs);
  for (const LoadError& e : errs)
    m_errors.push_back(
        {m_map.file, id, name, property, ReaderMessage(e, std::string(probe.TypeName()), field)});
}

void LevelPropertyReader::CheckLists() {
  for (const PendingList& l : m_lists) {
    if (l.checked) continue;
    const auto dot = l.key.find('.');
    const std::string type = l.key.substr(0, dot), field = l.key.substr(dot + 1);
    bool holes = false;
    for (std::size_t i = 0; i < l.list->size(); ++i)
      if ((*l.list)[i] == kGap) {
        m_errors.push_back({m_map.file, l.id, l.name, l.key + "[" + std::to_string(i) + "]",
                            "missing list element (indices must run 0, 1, 2, ... without gaps)"});
        holes = true;
      }
    // A list has one pending entry for each element added, so the entries sharing its address are
    // marked together and it is checked once.
    for (PendingList& same : m_lists)
      if (same.list == l.list) same.checked = true;
    // The filler is no real value, so a list with gaps is not put through the reader.
    if (holes) continue;
    if (Component* probe = Probe(type)) Check(l.id, l.name, l.key, *probe, field, *l.list);
  }
}

}  // namespace engine
