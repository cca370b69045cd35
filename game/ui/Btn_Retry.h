#pragma once
/// A button cover that drains: `RunCountDownt` shows `objDisable` (a filled image over the
/// button) full and empties it in five seconds, then hides it. The retry button of the lose
/// screen uses it to show how long the offer stands.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

class Btn_Retry : public engine::Component {
 public:
  static constexpr float kDrainTime = 5.0f;

  engine::Ref<engine::Image> objDisable;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override { f("objDisable", objDisable); }
  void OnDestroy() override;

  void RunCountDownt();
};

}  // namespace game
