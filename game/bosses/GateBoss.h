#pragma once
/// The portal a boss comes out of. `ShowBoss` puts the boss and the portal at `kShowPosition`,
/// shrinks the boss's figure to nothing and holds its body still (static), opens the portal
/// (`anim_Start`, `soundDisplay`), grows the figure back over `timeDisPlay` while the portal
/// swirls (`anim_Loop`; back to the scale the figure was made with), then lets the body fall (dynamic) and
/// closes the portal (`anim_End`). A boss without a mover keeps its body as it is (Boss 4 flies on tweens).
/// The figure is scaled rather than the boss's object, whose colliders keep their size.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/play/IBossGate.h"

namespace game {

class AnimationController;
class BossBase;

class GateBoss : public engine::Component, public IBossGate {
 public:
  /// Where the boss appears, world units.
  static constexpr engine::Vec3 kShowPosition{0.0f, 5.0f, 0.0f};

  /// The portal's figure (its object is hidden until a boss comes).
  engine::Ref<AnimationController> animCtr;
  std::string anim_Start = "Start";
  std::string anim_Loop = "Loop";
  std::string anim_End = "End";
  /// Seconds the boss takes to grow out of the portal.
  float timeDisPlay = 1.0f;
  std::string soundDisplay;
  /// The boss being shown.
  engine::Ref<BossBase> boss;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override;
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowBoss(engine::GameObject& bossObject) override;
  void Show(BossBase& b);

 private:
  void Grow();
  void Release();
  engine::Transform* BossFigure() const;
  engine::Vec3 m_figureScale{1.0f, 1.0f, 1.0f};  // the figure's own scale, grown back to
  engine::TweenHandle m_grow;
  bool m_showing = false;
};

}  // namespace game
