#pragma once
/// Per-theme music and ambient sounds, as data (data/settings/sound_themes.json):
///   {"lstSoundTheme": [{"theme": "GrassField", "music": "music_GrassField",
///                       "lstSound": ["ambient_grass_1", ...]}, ...]}
/// Clips are names in the sound system's clip folder.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/platform/Random.h"
#include "game/data/Theme.h"

namespace game {

struct SoundTheme {
  game::Theme theme = game::Theme::GrassField;
  std::string music;
  std::vector<std::string> lstSound;

  void Fields(engine::FieldVisitor& f) {
    f("theme", theme);
    f("music", music);
    f("lstSound", lstSound);
  }
  game::Theme Theme() const { return theme; }
  const std::string& Music() const { return music; }
  /// One ambient clip, each with equal chance; "" when the list is empty.
  std::string GetRandomSoundTheme(engine::Random& random) const;
};

struct SoundThemeData {
  std::vector<SoundTheme> lstSoundTheme;

  void Fields(engine::FieldVisitor& f) { f("lstSoundTheme", lstSoundTheme); }
  const std::vector<SoundTheme>& LstSoundTheme() const { return lstSoundTheme; }
  /// The first entry of `theme`, or null.
  const SoundTheme* GetMusicTheme(game::Theme theme) const;
  /// Reads a file under the data folder; false (with `error` naming the file and field)
  /// when it is missing or broken, leaving `out` as it was.
  static bool LoadFile(std::string_view path, SoundThemeData& out, std::string* error);
};

}  // namespace game
