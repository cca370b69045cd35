#pragma once
/// The interface as a part of the frame. In `OnFrameBegin` it lays the canvases out and
/// turns the platform's input into widget events; in `OnFixedStepBegin` held buttons
/// report their hold; as a screen layer of the drawing system it draws every canvas after
/// the world.
///
/// Pointers: one path for touch and mouse. SDL turns the mouse into a finger
/// (`ConfigureSdlHints`), each finger is followed by its id, so several act at once (hold
/// right and jump). A press goes to the top-most raycast target; the nearest
/// `IPointerDownHandler` above it gets the press, the nearest `IDragHandler` the drag once
/// the pointer moves past `dragThreshold`. A drag taken by another widget (a scroll view
/// around a button) cancels the button's press. Losing focus releases every pointer and
/// action, so nothing stays held.
///
/// Actions: keys and gamepad buttons (InputActions.h) press the enabled `Button`s whose
/// `actionName` matches; the up of an action clicks them. While a gamepad is in use the
/// `OnScreenControl` objects hide; touching the screen shows them again.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputActions.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
/// An event of the platform (an SDL event; InputInternal.h), as `app/` feeds them.
struct NativeEvent;

class UiSystem : public EngineSystem, public ScreenLayer {
 public:
  /// Pointer movement (canvas units) before a press becomes a drag.
  float dragThreshold = 12.0f;

  /// Joins `engine`'s frame (`engine.GetSystem<UiSystem>()` finds it) and, when given,
  /// `render`'s screen layers.
  UiSystem(Engine& engine, RenderSystem* render);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  /// Mouse as a finger, touch without a mouse copy. Call before SDL's video starts.
  static void ConfigureSdlHints();

  /// Takes a platform event for the next `OnFrameBegin`. Returns true when a key belongs to
  /// an action that a visible button answers (the app then leaves the key alone).
  bool HandleEvent(const NativeEvent& e);

  // The pointer path in screen pixels (y down); SDL events end up here, tests call it too.
  void PointerDown(std::int64_t id, Vec2 px);
  void PointerMove(std::int64_t id, Vec2 px);
  void PointerUp(std::int64_t id, Vec2 px);
  /// Releases every pointer and action (focus lost).
  void ReleaseAll();
  /// Presses or releases the buttons of an action as a key would.
  void ActionDown(const std::string& action);
  void ActionUp(const std::string& action);

  /// The top-most raycast target under a screen point, over every canvas.
  Graphic* Raycast(Vec2 px) const;
  /// Lays out every canvas for the current screen size.
  void LayoutAll();
  /// The screen pixel at the centre of `widget` as the screen shows it now, when a tap there
  /// would reach it; false with the reason in `why` when it is no widget or something else
  /// takes the tap (a cover, another page, nothing drawn there). Drives the game as a
  /// finger does: the demo and the scenario tests.
  bool TapPoint(GameObject& widget, Vec2& px, std::string* why = nullptr);
  /// Screen size used without a drawing system (tests), pixels.
  void SetScreenSize(int w, int h) {
    m_screenW = w;
    m_screenH = h;
  }
  int screenWidth() const;
  int screenHeight() const;

  InputActions& actions() { return m_actions; }
  bool gamepadActive() const { return m_gamepad; }
  void SetGamepadActive(bool active);
  /// Pointers held now.
  int pointerCount() const { return static_cast<int>(m_pointers.size()); }

  void OnFrameBegin() override;
  void OnFixedStepBegin(float dt) override;
  void DrawScreen(DrawList& list, SpriteCache* sprites, int width, int height) override;

 private:
  struct Pointer {
    std::int64_t id;
    Vec2 pressPx, lastPx;
    Canvas* canvas = nullptr;
    Ref<Component> up, click, drag;
    bool dragging = false;
  };
  Pointer* Find(std::int64_t id);
  PointerEvent MakeEvent(const Pointer& p, Vec2 px, Vec2 prevPx) const;
  void Process(const NativeEvent& event);
  struct Pads;  // the gamepads opened so far

  Engine& m_engine;
  RenderSystem* m_render;
  InputActions m_actions;
  std::vector<Pointer> m_pointers;
  std::vector<NativeEvent> m_queue;
  std::unique_ptr<Pads> m_pads;
  SubscriptionId m_downSub = 0, m_upSub = 0;
  int m_screenW = 1280, m_screenH = 720;
  bool m_gamepad = false;
};

/// Marks an on-screen control (move and jump buttons) that hides while a gamepad is in use.
class OnScreenControl : public Component {
 public:
  void Fields(FieldVisitor&) override {}
  void Awake() override;
  void OnDestroy() override;
  /// The controls of `engine` that woke and are not destroyed.
  static const std::vector<OnScreenControl*>& All(Engine& engine);
};

}  // namespace engine
