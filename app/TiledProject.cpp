/*
 * Turns the game's templates and component fields into the two files the Tiled editor reads its
 * classes from: a project with property types and an XML list of object types. BuildTiledProject
 * groups the template files by class name, builds each root component from its template and lets
 * MemberWriter turn the fields into members, while one shared CustomTypes collects the enums and
 * structs met on the way. The texts are put together only after all templates are read, because by
 * then every custom type is known. ExportTiledProject writes them, or compares them with the disk.
 */
#include "app/TiledProject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ShortestFloat.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Crc32.h"
#include "engine/platform/DataPath.h"
#include "game/Registry.h"
#include "game/data/Theme.h"
#include "game/play/GameManager.h"
#include "game/play/TemplateRoot.h"

namespace app {

namespace {

using nlohmann::json;

/// Fields the level loader fills from an object's shape: a default for them would beat the shape.
const std::set<std::string> kShapeFields = {
    "BoxCollider2D.size",     "ShapeRenderer.size",         "ShapeRenderer.radius",
    "SpriteRenderer.size",    "CircleCollider2D.radius",    "EdgeCollider2D.points",
    "EdgeCollider2D.loop",    "PolygonCollider2D.points",   "PolygonRenderer.points",
    "LineRenderer.positions", "LineRenderer.useWorldSpace", "LineRenderer.loop"};
/// Slots offered for a list of references.
constexpr int kListSlots = 4;

// One property of a class with its default. Equality includes the default, which is how
// BuildTiledProject notices that two templates of a class disagree.
struct Member {
  std::string name;
  std::string type;          // Tiled's: bool, int, float, string, color, file, object, class
  std::string propertyType;  // a custom type's name, "" for none
  json value;
  bool operator==(const Member&) const = default;
};

json Number(float f) {
  // The shortest text that reads back as the same float: 0.35, not 0.3499999940395355.
  return engine::ShortestFloat(f);
}

std::string Hex2(float channel) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02x",
                static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
  return buf;
}

/// A stable colour per class, so objects of one class look alike in the editor.
std::string ClassColour(const std::string& name, bool withAlpha) {
  // The hue in sixths of the colour circle, from 0 to just under 6. A checksum of 400 leaves 40,
  // so h is 0.667 and the first branch below applies, with c at 0.495 and x at 0.33.
  const float h = static_cast<float>(engine::Crc32(name) % 360u) / 60.0f;
  const float s = 0.55f, v = 0.9f, c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  if (h < 1)
    r = c, g = x;
  else if (h < 2)
    r = x, g = c;
  else if (h < 3)
    g = c, b = x;
  else if (h < 4)
    g = x, b = c;
  else if (h < 5)
    r = x, b = c;
  else
    r = c, b = x;
  // Lifts all three channels so that the brightest is always 0.9 and the dimmest 0.405. The
  // example above ends as red 0.9, green 0.735 and blue 0.405.
  const float m = v - c;
  // Tiled writes colours with alpha in front, so the opaque "ff" comes before red. The project
  // file takes this form, the object types the one without alpha.
  return std::string("#") + (withAlpha ? "ff" : "") + Hex2(r + m) + Hex2(g + m) + Hex2(b + m);
}

/// The custom types met while listing members, each once.
class CustomTypes {
 public:
  // Enums with the same labels in the same order share one type, named after the field that was
  // met first; the numbers behind the labels are not compared. A field can therefore carry a type
  // name that comes from another component.
  std::string Enum(const std::string& suggested, const engine::EnumInfo& info) {
    std::vector<std::string> values;
    for (const auto& [value, label] : info.names) values.emplace_back(label);
    for (const auto& [name, v] : m_enums)
      if (v == values) return name;
    const std::string name = Unique(suggested);
    m_enums.emplace_back(name, std::move(values));
    return name;
  }
  // Structs count as the same type when their members agree in name, type and order. Defaults are
  // left out of the comparison because each member that uses the type brings its own value; the
  // type keeps the defaults of the first struct seen.
  std::string Class(const std::string& suggested, const std::vector<Member>& members) {
    auto shape = [](const std::vector<Member>& m) {
      std::vector<std::string> s;
      for (const Member& x : m) s.push_back(x.name + ":" + x.type + ":" + x.propertyType);
      return s;
    };
    for (const auto& [name, m] : m_classes)
      if (shape(m) == shape(members)) return name;
    const std::string name = Unique(suggested);
    m_classes.emplace_back(name, members);
    return name;
  }
  const std::vector<std::pair<std::string, std::vector<std::string>>>& enums() const { return m_enums; }
  const std::vector<std::pair<std::string, std::vector<Member>>>& classes() const { return m_classes; }

