/*
 * Turns key and gamepad changes into named actions that go down and up. OnKey and OnPad find the
 * first action bound to the input, use their per-binding held lists to drop repeats, and pass real
 * changes to Feed. Feed counts the held bindings of an action, emitting the down when the count
 * leaves zero and the up when it is back at zero. The constructor fills the action list through
 * ResetToDefaults, and loading settings only replaces bindings of actions already in it.
 */
#include "engine/ui/InputActions.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Log.h"

namespace engine {

static_assert(sizeof(KeyCode) == sizeof(SDL_Keycode), "a key code is SDL's");

KeyCode KeyFromName(std::string_view name) {
  // SDL needs a terminated string, which a string_view does not promise, hence the copy.
  return SDL_GetKeyFromName(std::string(name).c_str());  // SDLK_UNKNOWN is 0
}

std::string KeyName(KeyCode key) { return SDL_GetKeyName(static_cast<SDL_Keycode>(key)); }

InputActions::InputActions() { ResetToDefaults(); }

void InputActions::ResetToDefaults() {
  m_actions = {
      {"Left", {SDLK_LEFT, SDLK_a}, {"dpleft", "leftx-"}, 0},
      {"Right", {SDLK_RIGHT, SDLK_d}, {"dpright", "leftx+"}, 0},
      {"Jump", {SDLK_SPACE, SDLK_UP, SDLK_w}, {"a"}, 0},
      {"Pause", {SDLK_ESCAPE, SDLK_AC_BACK}, {"start"}, 0},
  };
  // The new actions all start with held 0, so the held lists must start over too: a leftover entry
  // would make the next press look like a repeat.
  m_keyHeld.clear();
  m_padHeld.clear();
}

int InputActions::IndexOf(std::string_view action) const {
  for (std::size_t i = 0; i < m_actions.size(); ++i)
    if (m_actions[i].name == action) return static_cast<int>(i);
  return -1;
}

bool InputActions::IsHeld(std::string_view action) const {
  const int i = IndexOf(action);
  return i >= 0 && m_actions[static_cast<std::size_t>(i)].held > 0;
}

// The count lets several bindings share an action. With the Left arrow and A both pressed, held
// goes 0, 1, 2 and actionDown fires once; letting go of one gives 1 and no signal, letting go of
// the other gives 0 and actionUp. The index is not checked, so it must be valid.
std::string InputActions::Feed(int index, bool down) {
  Action& a = m_actions[static_cast<std::size_t>(index)];
  if (down) {
    if (a.held++ == 0) actionDown.Emit(a.name);
  } else {
    // An up with nothing held still reports up: a stuck control is worse than a spare up.
    a.held = std::max(0, a.held - 1);
    if (a.held == 0) actionUp.Emit(a.name);
  }
  return a.name;
}

std::string InputActions::ActionForKey(KeyCode key) const {
  for (const Action& a : m_actions)
    if (std::find(a.keys.begin(), a.keys.end(), key) != a.keys.end()) return a.name;
  return {};
}

std::string InputActions::OnKey(KeyCode key, bool down) {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    const Action& a = m_actions[i];
    if (std::find(a.keys.begin(), a.keys.end(), key) == a.keys.end()) continue;
    auto it = std::find_if(m_keyHeld.begin(), m_keyHeld.end(), [&](const auto& k) { return k.first == key; });
    const bool was = it != m_keyHeld.end() && it->second;
    // A repeat must not reach Feed, or held would rise without a matching release and the action
    // would stay down.
    if (down == was && down) return a.name;  // repeat
    if (it == m_keyHeld.end())
      m_keyHeld.emplace_back(key, down);
    else
      it->second = down;
    if (!down && !was) {
      // Released without a press seen (held before the window had focus): report up.
      actionUp.Emit(a.name);
      return a.name;
    }
    return Feed(static_cast<int>(i), down);
  }
  return {};
}

