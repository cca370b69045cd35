#pragma once
/// A walking enemy: patrols, chases the ball its lookout sees (`EnemyFinePlayer`), and when
/// stomped to death vanishes with its sound and the `EnemyBomb` puff. Its figure shows
/// `anim_Walk` while walking, `anim_Chase` while chasing and `anim_Happy` once the player
/// has lost, and faces the way it goes. `soundAlert` plays when it sets off after the ball
/// (not again until it has walked for `kAlertRestSeconds`), `soundStomp` when a stomp leaves
/// it a heart.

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
  /// Seconds of walking before a new chase sounds the alert again (a ball at the edge of
  /// sight would otherwise sound it every few steps).
  static constexpr float kAlertRestSeconds = 1.0f;

  /// Played once when it dies.
  std::string soundDie;
  /// Played when a stomp takes a heart and leaves it alive ("" none).
  std::string soundStomp;
  /// Played when it starts chasing the ball ("" none).
  std::string soundAlert;
  /// Clips of the figure for walking, chasing and the player's loss (looped; "" none).
  std::string anim_Walk = "Walk";
  std::string anim_Chase = "Chase";
  std::string anim_Happy = "Happy";

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void CollisionBall(Ball& ball) override;
  void Die() override;

 protected:
  /// Stops the walk, chase and happy clips from replacing what the figure plays (an attack).
  void HoldLook() { m_lookHeld = true; }
  /// Plays the clip of the status and turns the figure the way the enemy goes.
  void ShowLook();
  /// The stomp sound, when `heartsBefore` was more than it has now and it still has some.
  void SoundStomp(int heartsBefore);

 private:
  void SoundAlert();

  bool m_lookHeld = false;
  bool m_chasing = false;
  double m_walkingSince = -1.0e9;  // game time the last chase ended
};

}  // namespace game
