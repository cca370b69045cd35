#pragma once
/// The level's exit gate as the level controller sees it: hidden while a boss lives, shown
/// when the boss dies. The gate component (game/objects) implements it.

namespace game {

class IExitGate {
 public:
  virtual ~IExitGate() = default;
  /// Shows or hides the whole gate.
  virtual void ShowGate(bool shown) = 0;
};

}  // namespace game
