// Settings files, one target each (FUZZ_SETTINGS picks the reader): values or an error
// naming the file and key, never a crash.
#include "FuzzSupport.h"
#include "app/Services.h"
#include "engine/core/FieldIO.h"
#include "engine/platform/DataFile.h"
#include "engine/services/HouseAds.h"
#include "engine/ui/InputActions.h"
#include "game/audio/SoundTheme.h"
#include "game/frame/RootManager.h"

#define FUZZ_ROOT 1
#define FUZZ_SERVICES 2
#define FUZZ_ADS 3
#define FUZZ_INPUT 4
#define FUZZ_SOUND_THEMES 5

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
#if FUZZ_SETTINGS == FUZZ_SERVICES
  (void)app::ServiceSettings::Parse(text, &error);
#elif FUZZ_SETTINGS == FUZZ_INPUT
  // The player's own file in the save folder: read, written and read again the same.
  engine::InputActions actions;
  if (!actions.LoadText(text, "input.json", &error)) {
    fuzz::Require(!error.empty(), "a refused file says why");
    return 0;
  }
  const std::string written = actions.ToText();
  engine::InputActions again;
  fuzz::Require(again.LoadText(written, "input.json", &error), "written bindings read",
                written + "\n" + error);
  fuzz::Require(again.ToText() == written, "read, write, read is a fixed point", written);
#else
  engine::DataFileError fileError;
  const auto doc = engine::ParseDataText(text, "settings/fuzz.json", &fileError);
  if (!doc) return 0;
#if FUZZ_SETTINGS == FUZZ_ROOT
  game::RootManager root;
  std::vector<std::string> problems;
  root.ApplySettings(*doc, "settings/root.json", problems);
#elif FUZZ_SETTINGS == FUZZ_ADS
  (void)engine::HouseAdSettings::FromJson(*doc, &error);
#elif FUZZ_SETTINGS == FUZZ_SOUND_THEMES
  game::SoundThemeData themes;
  std::vector<engine::LoadError> errors;
  engine::ReadFields(themes, *doc, {.file = "settings/sound_themes.json"}, errors);
#else
#error "FUZZ_SETTINGS names no reader"
#endif
#endif
  return 0;
}
