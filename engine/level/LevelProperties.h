#pragma once
/// Custom properties as "Type.field" overrides of a template's components (docs/LEVELS.md,
/// "Properties"). Each value is converted from Tiled's form (LevelValues.h) and checked
/// against a fresh component of its type with the strict field reader that will load it,
/// so a level with a bad property is refused before anything is made. Errors name the
/// file, the object and the property.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/level/LevelError.h"
#include "engine/level/LevelTemplates.h"
#include "engine/level/TiledMap.h"

namespace engine {

class Component;
class TypeRegistry;

class LevelPropertyReader {
 public:
  /// Errors go to `errors`; components are made from `registry`.
  LevelPropertyReader(const TiledMap& map, TypeRegistry& registry, std::vector<LevelError>& errors);
  ~LevelPropertyReader();

  /// "Type.field" or "Type.field[3]" split into its parts (`index` -1 without one); false
  /// for any other name.
  static bool SplitName(const std::string& name, std::string& type, std::string& field, int& index);

  /// Adds property `p` of object `o` (null: of the map), which names field `field` (element
  /// `index` when >= 0) of component `type`, to `out`: the overrides of the template
  /// `templatePath`, described by `info`. List elements gather into one list.
  void Add(const TiledObject* o, const LevelTemplateInfo& info, const std::string& templatePath,
           const TiledProperty& p, const std::string& type, const std::string& field, int index,
           nlohmann::json& out);

  /// Checks the lists gathered from element properties: no holes, then each list whole.
  void CheckLists();

 private:
  struct PendingList {
    int id;
    std::string name, key;
    nlohmann::json* list;
    bool checked = false;
  };

  void Fail(const TiledObject* o, const std::string& property, std::string message);
  Component* Probe(const std::string& type);
  /// The property's value as the JSON the field takes; false (reported) when it cannot be.
  bool Convert(const TiledObject* o, const TiledProperty& p, Component& probe, const std::string& field,
               int index, nlohmann::json& out);
  /// Reads `value` into the probe's `field` and reports what the reader refuses.
  void Check(int id, const std::string& name, const std::string& property, Component& probe,
             const std::string& field, const nlohmann::json& value);

  const TiledMap& m_map;
  TypeRegistry& m_registry;
  std::vector<LevelError>& m_errors;
  std::map<std::string, std::unique_ptr<Component>> m_probes;
  std::vector<PendingList> m_lists;
};

}  // namespace engine
