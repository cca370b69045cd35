#pragma once
/// The portal a level's boss comes out of, as the level controller sees it: shown once the
/// level is set up. The boss gate component (game/bosses) implements it.

namespace engine {
class GameObject;
}

namespace game {

class IBossGate {
 public:
  virtual ~IBossGate() = default;
  /// Brings `boss` into the arena through the portal.
  virtual void ShowBoss(engine::GameObject& boss) = 0;
};

}  // namespace game