 private:
  std::string Unique(const std::string& name) {
    std::string n = name;
    // The insert both tests and claims the name. If "Side" is taken the next one becomes "Side2",
    // then "Side3". Enums and classes draw on the same set, so neither can take a name of the
    // other.
    for (int i = 2; !m_names.insert(n).second; ++i) n = name + std::to_string(i);
    return n;
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> m_enums;
  std::vector<std::pair<std::string, std::vector<Member>>> m_classes;
  std::set<std::string> m_names;
};

/// Learns what kind of value a list holds.
class KindProbe final : public engine::FieldVisitor {
 public:
  // Set only by VisitRef; a list of any other kind leaves it false, and VisitList then writes
  // nothing for it.
  bool ref = false;

 protected:
  void VisitBool(std::string_view, bool&) override {}
  void VisitInt(std::string_view, int&) override {}
  void VisitFloat(std::string_view, float&) override {}
  void VisitDouble(std::string_view, double&) override {}
  void VisitString(std::string_view, std::string&) override {}
  void VisitVec2(std::string_view, engine::Vec2&) override {}
  void VisitVec3(std::string_view, engine::Vec3&) override {}
  void VisitColor(std::string_view, engine::Color&) override {}
  void VisitAsset(std::string_view, engine::AssetPath&) override {}
  void VisitTemplate(std::string_view, engine::TemplateRef&) override {}
  void VisitEnum(std::string_view, int&, const engine::EnumInfo&) override {}
  void VisitRef(std::string_view, engine::RefSlot&) override { ref = true; }
  void VisitList(std::string_view, engine::ListSlot&) override {}
  void VisitStruct(std::string_view, engine::StructSlot&) override {}
};

/// A component's fields (as they stand) as Tiled members named `prefix + field`.
class MemberWriter final : public engine::FieldVisitor {
 public:
  MemberWriter(std::vector<Member>& out, CustomTypes& types, std::string prefix, std::string typePath,
               const std::set<std::string>& skip)
      : m_out(out), m_types(types), m_prefix(std::move(prefix)), m_path(std::move(typePath)), m_skip(skip) {}

 protected:
  void VisitBool(std::string_view n, bool& v) override { Add(n, "bool", "", v); }
  void VisitInt(std::string_view n, int& v) override { Add(n, "int", "", v); }
  void VisitFloat(std::string_view n, float& v) override { Add(n, "float", "", Number(v)); }
  void VisitDouble(std::string_view n, double& v) override { Add(n, "float", "", v); }
  void VisitString(std::string_view n, std::string& v) override { Add(n, "string", "", v); }
  void VisitVec2(std::string_view n, engine::Vec2& v) override {
    // The type is registered with zeros, and the field's own numbers travel in the member's value.
    Add(n, "class", m_types.Class("Vec2", {{"x", "float", "", 0.0}, {"y", "float", "", 0.0}}),
        json{{"x", Number(v.x)}, {"y", Number(v.y)}});
  }
  void VisitVec3(std::string_view n, engine::Vec3& v) override {
    Add(n, "class",
        m_types.Class("Vec3", {{"x", "float", "", 0.0}, {"y", "float", "", 0.0}, {"z", "float", "", 0.0}}),
        json{{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}});
  }
  void VisitColor(std::string_view n, engine::Color& c) override {
    // Alpha comes first here too: opaque red is "#ffff0000".
    Add(n, "color", "", "#" + Hex2(c.a) + Hex2(c.r) + Hex2(c.g) + Hex2(c.b));
  }
  // Tiled keeps files relative to the project, which lives in data/levels.
  void VisitAsset(std::string_view n, engine::AssetPath& v) override { File(n, v.path); }
  void VisitTemplate(std::string_view n, engine::TemplateRef& v) override { File(n, v.path); }
  void VisitEnum(std::string_view n, int& v, const engine::EnumInfo& info) override {
    // Without labels there is nothing to choose from in the editor, so the field stays a plain
    // number.
    if (info.names.empty()) return Add(n, "int", "", v);
    std::string label;
    // The loop runs to the end, so when two labels share a value the last one wins. A value with
    // no label gives an empty default.
    for (const auto& [value, name] : info.names)
      if (value == v) label = std::string(name);
    Add(n, "string", m_types.Enum(m_path + "." + std::string(n), info), label);
  }
  // Object id 0 is Tiled's way of saying that no object is set.
  void VisitRef(std::string_view n, engine::RefSlot&) override { Add(n, "object", "", 0); }
  void VisitList(std::string_view n, engine::ListSlot& slot) override {
    const std::size_t size = slot.Size();
    KindProbe probe;
    // Only an existing element can be visited, so an empty list gets one for the probe. The old
    // size is restored right after, before anything else reads the component.
    slot.Resize(std::max<std::size_t>(size, 1));
    slot.VisitElement(probe, n, 0);
    slot.Resize(size);
    // These members are pushed directly and do not pass through Add, so the skip set has to be
    // asked here.
    if (!probe.ref || Skipped(n)) return;
    // A list "targets" under the prefix "Mover." becomes "Mover.targets[0]" to "Mover.targets[3]",
    // however many entries the template has.
    for (int i = 0; i < kListSlots; ++i)
      m_out.push_back({m_prefix + std::string(n) + "[" + std::to_string(i) + "]", "object", "", 0});
  }
  void VisitStruct(std::string_view n, engine::StructSlot& slot) override {
    std::vector<Member> members;
    const std::string path = m_path + "." + std::string(n);
    static const std::set<std::string> kNothing;
    // Inside a struct the names carry no prefix, while the path grows to "Type.field" so that
    // enums and structs found deeper get a telling name. Nothing is skipped in here: the caller's
    // skip set does not reach nested fields.
    MemberWriter nested(members, m_types, "", path, kNothing);
    slot.VisitFields(nested);
    json value = json::object();
    for (const Member& m : members) value[m.name] = m.value;
    // By now the nested visit has registered the inner types, so a struct's type always comes
    // after the types it refers to. The value gathers the defaults of all its fields.
    Add(n, "class", m_types.Class(path, members), value);
  }

