#pragma once
/// A button that also reports press, release and hold to callbacks set in code (the in-game
/// move and jump controls). Ordinary button behaviour stays; presses by pointer, key or pad
/// all count. The hold callback runs once per physics step while held.

#include <functional>

#include "engine/ui/Button.h"

namespace game {

class ButtonKey : public engine::Button {
 public:
  using Action = std::function<void()>;
  Action ActionHold;
  Action ActionDown;
  Action ActionUp;
  /// Held now.
  bool isHold = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  /// Stores the three callbacks; any may be empty.
  void SetAction(Action actionDown, Action actionUp, Action actionHold);

 private:
  engine::SubscriptionId m_down = 0, m_up = 0;
};

}  // namespace game
