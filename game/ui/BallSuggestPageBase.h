#pragma once
/// What the home page's pop-up queue opens to offer the tried ball for keeps (see
/// `BallHelpPageBase`).

#include <functional>

#include "game/data/ItemID.h"
#include "game/ui/PageBase.h"

namespace game {

class BallSuggestPageBase : public PageBase {
 public:
  /// Offers `ball`; calls `onClose` exactly once when the page closes.
  virtual void Show(ItemID ball, std::function<void()> onClose) = 0;
  using PageBase::Show;
};

}  // namespace game
