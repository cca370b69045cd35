#pragma once
/// Development switches (a persistent service on the boot object). Their values come from
/// the scene data, then from the settings file `settingsFile` (data/settings/root.json),
/// then from the command line (`--root key=value`), each later source winning.
///
/// On its first frame it switches the log to the opposite of `enableLog`. With
/// `deleteData`, the data manager deletes every stored preference (the player record
/// included) before it first reads the store.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/frame/PersistentService.h"

namespace game {

class RootManager : public PersistentService<RootManager> {
 public:
  /// Starting a game plays `levelTest` without paying a heart.
  bool testLevel = false;
  int levelTest = 0;
  /// Interstitials are never shown; rewarded videos succeed at once unshown.
  bool isTestADS = false;
  /// Set: the engine's log is switched off.
  bool enableLog = false;
  /// Set: all stored preferences are deleted before the record is first read.
  bool deleteData = false;
  /// Settings file under the data folder; "" reads none. A missing file is not an error.
  std::string settingsFile = "settings/root.json";

  void Fields(engine::FieldVisitor& f) override;
  /// The switches alone (every field but `settingsFile`): their one declaration, which the
  /// settings file and the command line are read against.
  void Switches(engine::FieldVisitor& f);
  /// Reads the settings file, then the command-line overrides.
  void Init() override;
  void Start() override;

  /// Applies switches from a JSON object; unknown keys and wrong types are reported in
  /// `problems` (naming `source`) and leave the switch as it was.
  void ApplySettings(const nlohmann::json& settings, const std::string& source,
                     std::vector<std::string>& problems);
  /// Reads `settingsFile`; a broken file is logged and changes nothing. False when broken.
  bool LoadSettingsFile();

  /// Command-line overrides for the root managers of `engine`, each "key=value" (bool:
  /// true/false/1/0; levelTest: a whole number). False, with `error` naming the entry, when
  /// one is unknown or malformed; then none is kept.
  static bool SetOverrides(engine::Engine& engine, const std::vector<std::string>& entries,
                           std::string* error);
  /// The same check without keeping anything (the application checks its command line
  /// before it makes the engine).
  static bool CheckOverrides(const std::vector<std::string>& entries, std::string* error);
  static void ClearOverrides(engine::Engine& engine);

 private:
  /// Reads the entries against the switches' one declaration into `out`.
  static bool ParseOverrides(const std::vector<std::string>& entries, nlohmann::json& out,
                             std::string* error);
};

}  // namespace game
