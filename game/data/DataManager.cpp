/*
 * Holds the player record as one plain value in memory and moves it to and from the preference
 * store as text. PlayerData loads it on first use through LoadRecord, which falls back from the
 * stored record to the last good one and then to the defaults. Update compares the record's text
 * with m_lastSaved, the state that loading and saving share, so a path that leaves the two unequal
 * leads to a later write. The theme methods work on the same record: Win raises a theme's level,
 * and OpenFinishedThemes then opens what follows.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "game/data/IEffectPoolSetup.h"
#include "game/data/KeyString.h"
#include "game/data/RecordJson.h"
#include "game/frame/RootManager.h"

namespace game {

namespace {
/// The store an engine's record lives in, handed over by the application.
struct StoreSlot {
  engine::PreferenceStore* store = nullptr;
};

bool Blank(const std::string& s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string_view GameThemeName(Theme theme) {
  for (const auto& [value, name] : engine::EnumNames<Theme>::names)
    if (value == theme) return name;
  return "?";
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "; ") + l;
  return out;
}
}  // namespace

void DataManager::SetPreferenceStore(engine::Engine& engine, engine::PreferenceStore* store) {
  engine.Service<StoreSlot>().store = store;
}
engine::PreferenceStore* DataManager::GetPreferenceStore(engine::Engine& engine) {
  return engine.Service<StoreSlot>().store;
}

engine::PreferenceStore* DataManager::Store() const { return GetPreferenceStore(gameObject().engine()); }

int DataManager::StartLanguage() const {
  return SettingSave::StartLanguage(gameObject().engine().Service<engine::Device>().SystemLanguage());
}

void DataManager::Attach(game::PlayerData& record) {
  record.SetTurnData(&m_turn);
  record.SetEvents(&gameObject().engine());
}

void DataManager::Fields(engine::FieldVisitor& f) {
  f("catalogFiles", catalogFiles);
  f("lvl_GrassField", lvl_GrassField);
  f("lvl_Factory", lvl_Factory);
}

void DataManager::Init() {
  LoadCatalog();
  // The game's effect pool lives on this object; its copies outside a level go under it.
  if (IEffectPoolSetup* pool = gameObject().GetComponent<IEffectPoolSetup>()) pool->InitData(&transform());
}

bool DataManager::LoadCatalog() {
  bool ok = true;
  // A broken file does not stop the loop: the files after it are still loaded, and the result is
  // false if one failed.
  for (const std::string& file : catalogFiles) {
    std::vector<engine::LoadError> errors;
    if (!m_catalog.LoadFile(file, errors)) {
      ok = false;
      for (const auto& e : errors) engine::Log::Error("catalogue: " + e.ToString());
    }
  }
  return ok;
}

const ItemData* DataManager::GetItemDataByID(ItemID ID) const {
  for (const auto* list : {&m_catalog.lstConsum, &m_catalog.lstball, &m_catalog.lstRandom})
    for (const ItemData& d : *list)
      if (d.itemID == ID) return &d;
  return nullptr;
}

game::PlayerData& DataManager::PlayerData() {
  if (!m_record) LoadRecord();
  return *m_record;
}

bool DataManager::ReadRecord(const nlohmann::json& value, game::PlayerData& into,
                             std::vector<std::string>& problems) {
  bool read = false;
  if (value.is_string())
    read = RecordJson::Read(value.get_ref<const std::string&>(), into, problems);
  else if (value.is_object())
    read = RecordJson::ReadJson(value, into, problems);
  else
    problems.push_back(std::string("the stored record is ") + engine::JsonKind(value) + ", not a text");
  // Repair gets the same problems list, so a record can be read and still come back with problems;
  // LoadRecord then keeps the original aside but goes on with the repaired one.
  if (read) into.Repair(problems, StartLanguage());
  return read;
}

void DataManager::KeepAside(const nlohmann::json& value, const std::string& why) {
  engine::Log::Error("PlayerData: the stored record could not be read as it was (" + why +
                     "); it is kept under \"" + kUnreadableKey + "\" and in a copy of the file");
  engine::PreferenceStore* store = Store();
  if (!store) return;
  store->SetValue(kUnreadableKey, value);
  store->KeepLoadedFileAside();
}

void DataManager::Notice(const char* term) {
  // m_told keeps a term after TakeNotice has removed it from m_notices, so a save that fails every
  // 5 seconds is reported to the player once.
  if (std::find(m_told.begin(), m_told.end(), term) != m_told.end()) return;
  m_told.emplace_back(term);
  m_notices.emplace_back(term);
}

bool DataManager::TakeNotice(std::string& term) {
  PlayerData();  // loading is what finds most of them
  if (m_notices.empty()) return false;
  term = m_notices.front();
  m_notices.erase(m_notices.begin());
  return true;
}

void DataManager::LoadRecord() {
  // A new player (and any setting a stored text leaves out) starts in the device's language.
  const int start = StartLanguage();
  // The default record is in place before the store is looked at, so each early return below
  // leaves PlayerData() something to return.
  m_record = std::make_unique<game::PlayerData>();
  m_record->SettingSave.Language = start;
  Attach(*m_record);
  engine::PreferenceStore* store = Store();
  if (!store) {
    engine::Log::Warning("PlayerData: no preference store; the record lives in memory only");
    return;
  }
  // The deletion comes before the lookup below, so GetValue finds no record and the defaults stay
  // in use.
  if (const RootManager* root = RootManager::Instance(); root && root->deleteData) {
    store->DeleteAll();
    store->Save();
    engine::Log::Info("RootManager: deleteData is set; every stored preference was deleted");
  }
  if (store->lockedOut()) {
    engine::Log::Warning(
        "PlayerData: another copy of the game holds the save folder; this one saves nothing");
    Notice(kNoticeOpenTwice);
  }
  const std::string key(KeyName(KeyString::PlayerData));
  const nlohmann::json* stored = store->GetValue(key);
  // The defaults stay in use and m_lastSaved stays empty, so the first check in Update that is
  // allowed to save writes the new record.
  if (!stored || (stored->is_string() && Blank(stored->get_ref<const std::string&>()))) {
    // A new player, unless the store had to set damaged files aside and found nothing.
    if (store->loadedFrom() == engine::PreferenceStore::Source::Empty && store->foundDamaged()) {
      engine::Log::Error("PlayerData: the save files were damaged (kept aside); starting from the defaults");
      Notice(kNoticeUnreadable);
    }
    return;
  }
  const nlohmann::json value = *stored;  // the store changes below
  engine::Log::Info("DATAJSON: " + (value.is_string() ? value.get<std::string>() : value.dump()));

  std::vector<std::string> problems;
  game::PlayerData loaded;
  loaded.SettingSave.Language = start;
  if (ReadRecord(value, loaded, problems)) {
    // Only a text read without problems counts as already saved. After repairs, or for a record
    // stored as an object, m_lastSaved stays empty and Update soon writes the record in its text
    // form.
    if (problems.empty()) {
      if (value.is_string()) m_lastSaved = value.get<std::string>();
    } else {
      KeepAside(value, Join(problems));
    }
    *m_record = std::move(loaded);
    // The move replaced the attached contents with those of a local that was never attached, so
    // the turn data and the events are set again.
    Attach(*m_record);
    return;
  }
  KeepAside(value, Join(problems));
  Notice(kNoticeUnreadable);
  const nlohmann::json* good = store->GetValue(kLastGoodKey);
  std::vector<std::string> goodProblems;
  game::PlayerData fallback;
  fallback.SettingSave.Language = start;
  // A last good value equal to the unreadable one would fail in the same way, so it is not tried.
  if (good && *good != value && !(good->is_string() && Blank(good->get_ref<const std::string&>())) &&
      ReadRecord(*good, fallback, goodProblems)) {
    engine::Log::Warning("PlayerData: using the last good record");
    *m_record = std::move(fallback);
  } else {
    engine::Log::Warning("PlayerData: starting from the defaults");
  }
  Attach(*m_record);
}

bool DataManager::Save() {
  game::PlayerData& record = PlayerData();
  engine::PreferenceStore* store = Store();
  if (!store) return false;
  // Reset before the attempt, so a failed save also restarts the wait. m_lastSaved changes only on
  // success, so Update still sees a difference and tries again after kRetryDelay.
  m_sinceSave = 0.0f;
  if (store->lockedOut()) return false;  // the other copy saves; told once at load
  const std::string text = RecordJson::Write(record);
  store->SetString(KeyName(KeyString::PlayerData), text);
  store->SetString(kLastGoodKey, text);
  if (!store->Save()) {
    if (!m_saveFailed)
      engine::Log::Error("PlayerData: the record could not be saved (" + store->lastError() +
                         "); trying again every " + std::to_string(static_cast<int>(kRetryDelay)) + " s");
    m_saveFailed = true;
    Notice(kNoticeCannotSave);
    return false;
  }
  if (m_saveFailed) engine::Log::Warning("PlayerData: saved again");
  m_saveFailed = false;
  m_lastSaved = text;
  return true;
}

void DataManager::Update() {
  engine::PreferenceStore* store = Store();
  if (!m_record || !store) return;
  const float dt = gameObject().engine().time().unscaledDeltaTime;
  m_sinceCheck += dt;
  m_sinceSave += dt;
  if (m_sinceCheck < kSaveCheck) return;
  m_sinceCheck = 0.0f;
  // The time test comes first because building the record's text is the costly part. After a save
  // from here, the check at about 0.25 s is passed over and the one at about 0.5 s may save again;
  // after a failed save the wait is 5 s.
  if (m_sinceSave < (m_saveFailed ? kRetryDelay : kSaveGap) || store->lockedOut()) return;
  // The record is a plain value that pages change directly; comparing its text catches
  // every change, not only those made through AddItem.
  if (RecordJson::Write(*m_record) != m_lastSaved) Save();
}

void DataManager::OnApplicationFocus(bool) { Save(); }
void DataManager::OnApplicationPause(bool) { Save(); }
void DataManager::OnApplicationQuit() { Save(); }

void DataManager::OnDestroy() {
  // An object that is not the registered instance must not write its own record over the real one.
  if (IsRegistered() && m_record && RecordJson::Write(*m_record) != m_lastSaved) Save();
  Singleton<DataManager>::OnDestroy();
}

const LevelsTheme* DataManager::GetLvlDataByTheme(Theme theme) const {
  switch (theme) {
    case Theme::Factory:
      return &lvl_Factory;
    case Theme::GrassField:
      return &lvl_GrassField;
  }
  return nullptr;
}

const LevelEntry* DataManager::GetMap(int level, Theme theme, bool hasDefault) const {
  const LevelsTheme* lt = GetLvlDataByTheme(theme);
  return lt ? lt->GetMapByIndex(level, hasDefault) : nullptr;
}

void DataManager::Win(Theme theme, int levelMap) {
  ThemeSave* s = PlayerData().GetThemeSaveByTheme(theme);
  const LevelsTheme* lt = GetLvlDataByTheme(theme);
  if (!s || !lt) return;  // a locked theme gains no progress
  // Winning a level below the current progress changes nothing. With 10 levels and progress 4,
  // winning level 2 is ignored and winning level 4 gives 5; winning level 9 gives 10, which
  // ThemeDone counts as finished.
  if (levelMap < s->Level) return;
  if (levelMap < lt->AmountLevel()) s->Level = levelMap + 1;
  OpenFinishedThemes();
}

bool DataManager::NextTheme(Theme theme, Theme& next) {
  if (theme != Theme::GrassField) return false;
  next = Theme::Factory;
  return true;
}

bool DataManager::ThemeDone(Theme theme) {
  const ThemeSave* s = PlayerData().GetThemeSaveByTheme(theme);
  const LevelsTheme* lt = GetLvlDataByTheme(theme);
  // The test for an amount above 0 is needed because progress 0 in an empty catalogue would
  // otherwise pass as 0 >= 0 and open the next theme.
  return s && lt && lt->AmountLevel() > 0 && s->Level >= lt->AmountLevel();
}

bool DataManager::OpenFinishedThemes() {
  bool opened = false;
  for (Theme theme : {Theme::GrassField, Theme::Factory}) {
    Theme next{};
    if (!NextTheme(theme, next) || !ThemeDone(theme)) continue;
    // A theme that already has an entry keeps its progress, so this method can be called again at
    // no cost to the player.
    if (PlayerData().GetThemeSaveByTheme(next) != nullptr) continue;
    PlayerData().LstTheme.push_back({next, 0});
    engine::Log::Info(std::string("PlayerData: ") + std::string(GameThemeName(next)) + " opens");
    opened = true;
  }
  return opened;
}

}  // namespace game
