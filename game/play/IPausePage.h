#pragma once
/// The in-game pause page as the in-game manager holds it; the HUD opens and closes it
/// through here. The pause page (game/pages) implements it.

namespace game {

class IPausePage {
 public:
  virtual ~IPausePage() = default;
  /// Shown (and so the level frozen).
  virtual bool IsOpen() const = 0;
  /// Shows the page, which freezes the level.
  virtual void Open() = 0;
  /// Hides the page; time runs again.
  virtual void Close() = 0;
};

}  // namespace game
