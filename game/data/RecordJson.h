#pragma once
/// The saved record's JSON text, through the record's `Fields`: members in declaration
/// order, enumerations as numbers, no blanks. Reading is forgiving: a missing key keeps its
/// default, an unknown key is ignored, a value of the wrong type keeps the default and is
/// reported in `problems`.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace game {

struct RecordJson {
  /// Writes any record with `Fields` as compact JSON text.
  template <class R>
  static std::string Write(R& record) {
    std::string out;
    WriteWith(out, [&](engine::FieldVisitor& v) { record.Fields(v); });
    return out;
  }
  /// Reads `text` into `record`. False when the text is not a JSON object at all (then
  /// `record` is untouched and `problems` says why).
  template <class R>
  static bool Read(std::string_view text, R& record, std::vector<std::string>& problems) {
    R copy = record;
    if (!ReadWith(
            text, [&](engine::FieldVisitor& v) { copy.Fields(v); }, problems))
      return false;
    record = std::move(copy);
    return true;
  }

 private:
  static void WriteWith(std::string& out, const std::function<void(engine::FieldVisitor&)>& fields);
  static bool ReadWith(std::string_view text, const std::function<void(engine::FieldVisitor&)>& fields,
                       std::vector<std::string>& problems);
};

}  // namespace game
