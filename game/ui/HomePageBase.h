#pragma once
/// The home page as the page system and the ball carousel hold it: `HomeCS` derives from it,
/// so `UIManager.home` and `UIHomeBall.home` take the home page and nothing else, while the
/// page itself sits in a folder above the interface.

#include "game/ui/PageBase.h"

namespace game {

class HomePageBase : public PageBase {};

}  // namespace game
