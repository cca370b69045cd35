#pragma once
/// An on/off switch drawn as a two-position slider (music, sound, vibration). A tap anywhere
/// on the switch toggles it: on the slider itself (knob, track) and on its whole row through
/// `btn_Toggle` (icon, label). The knob can also be dragged; when the finger lifts from a drag
/// it snaps to the nearer end. Either way the state is reported on every release, also when
/// nothing changed. `bgNote` shows the off look (variant 0) or the on look (variant 1).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace game {

class DisplayObjects;

class SliderSetting : public engine::Component {
 public:
  /// Seconds of the slide in `Show`.
  static constexpr float kSlideTime = 0.1f;

  engine::Ref<engine::Slider> slider;
  /// Variant 0 = off look, 1 = on look.
  engine::Ref<game::DisplayObjects> bgNote;
  /// The switch's row (optional): a tap on it toggles the switch.
  engine::Ref<engine::Button> btn_Toggle;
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
  /// The finger lifted: after a tap the other state, after a drag the nearer end; shows its
  /// look and reports it.
  void OnRelease();
  /// Switches to the other state, shows it and reports it (a tap).
  void Toggle();
  /// The state the slider shows now (value at least half way).
  bool IsOn() const;

 private:
  void ShowNote(bool active);
  void Commit(bool on);
  engine::Ref<engine::Slider> m_bound;
  engine::Ref<engine::Button> m_row;
  engine::SubscriptionId m_up = 0, m_click = 0;
  bool m_on = false;  // the state last shown or reported
};

}  // namespace game
