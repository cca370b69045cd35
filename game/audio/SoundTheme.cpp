#include "game/audio/SoundTheme.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Template.h"
#include "engine/platform/DataPath.h"

namespace game {

std::string SoundTheme::GetRandomSoundTheme(engine::Random& random) const {
  if (lstSound.empty()) return {};
  return lstSound[static_cast<std::size_t>(random.Range(0, static_cast<int>(lstSound.size())))];
}

const SoundTheme* SoundThemeData::GetMusicTheme(game::Theme theme) const {
  for (const SoundTheme& t : lstSoundTheme)
    if (t.theme == theme) return &t;
  return nullptr;
}

namespace {
// Reads the record through the component field reader, which names every bad field.
class Holder final : public engine::Component {
 public:
  SoundThemeData data;
  void Fields(engine::FieldVisitor& f) override { f("lstSoundTheme", data.lstSoundTheme); }
};
}  // namespace

bool SoundThemeData::LoadFile(std::string_view path, SoundThemeData& out, std::string* error) {
  std::string why;
  const auto file = engine::ResolveDataPath(path, &why);
  if (!file) {
    if (error) *error = std::string(path) + ": " + why;
    return false;
  }
  std::ifstream in(*file);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    if (error) *error = std::string(path) + ": not a JSON object";
    return false;
  }
  Holder h;
  std::vector<engine::LoadError> errors;
  engine::ReadFields(h, doc, std::string(path), "", errors,
                     [&](std::string, std::string, std::unique_ptr<engine::RefSlot>, std::string field) {
                       errors.push_back({std::string(path), "", field, "references are not allowed here"});
                     });
  if (!errors.empty()) {
    if (error) *error = errors.front().ToString();
    return false;
  }
  out = std::move(h.data);
  return true;
}

}  // namespace game
