#pragma once
/// The click handlers a page binds to its buttons, let go of together when the page goes.
/// A button destroyed first is skipped.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"

namespace game {

class ButtonClicks {
 public:
  /// Runs `action` on each click of `button` (nothing when the field is empty).
  void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (engine::Button* b = button.Get())
      m_clicks.emplace_back(button, b->onClick.Subscribe(std::move(action)));
  }
  void Clear() {
    for (auto& [button, id] : m_clicks)
      if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(id);
    m_clicks.clear();
  }

 private:
  std::vector<std::pair<engine::Ref<engine::Button>, engine::SubscriptionId>> m_clicks;
};

}  // namespace game
