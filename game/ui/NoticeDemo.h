#pragma once
/// Tries the notice line on the home screen: shows "Show Demo" `delay` seconds after the
/// scene starts, and again whenever `button` is clicked.

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
}

namespace game {

class NoticeDemo : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  /// Seconds from the first frame to the first notice (< 0: none).
  float delay = 1.5f;

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::TweenHandle m_wait;
  engine::SubscriptionId m_click = 0;
};

}  // namespace game