 private:
  // Looks the field up by its component type and not by the written name, so "BoxCollider2D.size"
  // is found even where the members are written without a prefix.
  bool Skipped(std::string_view n) const { return m_skip.count(m_path + "." + std::string(n)) > 0; }
  void Add(std::string_view n, std::string type, std::string propertyType, json value) {
    if (Skipped(n)) return;
    m_out.push_back({m_prefix + std::string(n), std::move(type), std::move(propertyType), std::move(value)});
  }
  void File(std::string_view n, const std::string& path) {
    // "textures/a.png" becomes "../textures/a.png". An empty path has to stay empty, or "no file"
    // would turn into the parent folder.
    Add(n, "file", "", path.empty() ? "" : "../" + path);
  }

  std::vector<Member>& m_out;
  CustomTypes& m_types;
  std::string m_prefix;
  std::string m_path;
  const std::set<std::string>& m_skip;
};

/// The members of one template: every field of every root component.
bool TemplateMembers(const std::string& path, engine::TypeRegistry& registry, CustomTypes& types,
                     const std::string& bareComponent, std::vector<Member>& out, std::string& error) {
  // On false, `out` may already hold the members of components that came before the failing one.
  game::TemplateRoot root;
  if (!game::TemplateRoot::Read(path, root, error)) return false;
  for (auto& [type, fields] : root.components) {
    // Each component is made on its own and the template's fields are read over it, so a member's
    // default is what the template sets, or else the component's own initial value.
    std::unique_ptr<engine::Component> c = registry.Create(type);
    if (!c) {
      error = path + ": unknown component type " + type;
      return false;
    }
    // A fresh copy per component, because the references found below are added to it.
    std::set<std::string> skip = kShapeFields;
    std::vector<engine::LoadError> errors;
    // The callback is handed the template's references. A field given as "targets[2]" is cut at
    // the bracket to "targets", which hides the whole list; without a bracket the full name is
    // kept.
    engine::ReadFields(
        *c, fields, path, "", errors,
        [&, &type = type](std::string, std::string, std::unique_ptr<engine::RefSlot>, std::string field) {
          // The template's own references point inside it: not the author's to set.
          skip.insert(type + "." + field.substr(0, field.find('[')));
        });
    // Fields of the bare component are written as "field", those of the others as "Type.field".
    // Object classes pass "" and get the long form throughout.
    const std::string prefix = type == bareComponent ? "" : type + ".";
    MemberWriter writer(out, types, prefix, type, skip);
    c->Fields(writer);
  }
  return true;
}

// Works character by character, so an inserted "&amp;" is never escaped again: "a<b & c" becomes
// "a&lt;b &amp; c". Single quotes can stay because the attributes are written in double quotes.
std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char ch : s) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

std::string XmlValue(const json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Strings are returned as they are, since dump() would put JSON quotes around them.
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

json MemberJson(const Member& m) {
  json j = {{"name", m.name}, {"type", m.type}, {"value", m.value}};
  if (!m.propertyType.empty()) j["propertyType"] = m.propertyType;
  return j;
}

std::vector<std::string> ThemeFolders() {
  // These two are in the list even when they have no level yet; further themes are found by their
  // maps. The set keeps the result sorted and free of duplicates.
  std::set<std::string> themes = {game::GameManager::ThemeFolder(game::Theme::GrassField),
                                  game::GameManager::ThemeFolder(game::Theme::Factory)};
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(engine::DataRoot() / "levels", ec))
    if (e.is_directory()) {
      // One map is enough to make a folder a theme, so the search stops at the first.
      for (const auto& f : std::filesystem::directory_iterator(e.path(), ec))
        if (f.path().extension() == ".tmj") {
          themes.insert(e.path().filename().string());
          break;
        }
    }
  return {themes.begin(), themes.end()};
}

}  // namespace

