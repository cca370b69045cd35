#pragma once
/// What the home page's pop-up queue opens for a rescued ball: the ball help page derives
/// from this, so the home page finds it through `UIManager::GetPageByType` without knowing
/// it. Until the page exists the lookup finds nothing and the queue moves on.

#include <functional>

#include "game/data/ItemID.h"
#include "game/ui/PageBase.h"

namespace game {

class BallHelpPageBase : public PageBase {
 public:
  /// Offers `ball`; calls `onClose` exactly once when the page closes.
  virtual void Show(ItemID ball, std::function<void()> onClose) = 0;
  using PageBase::Show;
};

}  // namespace game
