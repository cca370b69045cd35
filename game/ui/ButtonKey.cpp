#include "game/ui/ButtonKey.h"

namespace game {

void ButtonKey::Awake() {
  Button::Awake();
  // The button's own handling runs first; these follow from its signals.
  m_down = onPointerDown.Subscribe([this] {
    isHold = true;
    if (ActionDown) ActionDown();
  });
  m_up = onPointerUp.Subscribe([this] {
    isHold = false;
    if (ActionUp) ActionUp();
  });
}

// A finger already down when the button appears is no press of it: it holds nothing until
// a press of its own.
void ButtonKey::Start() { isHold = false; }

void ButtonKey::FixedUpdate() {
  if (isHold && ActionHold) ActionHold();
}

void ButtonKey::OnDestroy() {
  onPointerDown.Unsubscribe(m_down);
  onPointerUp.Unsubscribe(m_up);
}

void ButtonKey::SetAction(Action actionDown, Action actionUp, Action actionHold) {
  ActionDown = std::move(actionDown);
  ActionUp = std::move(actionUp);
  ActionHold = std::move(actionHold);
}

}  // namespace game
