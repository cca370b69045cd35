#include "game/ui/SliderSetting.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "game/frame/Extentions.h"
#include "game/ui/DisplayObjects.h"

namespace game {

void SliderSetting::Fields(engine::FieldVisitor& f) {
  f("slider", slider);
  f("bgNote", bgNote);
}

void SliderSetting::Awake() {
  engine::Slider* s = slider.Get();
  if (s == nullptr) return;
  m_bound.Reset(s);
  m_up = s->onPointerUp.Subscribe([this](float) { OnRelease(); });
}

void SliderSetting::OnDestroy() {
  Extentions::KillTween(tween);
  if (engine::Slider* s = m_bound.Get()) s->onPointerUp.Unsubscribe(m_up);
  m_bound.Reset();
}

bool SliderSetting::IsOn() const {
  const engine::Slider* s = slider.Get();
  return s != nullptr && s->normalizedValue() >= 0.5f;
}

void SliderSetting::ShowNote(bool active) {
  if (DisplayObjects* note = bgNote.Get()) note->Active({active ? 1 : 0});
}

void SliderSetting::ShowDefaul(bool active) {
  Extentions::KillTween(tween);
  if (engine::Slider* s = slider.Get()) s->SetNormalizedValue(active ? 1.0f : 0.0f);
  ShowNote(active);
}

void SliderSetting::Show(bool active) {
  Extentions::KillTween(tween);
  ShowNote(active);
  engine::Slider* s = slider.Get();
  if (s == nullptr) return;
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
  Extentions::KillTween(tween);
  const bool on = s->normalizedValue() >= 0.5f;
  s->SetNormalizedValue(on ? 1.0f : 0.0f);
  ShowNote(on);
  if (callback) callback(on);
}

}  // namespace game
