/*
 * Runs a two-state switch from two inputs, a slider release and an optional row button, that both
 * end in Commit, which places the knob, swaps the look and reports through the callback.
 * ShowDefaul and Show set a state from code and skip the callback. The state in m_on is what a tap
 * inverts, so each path that changes the look updates it through ShowNote.
 */
#include "game/ui/SliderSetting.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/frame/Extentions.h"
#include "game/ui/DisplayObjects.h"

namespace game {

void SliderSetting::Fields(engine::FieldVisitor& f) {
  f("slider", slider);
  f("bgNote", bgNote);
  f("btn_Toggle", btn_Toggle);
}

void SliderSetting::Awake() {
  if (engine::Button* row = btn_Toggle.Get()) {
    m_row.Reset(row);
    m_click = row->onClick.Subscribe([this] { Toggle(); });
  }
  engine::Slider* s = slider.Get();
  if (s == nullptr) return;
  // Without a slider this is not reached and m_on stays false, yet the row still works: its first
  // tap then commits true.
  m_on = IsOn();
  // A tap must not first move the knob to the finger: the release decides.
  s->jumpOnPress = false;
  // Remembers the slider subscribed to, since the public `slider` can be reassigned before
  // OnDestroy unsubscribes.
  m_bound.Reset(s);
  m_up = s->onPointerUp.Subscribe([this](float) { OnRelease(); });
}

void SliderSetting::OnDestroy() {
  Extentions::KillTween(tween);
  if (engine::Slider* s = m_bound.Get()) s->onPointerUp.Unsubscribe(m_up);
  if (engine::Button* row = m_row.Get()) row->onClick.Unsubscribe(m_click);
  m_bound.Reset();
  m_row.Reset();
}

bool SliderSetting::IsOn() const {
  const engine::Slider* s = slider.Get();
  return s != nullptr && s->normalizedValue() >= 0.5f;
}

void SliderSetting::ShowNote(bool active) {
  m_on = active;
  if (DisplayObjects* note = bgNote.Get()) note->Active({active ? 1 : 0});
}

void SliderSetting::ShowDefaul(bool active) {
  Extentions::KillTween(tween);
  if (engine::Slider* s = slider.Get()) s->SetNormalizedValue(active ? 1.0f : 0.0f);
  ShowNote(active);
}

void SliderSetting::Show(bool active) {
  Extentions::KillTween(tween);
  // The look and m_on change before the knob arrives, so a row tap during the slide inverts the
  // target state.
  ShowNote(active);
  engine::Slider* s = slider.Get();
  if (s == nullptr) return;
  // The tween's lambdas hold a Ref and test it on each use, because the slider may be destroyed
  // during the slide.
  engine::Ref<engine::Slider> ref(s);
  tween = engine::Tweens::To<float>(
              gameObject().engine(), [ref] { return ref ? ref->normalizedValue() : 0.0f; },
              [ref](float v) {
                if (engine::Slider* sl = ref.Get()) sl->SetNormalizedValue(v);
              },
              active ? 1.0f : 0.0f, kSlideTime)
              .SetUpdate(true)
              .SetLink(gameObject());
}

void SliderSetting::OnRelease() {
  engine::Slider* s = slider.Get();
  if (s == nullptr) return;
  const float v = s->normalizedValue();
  // A tap leaves the knob at its end (it does not jump to the finger); anything that moved
  // it, a drag or code, snaps to the nearer end.
  const bool tapped = !s->dragged() && v == (m_on ? 1.0f : 0.0f);
  // With the switch on, an undragged release at 1.0 commits off; a drag to 0.6 commits on again,
  // and one to 0.4 commits off.
  Commit(tapped ? !m_on : v >= 0.5f);
}

void SliderSetting::Toggle() { Commit(!m_on); }

void SliderSetting::Commit(bool on) {
  // A slide still running would go on writing its own values over the end position set next.
  Extentions::KillTween(tween);
  if (engine::Slider* s = slider.Get()) s->SetNormalizedValue(on ? 1.0f : 0.0f);
  ShowNote(on);
  if (callback) callback(on);
}

}  // namespace game
