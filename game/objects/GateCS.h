#pragma once
/// The exit gate: the wide area `col_Open` opens it (doors swing, the portal shows); inside,
/// `col_Finish` draws the ball to the portal, shrinks it and reports `WinGame`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ball/BallInterfaces.h"
#include "game/play/IExitGate.h"

namespace engine {
class CircleCollider2D;
class BoxCollider2D;
}  // namespace engine

namespace game {

class AnimationController;

class GateCS : public engine::Component, public ITriggerBall, public IExitGate {
 public:
  static constexpr float kDoorTime = 2.0f;
  static constexpr float kDrawTime = 3.0f;
  static constexpr float kShrinkDelay = 2.0f;
  static constexpr float kShrinkTime = 1.0f;

  engine::Ref<game::AnimationController> anim;
  engine::Ref<engine::GameObject> obj_Left;
  engine::Ref<engine::GameObject> obj_Right;
  engine::Ref<engine::CircleCollider2D> col_Open;
  engine::Ref<engine::BoxCollider2D> col_Finish;
  std::string soundOpen;
  /// The animation the portal plays once open ("" none).
  std::string openAnimation = "Open";
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;
  void TriggerBall(Ball& ball) override;
  void ShowGate(bool shown) override { gameObject().SetActive(shown); }

  bool IsOpen() const;
  bool Finishing() const { return m_finishing; }

 private:
  void Open();
  void Finish(Ball& ball);
  bool m_finishing = false;
  engine::TweenHandle m_left, m_right, m_move, m_turn;
};

}  // namespace game
