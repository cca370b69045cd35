#pragma once
/// The level being played, as the ads manager's level bands see it. The game manager
/// implements it; the ads manager finds it in the loaded scenes when it decides.

namespace game {

class ICurrentLevel {
 public:
  virtual ~ICurrentLevel() = default;
  /// The level index being played or about to be played (0-based).
  virtual int CurrentLevel() const = 0;
};

}  // namespace game