// A template that cannot be read does not stop the build: its message goes into `errors`, an
// object class it belongs to is left out, and the rest is still produced.
TiledProject BuildTiledProject(const engine::LevelOptions& options) {
  TiledProject out;
  engine::TypeRegistry registry;
  game::RegisterAllTypes(registry);
  CustomTypes types;

  // Every placeable class and the templates that make it: templates/C.json,
  // templates/<theme>/C.json and templates/<class folder>/C.json; the root template is the
  // map's, not a class.
  std::map<std::string, std::vector<std::string>> sources;
  const std::filesystem::path folder = engine::DataRoot() / options.templateFolder;
  auto scan = [&](const std::string& sub) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder / sub, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified, and the order of reading decides the order of members and
    // which field names a shared type, so it has to be the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      const std::string path =
          options.templateFolder + "/" + (sub.empty() ? "" : sub + "/") + f.filename().string();
      if (path == options.rootTemplate) continue;
      // The file name without its extension is the class: "templates/x/Coin.json" and
      // "templates/Coin.json" are both sources of "Coin".
      sources[f.stem().string()].push_back(path);
    }
  };
  scan("");
  for (const std::string& theme : ThemeFolders()) scan(theme);
  for (const std::string& sub : options.classFolders) scan(sub);

  std::vector<std::pair<std::string, std::vector<Member>>> objects;
  for (const auto& [cls, paths] : sources) {
    std::vector<Member> merged;
    std::set<std::string> differing;
    bool ok = true;
    for (const std::string& path : paths) {
      std::vector<Member> members;
      std::string error;
      if (!TemplateMembers(path, registry, types, "", members, error)) {
        out.errors.push_back(error);
        // One bad template drops the whole class, since a merge of the remaining ones could offer
        // a default that the bad one contradicts.
        ok = false;
        break;
      }
      for (Member& m : members) {
        auto it =
            std::find_if(merged.begin(), merged.end(), [&](const Member& x) { return x.name == m.name; });
        // A member that only some templates have is kept. One that differs is just noted for now:
        // if it were removed at once, a third template would add it again as new. With speed 2 in
        // one theme and 3 in another, the class ends up without speed.
        if (it == merged.end())
          merged.push_back(std::move(m));
        else if (!(*it == m))
          differing.insert(m.name);
      }
    }
    if (!ok) continue;
    // A themed default that differs between themes would put one theme's look on another's level.
    std::erase_if(merged, [&](const Member& m) { return differing.count(m.name) > 0; });
    out.classes.push_back(cls);
    objects.emplace_back(cls, std::move(merged));
  }

  // The map: its root component's fields bare, the others "Type.field", and where it sits.
  std::vector<Member> mapMembers;
  {
    std::string error;
    if (!TemplateMembers(options.rootTemplate, registry, types, options.rootComponent, mapMembers, error))
      out.errors.push_back(error);
    const std::string origins = "worldOrigin";
    static constexpr std::pair<int, std::string_view> kOrigins[] = {
        {0, "BottomLeft"}, {1, "Center"}, {2, "TopLeft"}};
    // The origin does not come from a component's fields, so it is added by hand, in front of the
    // others.
    mapMembers.insert(mapMembers.begin(),
                      {origins, "string", types.Enum(origins, engine::EnumInfo{kOrigins}), "BottomLeft"});
  }

  json propertyTypes = json::array();
  // The ids run on through enums, property classes, object classes and the map class. With 3 enums
  // and 2 property classes the first object class gets 6, so a new enum shifts every id after it.
  int id = 1;
  for (const auto& [name, values] : types.enums())
    propertyTypes.push_back({{"id", id++},
                             {"name", name},
                             {"type", "enum"},
                             {"storageType", "string"},
                             {"values", values},
                             {"valuesAsFlags", false}});
  // `useAs` tells Tiled where to offer the class: as the type of a property, on an object or on
  // the map.
  auto addClass = [&](const std::string& name, const std::vector<Member>& members, const char* useAs) {
    json m = json::array();
    for (const Member& x : members) m.push_back(MemberJson(x));
    propertyTypes.push_back({{"id", id++},
                             {"name", name},
                             {"type", "class"},
                             {"color", ClassColour(name, true)},
                             {"drawFill", true},
                             {"useAs", json::array({useAs})},
                             {"members", std::move(m)}});
  };
  for (const auto& [name, members] : types.classes()) addClass(name, members, "property");
  for (const auto& [name, members] : objects) addClass(name, members, "object");
  addClass(options.rootComponent, mapMembers, "map");

  const json project = {{"automappingRulesFile", ""},
                        {"commands", json::array()},
                        {"extensionsPath", "extensions"},
                        {"folders", json::array({"."})},
                        {"objectTypesFile", kTiledObjectTypesFile},
                        {"propertyTypes", std::move(propertyTypes)}};
  // The JSON library sorts the keys of an object, so unchanged templates give the same text each
  // time, which the comparison in ExportTiledProject depends on.
  out.project = project.dump(2) + "\n";

  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objecttypes>\n";
  // Only the object classes go in here; the map class and the custom types are in the project file
  // alone.
  for (const auto& [name, members] : objects) {
    xml += " <objecttype name=\"" + XmlEscape(name) + "\" color=\"" + ClassColour(name, false) + "\">\n";
    for (const Member& m : members) {
      if (m.type == "class") continue;  // Tiled 1.8's object types hold plain values only
      xml += "  <property name=\"" + XmlEscape(m.name) + "\" type=\"" + m.type + "\"";
      if (!m.propertyType.empty()) xml += " propertytype=\"" + XmlEscape(m.propertyType) + "\"";
      xml += " default=\"" + XmlEscape(XmlValue(m.value)) + "\"/>\n";
    }
    xml += " </objecttype>\n";
  }
  xml += "</objecttypes>\n";
  out.objectTypes = std::move(xml);
  return out;
}

