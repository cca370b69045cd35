#pragma once
/// The one reader and writer of declared fields (FieldVisitor.h) as JSON, for components and
/// plain structs alike: anything with a `Fields(FieldVisitor&)`.
///
///   std::vector<LoadError> errors;
///   ReadFields(settings, doc, {.file = "settings/x.json"}, errors);           // strict
///   ReadFields(record, doc, {.mode = FieldMode::Lenient, .file = "PlayerData"}, errors);
///   std::string text = WriteFieldsText(record, {.mode = FieldMode::Lenient});
///
/// Strict mode is for data written by hand (templates, scenes, levels, settings,
/// catalogues): an unknown key, a value of the wrong type, a bad path, an unknown enum
/// value or a reference nobody can resolve is an error naming the file, the object and the
/// field, and the field keeps its value. Enums are read by name or number, written by name.
///
/// Lenient mode is for data the game wrote itself (the saved record): unknown keys are
/// ignored, enums are numbers, and a value of the wrong type leaves the field as it was and
/// is reported as a repair ("expected a whole number, got a text, kept the default"). An
/// enum number without a name is kept as read and reported, so the owner's repair step can
/// decide what it becomes.
///
/// Neither mode throws; every problem is a `LoadError`.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

class Component;

struct LoadError {
  std::string file;
  std::string object;  ///< path of names from the document's root, "" for the document
  std::string field;   ///< "" when the error is about the object
  std::string message;
  /// "templates/coin.json: object \"Coin\": field \"CoinCS.amount\": expected ..."
  std::string ToString() const;
};

enum class FieldMode {
  Strict,   ///< hand-written data: every surprise is an error
  Lenient,  ///< data the game wrote: repair and report, ignore unknown keys
};

/// Receives a reference met while reading: the object id it names, the component type it
/// asks for ("" for any), a slot to fill once the object exists, and the field's full name.
using RefSink =
    std::function<void(std::string id, std::string type, std::unique_ptr<RefSlot> slot, std::string field)>;

struct FieldReadOptions {
  FieldMode mode = FieldMode::Strict;
  std::string file{};    ///< named in every error
  std::string object{};  ///< object path named in every error; "" for the document itself
  std::string prefix{};  ///< put before every field name, in errors and references ("CoinCS.")
  /// Takes the references (`{"ref": "<id>"}`); null: a reference is an error, since nothing
  /// could resolve it. `null` values clear a reference either way.
  RefSink onRef{};
};

/// Reads the JSON object `fields` into the fields `declare` visits. Every problem is added
/// to `errors`; true when none was added.
bool ReadFieldsWith(const std::function<void(FieldVisitor&)>& declare, const nlohmann::json& fields,
                    const FieldReadOptions& options, std::vector<LoadError>& errors);

/// `ReadFieldsWith` for a component or a struct with `Fields`.
template <class T>
requires HasFields<T>
bool ReadFields(T& target, const nlohmann::json& fields, const FieldReadOptions& options,
                std::vector<LoadError>& errors) {
  return ReadFieldsWith([&target](FieldVisitor& v) { target.Fields(v); }, fields, options, errors);
}

struct FieldWriteOptions {
  FieldMode mode = FieldMode::Strict;  ///< Lenient writes enums as numbers
  /// Names the target of a reference (null: every reference is written as null).
  std::function<nlohmann::json(const RefSlot&)> refId{};
};

/// The fields `declare` visits as a JSON object, in declaration order. Floats are written
/// with the fewest digits that read back the same float; non-finite numbers as 0.
nlohmann::ordered_json WriteFieldsWith(const std::function<void(FieldVisitor&)>& declare,
                                       const FieldWriteOptions& options = {});

template <class T>
requires HasFields<T> nlohmann::ordered_json WriteFields(T& source, const FieldWriteOptions& options = {}) {
  return WriteFieldsWith([&source](FieldVisitor& v) { source.Fields(v); }, options);
}

/// Compact JSON text (no blanks), keys in declaration order: the saved record's format.
std::string JsonText(const nlohmann::ordered_json& value);

template <class T>
requires HasFields<T> std::string WriteFieldsText(T& source, const FieldWriteOptions& options = {}) {
  return JsonText(WriteFields(source, options));
}

/// Strict `ReadFields` of a component, in the older spelling the loaders share.
void ReadFields(Component& component, const nlohmann::json& fields, const std::string& file,
                const std::string& objectPath, std::vector<LoadError>& errors, const RefSink& onRef);

}  // namespace engine
