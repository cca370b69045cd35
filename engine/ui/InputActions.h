#pragma once
/// Keyboard and gamepad input as named actions ("Left", "Right", "Jump", "Pause"). Each
/// action has key bindings (SDL key names: "Left", "A", "Space", "Escape", "AC Back" for
/// the phone's Back key) and gamepad bindings (SDL button names: "a", "start", "dpleft";
/// stick directions "leftx-", "leftx+", "lefty-", "lefty+"). An action is held while any
/// of its bindings is held; down and up are reported on the edges.
///
/// Bindings can be remapped in a settings file (JSON):
///   { "actions": { "Jump": { "keys": ["Space", "W"], "pad": ["a"] }, ... } }
/// Actions the file leaves out keep their defaults. A broken file or an unknown key name is
/// reported with the file and the name, and the defaults stay for what could not be read.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

/// A key as the platform numbers it (SDL's key codes); 0 is no key.
using KeyCode = std::int32_t;

/// The key of a platform key name ("Space", "Escape", "A"), 0 when there is none.
KeyCode KeyFromName(std::string_view name);
/// The platform's name of a key ("" for none).
std::string KeyName(KeyCode key);

class InputActions {
 public:
  struct Action {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<std::string> pad;  ///< gamepad button or stick-direction names
    int held = 0;                  ///< bindings held now
  };

  /// The default bindings: Left (Left, A; dpleft, leftx-), Right (Right, D; dpright,
  /// leftx+), Jump (Space, Up, W; a), Pause (Escape, AC Back; start).
  InputActions();

  /// Reads bindings from a settings file. A missing file is not an error (defaults stay).
  bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);
  bool LoadText(std::string_view json, std::string_view fileName, std::string* error = nullptr);
  /// Writes the current bindings in the file's format.
  std::string ToText() const;
  void ResetToDefaults();

  /// Feeds a key; returns the action it belongs to ("" none).
  std::string OnKey(KeyCode key, bool down);
  /// Feeds a gamepad binding name ("a", "leftx+"); returns the action ("" none).
  std::string OnPad(std::string_view binding, bool down);
  /// Lets go of every binding (focus lost); `up` is reported for each held action.
  void ReleaseAll();

  bool IsHeld(std::string_view action) const;
  /// The action a key belongs to ("" none), without changing any state.
  std::string ActionForKey(KeyCode key) const;
  const std::vector<Action>& actions() const { return m_actions; }
  /// Index of an action (its pressing source id is derived from it), -1 for none.
  int IndexOf(std::string_view action) const;

  /// Edges of every action, with its name.
  Signal<const std::string&> actionDown;
  Signal<const std::string&> actionUp;

 private:
  std::string Feed(int index, bool down);
  std::vector<Action> m_actions;
  std::vector<std::pair<std::string, bool>> m_padHeld;  // binding name, held
  std::vector<std::pair<KeyCode, bool>> m_keyHeld;
};

}  // namespace engine
