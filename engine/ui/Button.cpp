/*
 * Tracks which sources hold a button and turns that into signals and a look. Pointer events and
 * other callers meet in Press and Release, which share m_sources: the first source in emits down,
 * the last one out emits up. ApplyLook derives colour, sprite and scale from that list and
 * interactable.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
/// The enabled buttons of one engine.
struct EnabledButtons {
  std::vector<Button*> list;
};
}  // namespace

const std::vector<Button*>& Button::Enabled(Engine& engine) { return engine.Service<EnabledButtons>().list; }

void Button::Fields(FieldVisitor& f) {
  f("interactable", interactable);
  f("targetGraphic", targetGraphic);
  f("normalColor", normalColor);
  f("pressedColor", pressedColor);
  f("disabledColor", disabledColor);
  f("pressedSprite", pressedSprite);
  f("pressedScale", pressedScale);
  f("clickSound", clickSound);
  f("actionName", actionName);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic.Reset(GetComponent<Image>());
  // Kept so that ApplyLook can put the sprite back after a press.
  if (targetGraphic) m_normalSprite = targetGraphic->sprite;
}

void Button::OnEnable() {
  gameObject().engine().Service<EnabledButtons>().list.push_back(this);
  m_lastInteractable = interactable;
  ApplyLook();
}

void Button::OnDisable() {
  auto& l = gameObject().engine().Service<EnabledButtons>().list;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  // Disabling while held still emits up, so listeners are not left in a pressed state.
  ReleaseAll();
}

void Button::Update() {
  // The field is public and can change without a call, so the change is noticed by comparing each
  // update.
  if (interactable != m_lastInteractable) {
    m_lastInteractable = interactable;
    ApplyLook();
  }
}

void Button::OnPointerDown(const PointerEvent& e) { Press(e.pointerId); }
// No click is asked for here, because pointer clicks arrive through OnPointerClick.
void Button::OnPointerUp(const PointerEvent& e) { Release(e.pointerId, false); }
void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable) return;
  if (!clickSound.empty())
    if (auto* audio = gameObject().engine().GetSystem<AudioSystem>()) audio->PlayOneShot(clickSound);
  onClick.Emit();
}

void Button::Press(std::int64_t source) {
  if (!interactable || std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end()) return;
  const bool first = m_sources.empty();
  m_sources.push_back(source);
  if (first) {
    ApplyLook();
    onPointerDown.Emit();
  }
}

void Button::Release(std::int64_t source, bool click) {
  const auto it = std::find(m_sources.begin(), m_sources.end(), source);
  const bool held = it != m_sources.end();
  if (held) m_sources.erase(it);
  if (!m_sources.empty()) return;  // another pointer still holds it
  ApplyLook();
  onPointerUp.Emit();
  // A click needs a press by this same source, and it must be the last to let go.
  if (click && held) OnPointerClick({});
}

void Button::ReleaseAll() {
  if (m_sources.empty()) return;
  m_sources.clear();
  ApplyLook();
  onPointerUp.Emit();
}

void Button::FixedStep(float dt) {
  if (!m_sources.empty()) onHold.Emit(dt);
}

void Button::ApplyLook() {
  const bool pressed = !m_sources.empty() && interactable;
  if (Image* img = targetGraphic.Get()) {
    img->color = !interactable ? disabledColor : (pressed ? pressedColor : normalColor);
    if (!pressedSprite.empty()) img->sprite = pressed ? pressedSprite : m_normalSprite;
  }
  // Scale changes only when the pressed state flips. Otherwise a second call while pressed would
  // save the shrunken scale as normal: at 0.9, a scale of 1 would go to 0.9, then 0.81.
  if (pressedScale != 1.0f && pressed != m_lookPressed) {
    Transform& t = transform();
    if (pressed) {
      m_normalScale = t.localScale();
      t.SetLocalScale(m_normalScale * pressedScale);
    } else {
      t.SetLocalScale(m_normalScale);
    }
  }
  m_lookPressed = pressed;
}

}  // namespace engine
