#pragma once
/// A pressable widget: click (press and release on it), pointer down, pointer up, and hold
/// (once per physics step while pressed: the move and jump controls). Several pointers may
/// press it at once (a finger and a key); it is up when the last lets go. A release with
/// no press before it still reports up, so a control can never stay stuck down.
///
/// The pressed look tints `targetGraphic` with `pressedColor`, swaps in `pressedSprite`
/// when set and scales the object by `pressedScale`. A named `actionName` ("Jump", "Pause")
/// lets keyboard and gamepad actions press the button (see InputActions.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Signal.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  /// Off: presses are ignored and the disabled colour shows (it still hides what is below).
  bool interactable = true;
  /// The image that shows the pressed look; empty: the `Image` on this object.
  Ref<Image> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
  AssetPath pressedSprite;
  /// Scale of the object while pressed (1: no change).
  float pressedScale = 1.0f;
  /// Clip played on click ("" none), through the sound system.
  std::string clickSound;
  /// Keyboard and gamepad action that presses this button ("" none).
  std::string actionName;

  Signal<> onClick;
  Signal<> onPointerDown;
  Signal<> onPointerUp;
  /// Every physics step while pressed, with the step's length in seconds.
  Signal<float> onHold;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;

  /// Presses on behalf of `source` (a pointer or an action). Ignored when not interactable
  /// or when `source` already holds it.
  void Press(std::int64_t source);
  /// Lets go for `source`; reports up even without a press. With `click` and a press that
  /// was held, reports a click too.
  void Release(std::int64_t source, bool click);
  /// Lets go for every source (focus lost, disabled).
  void ReleaseAll();
  bool isHeld() const { return !m_sources.empty(); }
  /// Emits `onHold` when held (the interface system calls it every physics step).
  void FixedStep(float dt);

  /// The enabled buttons of `engine` (for actions and holds), in enable order.
  static const std::vector<Button*>& Enabled(Engine& engine);

 private:
  void ApplyLook();
  std::vector<std::int64_t> m_sources;
  AssetPath m_normalSprite;
  Vec3 m_normalScale{1, 1, 1};
  bool m_lookPressed = false;
  bool m_lastInteractable = true;
};

}  // namespace engine
