#pragma once
/// Boss 4, the laser drone: it flies its cycle (`BossAttack4`) from its first frame, in
/// parallel with its entrance, and reacts to no landing or bound. Its body is kinematic:
/// tweens move it and the portal leaves it where it is. Its only weak moment is the stun
/// after its dive, low over the floor: a stomp then costs a heart and the cycle goes on
/// with the rise; the last heart plays "Dead", the coins rain and `EventBossDie` follows.
/// The cycle stops on a hit, on its death, once the player has lost and when disabled.

#include "game/bosses/BossBase.h"

namespace game {

class BossAttack4;

class Boss4 : public BossBase {
 public:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  /// No turning, no landings.
  void OnCollisionEnter2D(const engine::Collision2D&) override {}
  void OnHit() override;
  void Die() override;

  BossAttack4* Attack4() const;

 protected:
  void AfterHit() override;
};

}  // namespace game
