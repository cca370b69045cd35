#pragma once
/// An on/off switch drawn as a two-position slider (music, sound, vibration). The slider can
/// be dragged anywhere; when the finger lifts it snaps to the nearer end and reports the
/// state, every time, also when nothing changed. `bgNote` shows the off look (variant 0) or
/// the on look (variant 1).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"

namespace engine {
class Slider;
}

namespace game {

class DisplayObjects;

class SliderSetting : public engine::Component {
 public:
  /// Seconds of the slide in `Show`.
  static constexpr float kSlideTime = 0.1f;

  engine::Ref<engine::Slider> slider;
  /// Variant 0 = off look, 1 = on look.
  engine::Ref<game::DisplayObjects> bgNote;
  /// Called with the new state on every release (set by the page that owns the switch).
  std::function<void(bool)> callback;
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnDestroy() override;

  /// Shows a state at once.
  void ShowDefaul(bool active);
  /// Shows a state with a short slide (on real time: the switches live on paused pages).
  void Show(bool active);
  void Init(std::function<void(bool)> cb) { callback = std::move(cb); }
  /// The finger lifted: snap to the nearer end, show its look, report it.
  void OnRelease();
  /// The state the slider shows now (value at least half way).
  bool IsOn() const;

 private:
  void ShowNote(bool active);
  engine::Ref<engine::Slider> m_bound;
  engine::SubscriptionId m_up = 0;
};

}  // namespace game
