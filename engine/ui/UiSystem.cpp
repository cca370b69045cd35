/*
 * Connects input, layout and drawing for the canvases of one engine. HandleEvent only queues
 * events; OnFrameBegin lays the canvases out and then processes the queue, so hits are tested
 * against current rects. Fingers become Pointers that remember the handlers found at the press,
 * and later moves and ups go to those. Keys and gamepad input go through m_actions, whose signals
 * return to ActionDown and ActionUp and press the buttons bound to that action. DrawScreen lays
 * out once more at the target size and draws the canvases in list order.
 */
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputInternal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Actions press buttons under a source id of their own, apart from every finger id.
std::int64_t ActionSource(int index) { return -1000 - index; }

/// The on-screen controls of one engine.
struct OnScreenControls {
  std::vector<OnScreenControl*> list;
};

// Searches for a T from `go` up through its parents and returns it as a Component, so handlers of
// different interfaces can be compared by address. Callers cast back to the interface; null means
// there is no handler.
template <class T>
Component* HandlerAbove(GameObject& go) {
  T* h = go.GetComponentInParent<T>();
  return h ? dynamic_cast<Component*>(h) : nullptr;
}
}  // namespace

struct UiSystem::Pads {
  // Opened when a device is added, closed in the destructor.
  std::vector<SDL_GameController*> open;
};

UiSystem::UiSystem(Engine& engine, RenderSystem* render)
    : m_engine(engine), m_render(render), m_pads(std::make_unique<Pads>()) {
  m_engine.AddSystem(this);
  if (m_render) m_render->AddScreenLayer(this);
  m_downSub = m_actions.actionDown.Subscribe([this](const std::string& a) { ActionDown(a); });
  m_upSub = m_actions.actionUp.Subscribe([this](const std::string& a) { ActionUp(a); });
}

UiSystem::~UiSystem() {
  LeaveEngine();
  if (m_render) m_render->RemoveScreenLayer(this);
  for (SDL_GameController* pad : m_pads->open) SDL_GameControllerClose(pad);
  // The textures belong to the renderer, which may go before the labels do.
  Text::DropAllTextures(m_engine);
}

// Mouse input arrives as finger events and touches produce no extra mouse events, so Process needs
// one pointer path and a tap is not handled twice.
void UiSystem::ConfigureSdlHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
}

// Without a render system the stored size stands in for the renderer's.
int UiSystem::screenWidth() const { return m_render ? m_render->graphics().pixelWidth() : m_screenW; }
int UiSystem::screenHeight() const { return m_render ? m_render->graphics().pixelHeight() : m_screenH; }

void UiSystem::LayoutAll() {
  const int w = screenWidth(), h = screenHeight();
  for (Canvas* c : Canvas::Enabled(m_engine)) c->Layout(w, h);
}

