#pragma once
/// The in-game HUD as level play sees it: told when a level is set up and when the level's
/// hearts change, and asked for its move controls (replays press them as a finger would).
/// The HUD page (game/pages) implements it.

#include <string_view>

namespace engine {
class Button;
}

namespace game {

class IInGameHud {
 public:
  virtual ~IInGameHud() = default;
  /// A level was built: caption and counters.
  virtual void HanderUI() = 0;
  /// The level's hearts changed: the heart bar follows.
  virtual void UpdateHeart() = 0;
  /// The move control of a replay button name ("right", "left", "jump"), or null.
  virtual engine::Button* Control(std::string_view name) = 0;
};

}  // namespace game
