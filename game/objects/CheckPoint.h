#pragma once
/// A checkpoint: the first entry makes it the place the ball revives at (2 units above it),
/// plays its sound and spins it twice; once the spin ends `img` shows and the figure on the
/// same object (if any) raises its flag, which turns green ("Reach", then "Reached" looping).
/// It counts once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"

namespace game {

class CheckPoint : public engine::Component, public ITriggerBall {
 public:
  static constexpr float kSpinTime = 0.5f;
  static constexpr const char* kReachClip = "Reach";
  static constexpr const char* kReachedClip = "Reached";

  /// Shown once reached; hidden at creation.
  engine::Ref<engine::GameObject> img;
  std::string soundCheckPoint;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void TriggerBall(Ball& ball) override;
  bool Reached() const { return m_reached; }

 private:
  void ShowReached();
  bool m_reached = false;
};

}  // namespace game
