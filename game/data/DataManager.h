#pragma once
/// Owner of the player record, the item catalogue and the level catalogues. A scene
/// singleton on the persistent object.
///
/// The record is read from the preference store on first use and written back as one JSON
/// text when the application loses focus, pauses or quits, and also soon after any change:
/// the record's text is compared every `kSaveCheck` seconds and saved when it differs, at
/// most once per `kSaveGap` (so a killed process loses well under a second, and a burst of
/// changes is not a burst of writes). A failed save is retried every `kRetryDelay`.
///
/// A stored record that cannot be read (not a JSON object, or a value of another type than
/// a text or an object) is kept aside under "PlayerData.Unreadable", with a copy of the
/// whole file ("prefs.json.bad-<time>"); the last good text ("PlayerData.LastGood") or the
/// defaults are used instead. A record stored as a JSON object is read as it is.
///
/// What the player must know (the save cannot be written, could not be read, or another
/// copy of the game holds the folder) is queued once per run as a localisation term;
/// `SaveNotice` shows it.
/// With the development switch `RootManager.deleteData`, every stored preference is deleted
/// just before the first read.
///
/// The application hands its store to the engine once, before the first scene:
///   game::DataManager::SetPreferenceStore(engine, &prefs);

#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "game/data/Catalog.h"
#include "game/data/LevelsTheme.h"
#include "game/data/PlayerData.h"
#include "game/frame/Singleton.h"

namespace game {

class DataManager : public Singleton<DataManager> {
 public:
  static constexpr const char* kUnreadableKey = "PlayerData.Unreadable";
  static constexpr const char* kLastGoodKey = "PlayerData.LastGood";
  static constexpr float kSaveCheck = 0.25f;  ///< seconds between looks for a change, real time
  static constexpr float kSaveGap = 0.5f;     ///< shortest time between two saves, real seconds
  static constexpr float kRetryDelay = 5.0f;  ///< seconds before a failed save is tried again

  /// Notices (localisation terms) for the player.
  static constexpr const char* kNoticeCannotSave = "progress cannot be saved";
  static constexpr const char* kNoticeUnreadable = "save could not be read";
  static constexpr const char* kNoticeOpenTwice = "game open twice";

  /// The store the records of `engine` live in (null: the record lives only in memory,
  /// with a warning).
  static void SetPreferenceStore(engine::Engine& engine, engine::PreferenceStore* store);
  static engine::PreferenceStore* GetPreferenceStore(engine::Engine& engine);

  // Serialised fields (scene data).
  std::vector<std::string> catalogFiles{"catalog/items.json", "catalog/balls.json", "catalog/shop_packs.json",
                                        "catalog/daily_packs.json", "catalog/wheel_packs.json"};
  LevelsTheme lvl_GrassField;
  LevelsTheme lvl_Factory;

  void Fields(engine::FieldVisitor& f) override;
  /// Loads the catalogue and prepares the effect pool on the same object (an
  /// `IEffectPoolSetup`), with this transform as its parent (the scene-singleton hook).
  void Init() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  /// The player record, loaded on first use.
  game::PlayerData& PlayerData();
  /// The unsaved record of this run.
  TurnPlayData& TurnData() { return m_turn; }
  /// Writes the record now (loading it first if nothing used it yet). False when there is
  /// no store or the file could not be written.
  bool Save();

  /// The next notice for the player (loading the record first), once each per run; false
  /// when none is waiting.
  bool TakeNotice(std::string& term);

  /// Reads `catalogFiles`; each broken file is logged and leaves its lists as they were.
  bool LoadCatalog();
  const game::Catalog& Catalog() const { return m_catalog; }
  game::Catalog& MutableCatalog() { return m_catalog; }
  const std::vector<ItemData>& LstBall() const { return m_catalog.lstball; }
  const std::vector<Pack>& LstPackShop() const { return m_catalog.lstPackShop; }
  const std::vector<Pack>& LstPackDaily() const { return m_catalog.lstPackDailyReward; }
  const std::vector<Pack>& LstWheelReward() const { return m_catalog.lstWheelReward; }
  /// The first definition of the item in the consumables, then the balls, then the random
  /// placeholders; null when none.
  const ItemData* GetItemDataByID(ItemID ID) const;

  const LevelsTheme& Lvl_GrassField() const { return lvl_GrassField; }
  const LevelsTheme& Lvl_Factory() const { return lvl_Factory; }
  /// The theme's level catalogue; null for a value outside the two themes.
  const LevelsTheme* GetLvlDataByTheme(Theme theme) const;
  const LevelEntry* GetMap(int level, Theme theme, bool hasDefault) const;
  /// Records a won level: the theme's progress moves to the level after it. Winning a
  /// theme's last level opens the theme after it (`OpenFinishedThemes`).
  void Win(const LevelEntry& mapWin) { Win(mapWin.theme, mapWin.levelMap); }
  void Win(Theme theme, int levelMap);

  /// The theme played after `theme` (GrassField, then Factory); false for the last one.
  static bool NextTheme(Theme theme, Theme& next);
  /// True when the theme is open and its progress is past the last level of its catalogue
  /// (an empty catalogue is never done).
  bool ThemeDone(Theme theme);
  /// Gives each theme that follows a done theme its progress entry at level 0, when it has
  /// none: the theme opens. Records saved before the theme existed gain it here too. True
  /// when a theme opened.
  bool OpenFinishedThemes();

 private:
  engine::PreferenceStore* Store() const;
  /// The language a new player starts in on this engine's device.
  int StartLanguage() const;
  /// Ties a record to this run: the tried ball, the listeners of its changes.
  void Attach(game::PlayerData& record);
  void LoadRecord();
  /// Reads one stored value (a text or an object); false when it is not a record at all.
  bool ReadRecord(const nlohmann::json& value, game::PlayerData& into, std::vector<std::string>& problems);
  void KeepAside(const nlohmann::json& value, const std::string& why);
  void Notice(const char* term);

  game::Catalog m_catalog;
  std::unique_ptr<game::PlayerData> m_record;
  TurnPlayData m_turn;
  std::string m_lastSaved;  // text of the last successful save or of the clean load
  float m_sinceCheck = 0.0f;
  float m_sinceSave = 1e9f;  // since the last save attempt
  bool m_saveFailed = false;
  std::vector<std::string> m_notices;  // waiting
  std::vector<std::string> m_told;     // queued once already this run
};

}  // namespace game