// Gives the widget's centre in pixels and tells whether a tap there would reach it. When another
// graphic covers it, `px` is still set but the result is false; when it is no widget on a canvas,
// `px` is left alone.
bool UiSystem::TapPoint(GameObject& widget, Vec2& px, std::string* why) {
  // A widget switched on this frame is laid out only at the next one otherwise.
  LayoutAll();
  auto* rt = widget.GetComponent<RectTransform>();
  auto* canvas = widget.GetComponentInParent<Canvas>();
  if (rt == nullptr || canvas == nullptr) {
    if (why) *why = widget.name() + " is not a widget on a canvas";
    return false;
  }
  Vec2 c[4];
  rt->GetCanvasCorners(c);
  // The midpoint of two opposite corners is the centre even for a rotated rect: (0, 0) and (200,
  // 100) give (100, 50).
  px = canvas->CanvasToScreenPoint({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
  Graphic* hit = Raycast(px);
  // A hit on a descendant, such as the label inside a button, counts as a hit on the widget.
  for (Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent())
    if (&t->gameObject() == &widget) return true;
  if (why)
    *why = "a tap on " + widget.name() + " hits " + (hit ? hit->gameObject().name() : std::string("nothing"));
  return false;
}

Graphic* UiSystem::Raycast(Vec2 px) const {
  const auto& canvases = Canvas::Enabled(m_engine);
  // Drawing goes forward through this list, so the last canvas is on top and must be asked first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Graphic* g = (*it)->Raycast(px)) return g;
  return nullptr;
}

// Queues every event, whatever it returns. True means a key whose action belongs to an enabled
// button; the press itself waits for OnFrameBegin.
bool UiSystem::HandleEvent(const NativeEvent& event) {
  m_queue.push_back(event);
  const SDL_Event& e = event.sdl;
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    const std::string action = m_actions.ActionForKey(e.key.keysym.sym);
    if (action.empty()) return false;
    for (Button* b : Button::Enabled(m_engine))
      if (b->actionName == action) return true;
  }
  return false;
}

void UiSystem::OnFrameBegin() {
  LayoutAll();
  std::vector<NativeEvent> events;
  // Taking the queue first lets handlers cause new events without disturbing this loop; those wait
  // for the next frame.
  events.swap(m_queue);
  for (const NativeEvent& e : events) Process(e);
}

void UiSystem::Process(const NativeEvent& event) {
  const SDL_Event& e = event.sdl;
  const float w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
  switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch and mouse alike arrive as fingers; the touch device and finger make the id.
      const std::int64_t id = (static_cast<std::int64_t>(e.tfinger.touchId) << 20) ^
                              static_cast<std::int64_t>(e.tfinger.fingerId);
      // SDL gives finger positions as fractions of the window: 0.5 across a width of 1920 is pixel
      // 960.
      const Vec2 px{e.tfinger.x * w, e.tfinger.y * h};
      SetGamepadActive(false);
      if (e.type == SDL_FINGERDOWN)
        PointerDown(id, px);
      else if (e.type == SDL_FINGERMOTION)
        PointerMove(id, px);
      else
        PointerUp(id, px);
      break;
    }
    case SDL_KEYDOWN:
      // Repeats of a held key are dropped, so holding it presses the action once.
      if (!e.key.repeat) m_actions.OnKey(e.key.keysym.sym, true);
      break;
    case SDL_KEYUP:
      m_actions.OnKey(e.key.keysym.sym, false);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button and axis events only for opened controllers.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) m_pads->open.push_back(pad);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button SDL has no name for yields null and is ignored.
      if (const char* name =
              SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
        SetGamepadActive(true);
        m_actions.OnPad(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION: {
      const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) break;
      const std::string base = axis == SDL_CONTROLLER_AXIS_LEFTX ? "leftx" : "lefty";
      const float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // Half a push counts as pressed; the stick must come back past a third to let go.
      auto side = [&](const std::string& name, float amount) {
        // Between 0.33 and 0.5 nothing is sent, so a stick trembling near the threshold keeps its
        // state.
        if (amount > 0.5f) {
          SetGamepadActive(true);
          m_actions.OnPad(name, true);
        } else if (amount < 0.33f) {
          m_actions.OnPad(name, false);
        }
      };
      // One axis acts as two buttons: v = -0.8 on leftx releases "leftx+" and presses "leftx-".
      side(base + "+", v);
      side(base + "-", -v);
      break;
    }
    case SDL_WINDOWEVENT:
      // The matching ups may never arrive once focus is gone, so everything held is let go now.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseAll();
      break;
    default:
      break;
  }
}

