#include "game/data/RecordJson.h"

#include "engine/core/JsonRead.h"

namespace game {

bool RecordJson::Parse(std::string_view text, nlohmann::json& doc, std::vector<std::string>& problems) {
  // The record comes from the preference store, not the data folder: no data-file loader.
  doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    problems.push_back("not valid JSON");
    return false;
  }
  return true;
}

const char* RecordJson::Kind(const nlohmann::json& doc) { return engine::JsonKind(doc); }

}  // namespace game
