#pragma once
/// Object trees described in JSON ("templates"; a scene is a document with several roots),
/// and their live copies. A document:
///
///   { "root": {                                  // or "objects": [ ... ] for several roots
///       "id": "coin", "name": "Coin", "tag": "Coin", "layer": "Trigger", "active": true,
///       "position": [1, 2, 0], "rotation": 15, "scale": [1, 1],
///       "components": [ { "type": "CoinCS", "enabled": true,
///                         "fields": { "amount": 10, "target": { "ref": "icon" } } } ],
///       "children": [ { "id": "icon", "name": "Icon" },
///                     { "template": "templates/sparkle.json", "name": "Fx",
///                       "overrides": { "ParticleEmitter.rate": 20 } } ] } }
///
/// References name an object by "id" inside the same document ("component" picks a type).
/// "layer" is a layer name from settings/physics.json (LayerSettings.h).
/// Errors name the file, the object and the field: unknown type, unknown field, wrong type,
/// missing reference. A document with errors makes nothing and never crashes.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

class GameObject;
class Transform;
class TypeRegistry;

struct LoadError {
  std::string file;
  std::string object;  ///< path of names from the document's root, "" for the document
  std::string field;   ///< "" when the error is about the object
  std::string message;
  std::string ToString() const;
};

struct InstantiateResult {
  GameObject* root = nullptr;  ///< the first root made
  std::vector<GameObject*> roots;
  std::vector<LoadError> errors;
  bool ok() const { return errors.empty() && root != nullptr; }
  /// All errors, one per line.
  std::string ErrorText() const;
};

class Templates {
 public:
  /// Instantiates `data/<path>` under `parent` (null: as roots of the active scene) in the
  /// current engine. Parsed files are cached.
  static InstantiateResult Instantiate(std::string_view path, Transform* parent = nullptr);
  static InstantiateResult Instantiate(const TemplateRef& ref, Transform* parent = nullptr) {
    return Instantiate(ref.path, parent);
  }
  static InstantiateResult InstantiateText(std::string_view text, std::string_view file,
                                           Transform* parent = nullptr);
  static InstantiateResult InstantiateDocument(const nlohmann::json& doc, std::string_view file,
                                               Transform* parent = nullptr);
  /// The document of a live tree (round trip: instantiating it makes an equal tree).
  static nlohmann::json Describe(const GameObject& root);
  /// Forgets parsed files (after data on disk changed).
  static void ClearCache();
  /// Uses `registry` for component types (default: TypeRegistry::Global()).
  static void SetRegistry(TypeRegistry* registry);
};

/// Reads a component's fields from a JSON object; used by templates and by level loaders.
/// References are handed to `onRef` (object id, component type, slot to fill later).
void ReadFields(Component& component, const nlohmann::json& fields, const std::string& file,
                const std::string& objectPath, std::vector<LoadError>& errors,
                const std::function<void(std::string id, std::string type, std::unique_ptr<RefSlot>,
                                         std::string field)>& onRef);
/// Writes a component's fields as a JSON object; `refId` names the target of a reference.
nlohmann::json WriteFields(Component& component, const std::function<nlohmann::json(const RefSlot&)>& refId);

}  // namespace engine
