#pragma once
/// What widgets receive from the pointer path. A component answers an event by
/// implementing its interface; the event goes to the nearest such component on the hit
/// widget or its ancestors (a button inside a scroll view gets the press, the scroll view
/// the drag).

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Canvas;

/// One pointer's event. Positions are canvas units (y up) of the canvas that was hit.
struct PointerEvent {
  std::int64_t pointerId = 0;  ///< finger id (mouse: its own id); key and pad actions: negative
  Vec2 position{};             ///< where the pointer is now
  Vec2 pressPosition{};        ///< where it went down
  Vec2 delta{};                ///< movement since the last event
  Vec2 screenPosition{};       ///< pixels, y down
  Canvas* canvas = nullptr;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  /// Sent to the widget that got the press, wherever the pointer is released.
  virtual void OnPointerUp(const PointerEvent& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  /// Press and release on the same widget, without a drag taken by another widget.
  virtual void OnPointerClick(const PointerEvent& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& e) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
