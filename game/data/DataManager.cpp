#include "game/data/DataManager.h"

#include <cctype>
#include <string_view>

#include "engine/core/Engine.h"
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

bool DataManager::ReadRecord(const std::string& text, game::PlayerData& into,
                             std::vector<std::string>& problems) {
  if (!RecordJson::Read(text, into, problems)) return false;
  into.Repair(problems, StartLanguage());
  return true;
}

void DataManager::KeepAside(const std::string& text, const std::string& why) {
  engine::Log::Error("PlayerData: the stored record could not be read as it was (" + why +
                     "); it is kept under \"" + kUnreadableKey + "\"");
  if (engine::PreferenceStore* store = Store()) store->SetString(kUnreadableKey, text);
}

void DataManager::LoadRecord() {
  // A new player (and any setting a stored text leaves out) starts in the device's language.
  const int start = StartLanguage();
  m_record = std::make_unique<game::PlayerData>();
  m_record->SettingSave.Language = start;
  Attach(*m_record);
  engine::PreferenceStore* store = Store();
  if (!store) {
    engine::Log::Warning("PlayerData: no preference store; the record lives in memory only");
    return;
  }
  if (const RootManager* root = RootManager::Instance(); root && root->deleteData) {
    store->DeleteAll();
    store->Save();
    engine::Log::Info("RootManager: deleteData is set; every stored preference was deleted");
  }
  const std::string key(KeyName(KeyString::PlayerData));
  const std::string text = store->GetString(key);
  if (Blank(text)) return;  // a new player
  engine::Log::Info("DATAJSON: " + text);

  std::vector<std::string> problems;
  game::PlayerData loaded;
  loaded.SettingSave.Language = start;
  if (ReadRecord(text, loaded, problems)) {
    if (problems.empty()) {
      m_lastSaved = text;
    } else {
      KeepAside(text, Join(problems));
    }
    *m_record = std::move(loaded);
    Attach(*m_record);
    return;
  }
  KeepAside(text, Join(problems));
  const std::string good = store->GetString(kLastGoodKey);
  std::vector<std::string> goodProblems;
  game::PlayerData fallback;
  fallback.SettingSave.Language = start;
  if (!Blank(good) && good != text && ReadRecord(good, fallback, goodProblems)) {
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
  const std::string text = RecordJson::Write(record);
  store->SetString(KeyName(KeyString::PlayerData), text);
  store->SetString(kLastGoodKey, text);
  if (!store->Save()) return false;
  m_lastSaved = text;
  return true;
}

void DataManager::Update() {
  if (!m_record || !Store()) return;
  m_sinceCheck += gameObject().engine().time().unscaledDeltaTime;
  if (m_sinceCheck < kSaveDelay) return;
  m_sinceCheck = 0.0f;
  // The record is a plain value that pages change directly; comparing its text catches
  // every change, not only those made through AddItem.
  if (RecordJson::Write(*m_record) != m_lastSaved) Save();
}

void DataManager::OnApplicationFocus(bool) { Save(); }
void DataManager::OnApplicationPause(bool) { Save(); }
void DataManager::OnApplicationQuit() { Save(); }

void DataManager::OnDestroy() {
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
  return s && lt && lt->AmountLevel() > 0 && s->Level >= lt->AmountLevel();
}

bool DataManager::OpenFinishedThemes() {
  bool opened = false;
  for (Theme theme : {Theme::GrassField, Theme::Factory}) {
    Theme next{};
    if (!NextTheme(theme, next) || !ThemeDone(theme)) continue;
    if (PlayerData().GetThemeSaveByTheme(next) != nullptr) continue;
    PlayerData().LstTheme.push_back({next, 0});
    engine::Log::Info(std::string("PlayerData: ") + std::string(GameThemeName(next)) + " opens");
    opened = true;
  }
  return opened;
}

}  // namespace game
