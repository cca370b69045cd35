#pragma once
/// One of the wheel's eight slots: the pack it gives, drawn by `itemShow`, and its weight in
/// the wheel's random pick. A slot whose ball the player already owns (or who owns every
/// skin) gives entry 2 of the wheel's reward list instead, for good.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/data/Pack.h"

namespace game {

class ItemStackShow;
class WheelController;

class WheelSlot : public engine::Component {
 public:
  engine::Ref<ItemStackShow> itemShow;
  /// The slot's weight, percent.
  float percentRandom = 12.5f;
  engine::Ref<WheelController> wheelController;
  /// The pack this slot gives.
  Pack item;

  float PercentRandom() const { return percentRandom; }
  const Pack& Item() const { return item; }

  void Fields(engine::FieldVisitor& f) override;
  /// Applies the owned-ball replacement, then draws the pack.
  void Show();
  /// True when `pack` gives a ball that is of no use any more (owned, or every skin owned).
  static bool BallOwned(const Pack& pack);
};

}  // namespace game
