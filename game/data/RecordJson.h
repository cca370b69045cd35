#pragma once
/// The saved record's JSON text, through the engine's field reader and writer in lenient
/// mode (engine/core/FieldIO.h): members in declaration order, enumerations as numbers, no
/// blanks. Reading is forgiving: a missing key keeps its default, an unknown key is
/// ignored, a value of the wrong type keeps the default and is reported in `problems`.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldIO.h"

namespace game {

struct RecordJson {
  /// Writes any record with `Fields` as compact JSON text.
  template <class R>
  static std::string Write(R& record) {
    return engine::WriteFieldsText(record, {.mode = engine::FieldMode::Lenient});
  }
  /// Reads `text` into `record`. False when the text is not a JSON object at all (then
  /// `record` is untouched and `problems` says why).
  template <class R>
  static bool Read(std::string_view text, R& record, std::vector<std::string>& problems) {
    nlohmann::json doc;
    return Parse(text, doc, problems) && ReadJson(doc, record, problems);
  }
  /// The same for a record already parsed (a store that holds the object itself). False
  /// when `doc` is not an object.
  template <class R>
  static bool ReadJson(const nlohmann::json& doc, R& record, std::vector<std::string>& problems) {
    if (!doc.is_object()) {
      problems.push_back(std::string("expected a JSON object, got ") + Kind(doc));
      return false;
    }
    R copy = record;
    std::vector<engine::LoadError> errors;
    engine::ReadFields(copy, doc, {.mode = engine::FieldMode::Lenient}, errors);
    for (const engine::LoadError& e : errors) problems.push_back(e.field + ": " + e.message);
    record = std::move(copy);
    return true;
  }

 private:
  /// The text as a JSON object; false (with the reason in `problems`) when it is not one.
  static bool Parse(std::string_view text, nlohmann::json& doc, std::vector<std::string>& problems);
  static const char* Kind(const nlohmann::json& doc);
};

}  // namespace game
