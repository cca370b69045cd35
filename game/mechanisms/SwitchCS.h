#pragma once
/// A pressure plate: the first collider on it presses it (sound, the plate `knot` sinks
/// 0.2 in 0.1 s, then the targets are switched on), the last one leaving raises it (no
/// sound) and switches them off. Anything the physics layers let into its trigger counts,
/// not only the ball. Releasing within the press's 0.1 s cancels the press, so only the
/// off reaches the targets.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/mechanisms/SwitchBase.h"

namespace engine {
class Transform;
}

namespace game {

class SwitchCS : public SwitchBase {
 public:
  /// Local y of the plate when pressed, units; it rests at 0.
  static constexpr float kPressedY = -0.2f;
  /// Seconds the plate takes to go down or up.
  static constexpr float kPressTime = 0.1f;

  /// The plate's moving part.
  engine::Ref<engine::Transform> knot;
  /// Played once on each press.
  std::string clipSound;
  /// Colliders on the plate now; never below 0.
  int amountObjPress = 0;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  void Press();
  void Release();
  void MoveKnot(float y, bool On);
  engine::Routine SettleAfterEnable();
};

}  // namespace game