// With `check` nothing is written. In both modes a template error makes the exit code 1, even when
// the files were written or match.
int ExportTiledProject(const std::string& folderArg, bool check) {
  const TiledProject p = BuildTiledProject(game::GameManager::LevelLoadOptions());
  for (const std::string& e : p.errors) std::fprintf(stderr, "export-tiled-project: %s\n", e.c_str());
  const std::filesystem::path folder =
      folderArg.empty() ? engine::DataRoot() / "levels" : std::filesystem::path(folderArg);
  const std::pair<std::string, const std::string*> files[] = {{kTiledProjectFile, &p.project},
                                                              {kTiledObjectTypesFile, &p.objectTypes}};
  int stale = 0;
  for (const auto& [name, text] : files) {
    const std::filesystem::path file = folder / name;
    if (check) {
      const auto onDisk = engine::ReadWholeFile(file);
      // Compared byte for byte. A missing file counts as stale too, and the loop goes on so that
      // both files are reported in one run.
      if (!onDisk || *onDisk != *text) {
        std::printf(
            "export-tiled-project: %s is %s: write it again with build/app/ballquest --export-tiled-project "
            "and commit it\n",
            file.string().c_str(), onDisk ? "stale (the templates or components changed)" : "missing");
        ++stale;
      }
      continue;
    }
    // Binary mode keeps the line ends as they are in the text, so a later check finds the same
    // bytes on any platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << *text;
    // Buffered text may reach the file only at the flush, so the result is asked for here; a file
    // that could not be opened fails here as well.
    if (!out.flush()) {
      std::fprintf(stderr, "export-tiled-project: cannot write %s\n", file.string().c_str());
      return 1;
    }
    std::printf("export-tiled-project: %s written\n", file.string().c_str());
  }
  if (check && stale == 0)
    std::printf("export-tiled-project: %s and %s are up to date (%zu classes)\n", kTiledProjectFile,
                kTiledObjectTypesFile, p.classes.size());
  // `stale` stays 0 when writing, so then the template errors alone decide.
  return stale == 0 && p.errors.empty() ? 0 : 1;
}

}  // namespace app
