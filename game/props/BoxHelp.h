#pragma once
/// A caged ball the player frees by landing on the cage. On its first frame a cage whose
/// `idBall` is not a ball of the catalogue, or is a ball the player already owns, switches
/// its whole object off; otherwise the figure inside wears that ball's skin. Entering its
/// trigger from above (the ball's centre within 45 degrees of straight up from the
/// cage's centre) frees it once: the ball bounces, `soundGiaiCuu` plays, the bars (`col`,
/// which holds the solid box) and `background` hide, the figure plays "Win" and the game
/// manager's `BallHelp` becomes `idBall` (offered after the level). A side touch does
/// nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/ball/AnimationController.h"
#include "game/ball/BallInterfaces.h"
#include "game/data/ItemID.h"

namespace engine {
class GameObject;
}

namespace game {

class BoxHelp : public engine::Component, public ITriggerBall, public ICollisionBall {
 public:
  /// The split angles of the landing test, degrees.
  static constexpr float kTopBottomDeg = 45.0f;
  static constexpr float kLeftRightDeg = 45.0f;
  /// The ball's bounce off the cage, as `JumpAddForce`'s percent.
  static constexpr float kBounce = 1.0f;

  ItemID idBall = ItemID::None;
  /// The bars in front of the ball; the solid box is on this object, so hiding it frees the
  /// way.
  engine::Ref<engine::GameObject> col;
  /// What is drawn behind the ball.
  engine::Ref<engine::GameObject> background;
  engine::Ref<AnimationController> anim;
  std::string soundGiaiCuu;
  /// The figure's clip once freed.
  std::string animWin = "Win";
  bool UnLock = false;

  void Fields(engine::FieldVisitor& f) override {
    f("idBall", idBall);
    f("col", col);
    f("background", background);
    f("anim", anim);
    f("soundGiaiCuu", soundGiaiCuu);
    f("animWin", animWin);
  }
  void Start() override;
  void TriggerBall(Ball& ball) override;
  void CollisionBall(Ball&) override {}

 private:
  /// The centre the landing test measures from: the trigger's centre, else the object's.
  engine::Vec2 Centre() const;
};

}  // namespace game