std::string InputActions::OnPad(std::string_view binding, bool down) {
  for (std::size_t i = 0; i < m_actions.size(); ++i) {
    const Action& a = m_actions[i];
    if (std::find(a.pad.begin(), a.pad.end(), binding) == a.pad.end()) continue;
    auto it =
        std::find_if(m_padHeld.begin(), m_padHeld.end(), [&](const auto& p) { return p.first == binding; });
    const bool was = it != m_padHeld.end() && it->second;
    // Unlike in OnKey, a release with no recorded press ends here, with no signal and an empty
    // name. A repeated press still returns the action's name.
    if (down == was) return down ? a.name : std::string();
    if (it == m_padHeld.end())
      m_padHeld.emplace_back(std::string(binding), down);
    else
      it->second = down;
    return Feed(static_cast<int>(i), down);
  }
  return {};
}

void InputActions::ReleaseAll() {
  // With the bindings forgotten as well, a key that is still down counts as a fresh press on its
  // next down event.
  m_keyHeld.clear();
  m_padHeld.clear();
  for (Action& a : m_actions)
    if (a.held > 0) {
      // Zeroed before the signal, so a handler that asks IsHeld already gets false.
      a.held = 0;
      actionUp.Emit(a.name);
    }
}

bool InputActions::LoadFile(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  // A file that exists but cannot be opened goes on as empty text, which LoadText reports.
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), file.string(), error);
}

bool InputActions::LoadText(std::string_view json, std::string_view fileName, std::string* error) {
  std::vector<std::string> problems;
  // Problems are gathered and joined into one message at the end. A false result does not mean
  // nothing was loaded: the readable entries have been applied by then.
  auto report = [&] {
    if (problems.empty()) return true;
    std::string all = std::string(fileName) + ": ";
    for (std::size_t i = 0; i < problems.size(); ++i) all += (i ? "; " : "") + problems[i];
    if (error) *error = all;
    Log::Error("Input: " + all);
    return false;
  };
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("actions") || !doc["actions"].is_object()) {
    problems.push_back("not a settings file (an object with \"actions\" is expected); default keys kept");
    return report();
  }
  for (auto& [name, entry] : doc["actions"].items()) {
    const int index = IndexOf(name);
    if (index < 0) {
      problems.push_back("unknown action \"" + name + "\"");
      continue;
    }
    if (!entry.is_object()) {
      problems.push_back("action \"" + name + "\" is not an object");
      continue;
    }
    Action& a = m_actions[static_cast<std::size_t>(index)];
    if (entry.contains("keys")) {
      std::vector<KeyCode> keys;
      bool ok = entry["keys"].is_array();
      for (const auto& k : ok ? entry["keys"] : nlohmann::json::array()) {
        const KeyCode code = k.is_string() ? KeyFromName(k.get<std::string>()) : SDLK_UNKNOWN;
        // One bad name rejects the whole key list, so the action keeps its former keys, but the
        // loop runs on to report the other bad names too.
        if (code == SDLK_UNKNOWN) {
          problems.push_back("action \"" + name + "\": unknown key " + k.dump());
          ok = false;
        } else {
          keys.push_back(code);
        }
      }
      if (ok) a.keys = std::move(keys);
    }
    if (entry.contains("pad")) {
      if (!entry["pad"].is_array()) {
        problems.push_back("action \"" + name + "\": \"pad\" is not a list");
      } else {
        std::vector<std::string> pad;
        for (const auto& p : entry["pad"])
          if (p.is_string()) pad.push_back(p.get<std::string>());
        a.pad = std::move(pad);
      }
    }
  }
  return report();
}

std::string InputActions::ToText() const {
  nlohmann::json actions = nlohmann::json::object();
  for (const Action& a : m_actions) {
    nlohmann::json keys = nlohmann::json::array();
    // Names are written instead of codes because LoadText looks keys up by name.
    for (KeyCode k : a.keys) keys.push_back(KeyName(k));
    actions[a.name] = {{"keys", keys}, {"pad", a.pad}};
  }
  return nlohmann::json{{"actions", actions}}.dump(2);
}

}  // namespace engine
