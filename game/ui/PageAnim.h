#pragma once
/// How a pop-up comes and goes: on the page's root, it grows `panel` from `fromScale` to its
/// size (OutBack) and fades `dimmer` in when the page is enabled, with `soundOpen`; `Close`
/// shrinks and fades them out, plays `soundClose` and only then deactivates the page. Both run
/// on real time. What the page decides (rewards, flags) happens before `Close`, never after.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Graphic;
class Transform;
class GameObject;
}  // namespace engine

namespace game {

class PageAnim : public engine::Component {
 public:
  static constexpr float kIn = 0.25f;   ///< seconds
  static constexpr float kOut = 0.15f;  ///< seconds

  /// What grows and shrinks (the page's own object when unset).
  engine::Ref<engine::Transform> panel;
  /// The full-screen shade behind the panel (may be absent); its alpha is the shown alpha.
  engine::Ref<engine::Graphic> dimmer;
  float fromScale = 0.85f;
  /// Sound clips (empty: none).
  std::string soundOpen = "page_open";
  std::string soundClose = "page_close";
  engine::TweenHandle tween;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Plays the way out, then deactivates `page` (this object when null) and runs `then`. A
  /// page already inactive, or already closing, is left alone.
  void Close(engine::GameObject* page = nullptr, std::function<void()> then = {});
  bool Closing() const { return m_closing; }

  /// Closes `page` through its `PageAnim` when it has one, else deactivates it at once.
  static void ClosePage(engine::GameObject& page, std::function<void()> then = {});

 private:
  engine::Transform& Panel();
  void Play(const std::string& clip);
  float m_dimAlpha = 1.0f;
  bool m_closing = false;
};

}  // namespace game
