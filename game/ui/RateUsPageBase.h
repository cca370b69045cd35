#pragma once
/// What the home page's pop-up queue opens to ask for a rating (see `BallHelpPageBase`).
/// The page shows itself when made (its template is active).

#include <functional>

#include "game/ui/PageBase.h"

namespace game {

class RateUsPageBase : public PageBase {
 public:
  /// `onClose` is called exactly once when the page closes.
  virtual void SetCallback(std::function<void()> onClose) = 0;
};

}  // namespace game
