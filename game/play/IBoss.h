#pragma once
/// Marks a level's boss for the level controller, which finds it among the level's objects
/// (music, no ambience, the portal, the exit gate kept shut). The boss (game/bosses)
/// implements it.

namespace game {

class IBoss {
 public:
  virtual ~IBoss() = default;
};

}  // namespace game
