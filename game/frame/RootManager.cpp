/*
 * Fills the development switches from JSON, whichever source the values come from. `Switches` is
 * the one list of names and types; a `SwitchWalker` passed through it either writes JSON values
 * into the fields (`ApplySettings`) or turns key=value text into JSON (`ParseOverrides`).
 * `SetOverrides` keeps that JSON as a service of the engine, and `Init` applies it after the
 * settings file, so it must be stored before the object wakes to have an effect. A new bool or int
 * field becomes settable from both sources by its line in `Switches`.
 */
#include "game/frame/RootManager.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Log.h"

namespace game {

namespace {

/// The command-line overrides handed to one engine.
struct Overrides {
  // Starts as an empty object because a default JSON value is null, which `ApplySettings` would
  // report as not an object even with no overrides given.
  nlohmann::json values = nlohmann::json::object();
};

// Walks the switches as the declaration lists them, handing each bool and int to a callback;
// nothing else is a switch.
class SwitchWalker final : public engine::FieldVisitor {
 public:
  std::function<void(std::string_view, bool&)> onBool;
  std::function<void(std::string_view, int&)> onInt;

 protected:
  void VisitBool(std::string_view n, bool& v) override {
    if (onBool) onBool(n, v);
  }
  void VisitInt(std::string_view n, int& v) override {
    if (onInt) onInt(n, v);
  }
  void VisitFloat(std::string_view, float&) override {}
  void VisitDouble(std::string_view, double&) override {}
  void VisitString(std::string_view, std::string&) override {}
  void VisitVec2(std::string_view, engine::Vec2&) override {}
  void VisitVec3(std::string_view, engine::Vec3&) override {}
  void VisitColor(std::string_view, engine::Color&) override {}
  void VisitAsset(std::string_view, engine::AssetPath&) override {}
  void VisitTemplate(std::string_view, engine::TemplateRef&) override {}
  void VisitEnum(std::string_view, int&, const engine::EnumInfo&) override {}
  void VisitRef(std::string_view, engine::RefSlot&) override {}
  void VisitList(std::string_view, engine::ListSlot&) override {}
  void VisitStruct(std::string_view, engine::StructSlot&) override {}
};

// Parses "true"/"1"/"false"/"0".
bool ParseBool(const std::string& text, bool& out) {
  // The match is exact and case-sensitive: "True" or empty text fails and leaves `out` as it was.
  if (text == "true" || text == "1")
    out = true;
  else if (text == "false" || text == "0")
    out = false;
  else
    return false;
  return true;
}

// Parses a whole decimal number, all of the text.
bool ParseInt(const std::string& text, int& out) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    // std::stoi stops at the first character it cannot use: for "12abc" `used` is 2 of 5, so the
    // text is refused. Text with no number, or one too large for an int, throws instead and ends
    // in the catch.
    if (used != text.size()) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void RootManager::Switches(engine::FieldVisitor& f) {
  f("testLevel", testLevel);
  f("levelTest", levelTest);
  f("isTestADS", isTestADS);
  f("enableLog", enableLog);
  f("deleteData", deleteData);
}

void RootManager::Fields(engine::FieldVisitor& f) {
  Switches(f);
  f("settingsFile", settingsFile);
}

void RootManager::Init() {
  LoadSettingsFile();
  std::vector<std::string> problems;
  ApplySettings(gameObject().engine().Service<Overrides>().values, "command line", problems);
  for (const auto& p : problems) engine::Log::Error("RootManager: " + p);
}

void RootManager::Start() {
  if (!IsRegistered()) return;
  // By now `Init` has run, so its errors are logged before this line can switch the log off.
  engine::Log::SetEnabled(!enableLog);
  // `deleteData` is carried out by the data manager, before it first reads the store.
}

void RootManager::ApplySettings(const nlohmann::json& settings, const std::string& source,
                                std::vector<std::string>& problems) {
  if (!settings.is_object()) {
    problems.push_back(source + ": the settings are not a JSON object");
    return;
  }
  // Collects the names during the walk so that the loop below can report keys no switch claimed;
  // "settingsFile" is one of those, as `Switches` leaves it out.
  std::vector<std::string> known;
  SwitchWalker walk;
  walk.onBool = [&](std::string_view name, bool& field) {
    known.emplace_back(name);
    const auto it = settings.find(std::string(name));
    if (it == settings.end()) return;
    if (!engine::JsonToBool(*it, field))
      problems.push_back(source + ": \"" + std::string(name) + "\" must be true or false");
  };
  walk.onInt = [&](std::string_view name, int& field) {
    known.emplace_back(name);
    const auto it = settings.find(std::string(name));
    if (it == settings.end()) return;
    if (!engine::JsonToInt(*it, field))
      problems.push_back(source + ": \"" + std::string(name) + "\" must be a whole number");
  };
  // The walk hands out references to this object's own members, so a good value is kept even when
  // another key is wrong.
  Switches(walk);
  for (auto it = settings.begin(); it != settings.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      problems.push_back(source + ": unknown switch \"" + it.key() + "\"");
}

bool RootManager::LoadSettingsFile() {
  if (settingsFile.empty()) return true;
  engine::DataFileError error;
  const auto doc = engine::LoadDataFile(settingsFile, &error);
  if (!doc) {
    if (error.kind == engine::DataFileError::Kind::BadPath) return true;  // no file: the scene's values stand
    const std::string why = error.kind == engine::DataFileError::Kind::NotJson
                                ? settingsFile + " is not valid JSON (" + error.Detail() + ")"
                                : error.ToString();
    engine::Log::Error("RootManager: " + why + "; the switches keep their scene values");
    return false;
  }
  std::vector<std::string> problems;
  ApplySettings(*doc, settingsFile, problems);
  for (const auto& p : problems) engine::Log::Error("RootManager: " + p);
  // False can also mean that some switches were applied and others reported.
  return problems.empty();
}

bool RootManager::ParseOverrides(const std::vector<std::string>& entries, nlohmann::json& out,
                                 std::string* error) {
  // The switches' names and types come from their one declaration, read off a bare probe.
  RootManager probe;
  std::string names;
  SwitchWalker listNames;
  listNames.onBool = [&](std::string_view n, bool&) {
    names += (names.empty() ? "" : ", ") + std::string(n);
  };
  listNames.onInt = [&](std::string_view n, int&) { names += (names.empty() ? "" : ", ") + std::string(n); };
  probe.Switches(listNames);

  out = nlohmann::json::object();
  // A key given twice keeps its last value.
  for (const std::string& e : entries) {
    // Only the first '=' splits: "levelTest=12" gives key "levelTest" and text "12", and any later
    // '=' stays in the text.
    const auto eq = e.find('=');
    const std::string key = eq == std::string::npos ? e : e.substr(0, eq);
    const std::string text = eq == std::string::npos ? std::string() : e.substr(eq + 1);
    bool found = false, parsed = false;
    const char* expected = "";
    SwitchWalker parse;
    parse.onBool = [&](std::string_view n, bool&) {
      if (n != key) return;
      bool v = false;
      found = true, parsed = ParseBool(text, v), expected = "true or false is expected";
      if (parsed) out[key] = v;
    };
    // The callback that matches the name picks the parser: "levelTest=true" arrives here, sets
    // `found`, fails `ParseInt` and ends in the second error below.
    parse.onInt = [&](std::string_view n, int&) {
      if (n != key) return;
      int v = 0;
      found = true, parsed = ParseInt(text, v), expected = "a whole number is expected";
      if (parsed) out[key] = v;
    };
    probe.Switches(parse);
    // A bare "testLevel" is refused here although the name is known; "testLevel=" passes this test
    // and fails on its empty value.
    if (eq == std::string::npos || !found) {
      if (error) *error = "--root " + e + ": expected key=value with a key of " + names;
      return false;
    }
    if (!parsed) {
      if (error) *error = "--root " + e + ": " + expected;
      return false;
    }
  }
  return true;
}

bool RootManager::SetOverrides(engine::Engine& engine, const std::vector<std::string>& entries,
                               std::string* error) {
  nlohmann::json out;
  if (!ParseOverrides(entries, out, error)) return false;
  // Replaces the whole earlier set rather than merging; a failed parse returns before this and
  // leaves that set in place.
  engine.Service<Overrides>().values = std::move(out);
  return true;
}

bool RootManager::CheckOverrides(const std::vector<std::string>& entries, std::string* error) {
  nlohmann::json out;
  return ParseOverrides(entries, out, error);
}

// Switches already applied keep their values; only a later `Init` sees the empty set.
void RootManager::ClearOverrides(engine::Engine& engine) {
  engine.Service<Overrides>().values = nlohmann::json::object();
}

}  // namespace game
