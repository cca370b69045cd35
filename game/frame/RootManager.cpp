#include "game/frame/RootManager.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/frame/PersistentService.h"

namespace game {

namespace {

/// The command-line overrides handed to one engine.
struct Overrides {
  nlohmann::json values = nlohmann::json::object();
};

// Parses one command-line value into the JSON type its switch expects.
bool ParseValue(const std::string& key, const std::string& text, nlohmann::json& out) {
  if (key == "levelTest") {
    try {
      std::size_t used = 0;
      const int v = std::stoi(text, &used);
      if (used != text.size()) return false;
      out = v;
      return true;
    } catch (...) {
      return false;
    }
  }
  if (text == "true" || text == "1")
    out = true;
  else if (text == "false" || text == "0")
    out = false;
  else
    return false;
  return true;
}

bool KnownKey(const std::string& k) {
  return k == "testLevel" || k == "levelTest" || k == "isTestADS" || k == "enableLog" || k == "deleteData";
}

bool ParseOverrides(const std::vector<std::string>& entries, nlohmann::json& out, std::string* error) {
  out = nlohmann::json::object();
  for (const std::string& e : entries) {
    const auto eq = e.find('=');
    const std::string key = eq == std::string::npos ? e : e.substr(0, eq);
    if (eq == std::string::npos || !KnownKey(key)) {
      if (error)
        *error = "--root " + e +
                 ": expected key=value with a key of testLevel, levelTest, isTestADS, enableLog, deleteData";
      return false;
    }
    nlohmann::json v;
    if (!ParseValue(key, e.substr(eq + 1), v)) {
      if (error)
        *error = "--root " + e + ": " +
                 (key == "levelTest" ? "a whole number is expected" : "true or false is expected");
      return false;
    }
    out[key] = v;
  }
  return true;
}

}  // namespace

void RootManager::Fields(engine::FieldVisitor& f) {
  f("testLevel", testLevel);
  f("levelTest", levelTest);
  f("isTestADS", isTestADS);
  f("enableLog", enableLog);
  f("deleteData", deleteData);
  f("settingsFile", settingsFile);
}

void RootManager::Awake() {
  if (!RegisterPersistent(s_instance, this)) return;
  LoadSettingsFile();
  std::vector<std::string> problems;
  ApplySettings(gameObject().engine().Service<Overrides>().values, "command line", problems);
  for (const auto& p : problems) engine::Log::Error("RootManager: " + p);
}

void RootManager::Start() {
  if (!IsRegisteredHere()) return;
  engine::Log::SetEnabled(!enableLog);
  if (!deleteData) return;
  engine::PreferenceStore* store = DataManager::GetPreferenceStore(gameObject().engine());
  if (!store) {
    engine::Log::Warning("RootManager: deleteData is set but there is no preference store");
    return;
  }
  store->DeleteAll();
  store->Save();
  engine::Log::Info("RootManager: deleteData is set; every stored preference was deleted");
}

void RootManager::OnDestroy() {
  if (s_instance.Get() == this) s_instance.Reset();
}

bool RootManager::IsRegisteredHere() const { return s_instance.Get() == this; }

void RootManager::ApplySettings(const nlohmann::json& settings, const std::string& source,
                                std::vector<std::string>& problems) {
  if (!settings.is_object()) {
    problems.push_back(source + ": the settings are not a JSON object");
    return;
  }
  for (auto it = settings.begin(); it != settings.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    auto setBool = [&](bool& field) {
      if (v.is_boolean())
        field = v.get<bool>();
      else
        problems.push_back(source + ": \"" + key + "\" must be true or false");
    };
    if (key == "testLevel")
      setBool(testLevel);
    else if (key == "isTestADS")
      setBool(isTestADS);
    else if (key == "enableLog")
      setBool(enableLog);
    else if (key == "deleteData")
      setBool(deleteData);
    else if (key == "levelTest") {
      if (v.is_number_integer())
        levelTest = v.get<int>();
      else
        problems.push_back(source + ": \"levelTest\" must be a whole number");
    } else {
      problems.push_back(source + ": unknown switch \"" + key + "\"");
    }
  }
}

bool RootManager::LoadSettingsFile() {
  if (settingsFile.empty()) return true;
  const auto path = engine::ResolveDataPath(settingsFile);
  if (!path) return true;  // no file: the scene's values stand
  std::ifstream in(*path);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Error("RootManager: " + settingsFile +
                       " is not valid JSON; the switches keep their scene values");
    return false;
  }
  std::vector<std::string> problems;
  ApplySettings(doc, settingsFile, problems);
  for (const auto& p : problems) engine::Log::Error("RootManager: " + p);
  return problems.empty();
}

bool RootManager::SetOverrides(engine::Engine& engine, const std::vector<std::string>& entries,
                               std::string* error) {
  nlohmann::json out;
  if (!ParseOverrides(entries, out, error)) return false;
  engine.Service<Overrides>().values = std::move(out);
  return true;
}

bool RootManager::CheckOverrides(const std::vector<std::string>& entries, std::string* error) {
  nlohmann::json out;
  return ParseOverrides(entries, out, error);
}

void RootManager::ClearOverrides(engine::Engine& engine) {
  engine.Service<Overrides>().values = nlohmann::json::object();
}

}  // namespace game
