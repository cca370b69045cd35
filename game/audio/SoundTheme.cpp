/*
 * Loads the theme table from data and answers lookups in it: by theme with a linear search, and by
 * random draw from one theme's clips.
 */
#include "game/audio/SoundTheme.h"

#include "engine/core/FieldIO.h"
#include "engine/platform/DataFile.h"

namespace game {

std::string SoundTheme::GetRandomSoundTheme(engine::Random& random) const {
  if (lstSound.empty()) return {};
  return lstSound[static_cast<std::size_t>(random.Range(0, static_cast<int>(lstSound.size())))];
}

// The pointer refers into lstSoundTheme, so replacing or growing that list can leave it dangling.
const SoundTheme* SoundThemeData::GetMusicTheme(game::Theme theme) const {
  for (const SoundTheme& t : lstSoundTheme)
    if (t.theme == theme) return &t;
  return nullptr;
}

bool SoundThemeData::LoadFile(std::string_view path, SoundThemeData& out, std::string* error) {
  engine::DataFileError fileError;
  const auto doc = engine::LoadDataFile(path, &fileError);
  if (!doc) {
    if (error) *error = fileError.ToString();
    return false;
  }
  // Fields are read into a local table and moved out only on success, so a file that fails halfway
  // does not leave the caller's table partly filled.
  SoundThemeData read;
  std::vector<engine::LoadError> errors;
  if (!engine::ReadFields(read, *doc, {.file = std::string(path)}, errors)) {
    if (error) *error = errors.front().ToString();
    return false;
  }
  out = std::move(read);
  return true;
}

}  // namespace game
