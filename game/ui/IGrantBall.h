#pragma once
/// What hands a won ball to the player with its own presentation (the ball-reward pop-up
/// implements it): the pages that give balls away (the rescued-ball offer) find it through
/// the scene's `UIManager` without knowing the pop-up. Without one, the ball is given at once.

#include <functional>

#include "game/data/ItemID.h"

namespace game {

class IGrantBall {
 public:
  virtual ~IGrantBall() = default;
  /// Shows `ball` as won; when the player claims it, it is added, put in use, and
  /// `onClaimed` runs once.
  virtual void GrantBall(ItemID ball, std::function<void()> onClaimed) = 0;
};

}  // namespace game
