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
/// This is the only reader of the format; others ask `Templates::Outline`.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldIO.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

struct InstantiateResult {
  GameObject* root = nullptr;  ///< the first root made
  std::vector<GameObject*> roots;
  std::vector<LoadError> errors;
  bool ok() const { return errors.empty() && root != nullptr; }
  /// All errors, one per line.
  std::string ErrorText() const;
};

/// What a template document puts on its first root, read without building anything.
struct TemplateOutline {
  /// True when the document has one "root" (only such a document can be instanced inside
  /// another); false for a scene-like document of several "objects" (its first is outlined).
  bool hasRoot = false;
  /// Component types on the root, in order: those of the template the root instances
  /// first (a root with "template"), then its own.
  std::vector<std::string> components;
  bool Has(std::string_view type) const;
};

class Templates {
 public:
  /// Instantiates `data/<path>` in `engine` under `parent` (null: as roots of the active
  /// scene; else an object of the same engine). Component types come from
  /// `engine.types()`; parsed files are cached per engine.
  static InstantiateResult Instantiate(Engine& engine, std::string_view path, Transform* parent = nullptr);
  static InstantiateResult Instantiate(Engine& engine, const TemplateRef& ref, Transform* parent = nullptr) {
    return Instantiate(engine, ref.path, parent);
  }
  static InstantiateResult InstantiateText(Engine& engine, std::string_view text, std::string_view file,
                                           Transform* parent = nullptr);
  static InstantiateResult InstantiateDocument(Engine& engine, const nlohmann::json& doc,
                                               std::string_view file, Transform* parent = nullptr);
  /// The document of a live tree (round trip: instantiating it makes an equal tree).
  static nlohmann::json Describe(const GameObject& root);
  /// The outline of `data/<path>` (parsed files are cached in `engine`); nothing, with `why`,
  /// when the file cannot be loaded, or it or a template its root instances has no root object.
  static std::optional<TemplateOutline> Outline(Engine& engine, std::string_view path,
                                                std::string* why = nullptr);
  /// Forgets the files `engine` parsed (after data on disk changed).
  static void ClearCache(Engine& engine);
};

}  // namespace engine
