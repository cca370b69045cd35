#pragma once
/// What the item counters' plus button opens: the shop page derives from this, so the
/// counters find it through `UIManager::Show<ShopPageBase>` without knowing the shop itself.
/// Until a shop exists the lookup finds nothing and the plus does nothing.

#include "game/ui/PageBase.h"

namespace game {

class ShopPageBase : public PageBase {};

}  // namespace game
