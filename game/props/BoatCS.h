#pragma once
/// Marks a boat: water gives its sideways splashes 2 units less width, so they rise at the
/// hull rather than at the ends of the deck.
#include "engine/core/Component.h"

namespace game {

class BoatCS : public engine::Component {};

}  // namespace game
