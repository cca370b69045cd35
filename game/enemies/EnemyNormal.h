#pragma once
/// A walking enemy: patrols, chases the ball its lookout sees (`EnemyFinePlayer`), and when
/// stomped to death vanishes with its sound and the `EnemyBomb` puff. Its figure shows
/// `anim_Walk` while walking, `anim_Chase` while chasing and `anim_Happy` once the player
/// has lost, and faces the way it goes.

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ball/AnimationController.h"
#include "game/enemies/EnemyBase.h"

namespace game {

class EnemyFinePlayer;

class EnemyNormal : public EnemyBase {
 public:
  /// The lookout; may be absent (the enemy only patrols).
  engine::Ref<EnemyFinePlayer> enemyFinePlayer;
  /// The figure's controller.
  engine::Ref<AnimationController> anim;
  /// Played once when it dies.
  std::string soundDie;
  /// Clips of the figure for walking, chasing and the player's loss (looped; "" none).
  std::string anim_Walk = "Walk";
  std::string anim_Chase = "Chase";
  std::string anim_Happy = "Happy";

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void Die() override;

 protected:
  /// Stops the walk, chase and happy clips from replacing what the figure plays (an attack).
  void HoldLook() { m_lookHeld = true; }
  /// Plays the clip of the status and turns the figure the way the enemy goes.
  void ShowLook();

 private:
  bool m_lookHeld = false;
};

}  // namespace game