UiSystem::Pointer* UiSystem::Find(std::int64_t id) {
  for (Pointer& p : m_pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// Positions and delta are in canvas units. For a press over nothing there is no canvas, and only
// the id and screen position are filled in.
PointerEvent UiSystem::MakeEvent(const Pointer& p, Vec2 px, Vec2 prevPx) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.canvas = p.canvas;
  e.screenPosition = px;
  if (p.canvas) {
    e.position = p.canvas->ScreenToCanvas(px);
    e.pressPosition = p.canvas->ScreenToCanvas(p.pressPx);
    e.delta = e.position - p.canvas->ScreenToCanvas(prevPx);
  }
  return e;
}

void UiSystem::PointerDown(std::int64_t id, Vec2 px) {
  if (Find(id)) PointerUp(id, px);  // a lost up: finish the old press first
  Pointer p{id, px, px, nullptr, {}, {}, {}, false};
  Graphic* hit = Raycast(px);
  if (hit) {
    GameObject& go = hit->gameObject();
    p.canvas = go.GetComponentInParent<Canvas>();
    // Each interface is looked up separately, so one press may serve two widgets: a button can get
    // the up and click while a scroll view above it gets the drag.
    p.up.Reset(HandlerAbove<IPointerUpHandler>(go));
    p.click.Reset(HandlerAbove<IPointerClickHandler>(go));
    p.drag.Reset(HandlerAbove<IDragHandler>(go));
    // Recorded before the handler runs, so the press is already known to the system during
    // OnPointerDown.
    m_pointers.push_back(p);
    if (Component* down = HandlerAbove<IPointerDownHandler>(go))
      dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(MakeEvent(p, px, px));
  } else {
    m_pointers.push_back(p);  // over nothing: followed so its up is not mistaken
  }
}

void UiSystem::PointerMove(std::int64_t id, Vec2 px) {
  Pointer* p = Find(id);
  if (!p) return;
  const Vec2 prev = p->lastPx;
  // Kept current even when nothing takes the drag, because ReleaseAll ends the press at this
  // position.
  p->lastPx = px;
  Component* drag = p->drag.Get();
  if (!drag || !p->canvas) return;
  const PointerEvent e = MakeEvent(*p, px, prev);
  if (!p->dragging) {
    // Measured from the press point, not the last move, so slow movement adds up: two moves of 6
    // units the same way pass a threshold of 10.
    if (Vec2::Distance(e.position, e.pressPosition) < dragThreshold) return;
    p->dragging = true;
    // Another widget takes the drag: the press on the widget below is cancelled.
    if (Component* up = p->up.Get(); up && up != drag) {
      dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(e);
      p->up.Reset();
      p->click.Reset();
    } else if (p->click.Get() != drag) {
      // A click outlives the start of a drag only when the same component handles both.
      p->click.Reset();
    }
    dynamic_cast<IDragHandler*>(drag)->OnBeginDrag(e);
  }
  // The move that crosses the threshold sends OnBeginDrag and then OnDrag with the same event.
  dynamic_cast<IDragHandler*>(drag)->OnDrag(e);
}

void UiSystem::PointerUp(std::int64_t id, Vec2 px) {
  Pointer* found = Find(id);
  if (!found) return;
  // Copied and erased before any handler runs, so a handler that reaches this system again finds
  // the press already finished.
  Pointer p = *found;
  m_pointers.erase(m_pointers.begin() + (found - m_pointers.data()));
  const PointerEvent e = MakeEvent(p, px, p.lastPx);
  if (Component* up = p.up.Get()) dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(e);
  if (Component* click = p.click.Get()) {
    // The click needs the release to land where the nearest click handler is the one found at the
    // press; sliding off a button cancels it. The test comes after OnPointerUp, so it sees what
    // that handler changed.
    Graphic* hit = Raycast(px);
    if (hit && HandlerAbove<IPointerClickHandler>(hit->gameObject()) == click)
      dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(e);
  }
  if (p.dragging)
    if (Component* drag = p.drag.Get()) dynamic_cast<IDragHandler*>(drag)->OnEndDrag(e);
}

void UiSystem::ReleaseAll() {
  // PointerUp erases the entry it finishes, which is what ends this loop.
  while (!m_pointers.empty()) {
    Pointer& p = m_pointers.back();
    // Not a click: the finger did not really lift over the widget.
    p.click.Reset();
    PointerUp(p.id, p.lastPx);
  }
  m_actions.ReleaseAll();
}

void UiSystem::ActionDown(const std::string& action) {
  const int index = m_actions.IndexOf(action);
  // Iterates over a copy, since a press may enable or disable buttons.
  std::vector<Button*> buttons = Button::Enabled(m_engine);
  for (Button* b : buttons)
    if (b->actionName == action) b->Press(ActionSource(index));
}

void UiSystem::ActionUp(const std::string& action) {
  const int index = m_actions.IndexOf(action);
  std::vector<Button*> buttons = Button::Enabled(m_engine);
  for (Button* b : buttons)
    if (b->actionName == action) b->Release(ActionSource(index), true);
}

void UiSystem::SetGamepadActive(bool active) {
  // Called for each finger event, so an unchanged mode must cost nothing.
  if (m_gamepad == active) return;
  m_gamepad = active;
  // Controls that are switched off stay in this list, which is how they can be found and shown
  // again.
  for (OnScreenControl* c : OnScreenControl::All(m_engine)) c->gameObject().SetActive(!active);
}

void UiSystem::OnFixedStepBegin(float dt) {
  std::vector<Button*> buttons = Button::Enabled(m_engine);
  for (Button* b : buttons) b->FixedStep(dt);
}

void UiSystem::DrawScreen(DrawList& list, SpriteCache* sprites, int width, int height) {
  NativeRenderer* renderer = m_render ? m_render->graphics().renderer() : nullptr;
  for (Canvas* c : Canvas::Enabled(m_engine)) {
    // Widgets may have changed since the frame began, and the target size is given here.
    c->Layout(width, height);
    // Each canvas gets a context of its own, so clipping left by one cannot reach the next.
    UiDrawContext ctx{list, sprites, renderer, 1.0f, Affine2{}, 0, 0, false, Rect{}};
    c->Draw(ctx);
  }
}

// Listed from Awake until OnDestroy, regardless of whether the object is active.
void OnScreenControl::Awake() { gameObject().engine().Service<OnScreenControls>().list.push_back(this); }
void OnScreenControl::OnDestroy() {
  auto& l = gameObject().engine().Service<OnScreenControls>().list;
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<OnScreenControl*>& OnScreenControl::All(Engine& engine) {
  return engine.Service<OnScreenControls>().list;
}

}  // namespace engine
