#pragma once
/// Boss 5, the forge king: walks and jumps like the ground bosses, and its landings strike
/// the whole arena (`BossAttack5`). It looks at no tags: anything it runs into ahead of its
/// walk turns it and starts the attack jump. A landing faster than `kHardLanding` shakes the
/// camera and strikes; so does a soft one that ends its entrance or its attack jump, so it is
/// never left standing in `Hello` or `Attack`. No landing sound and no ground crack.

#include "game/bosses/BossBase.h"

namespace game {

class Boss5 : public BossBase {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  /// Boss 5 has no start timer: its first landing strikes, and the strike's end walks.
  void StartBeforRun() override {}

  /// Whether a contact on `side` lies ahead of the walk (`Top` counts while it moves).
  bool IsAhead(Direct side) const;
};

}  // namespace game
