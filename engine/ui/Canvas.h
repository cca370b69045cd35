#pragma once
/// The root of an interface: everything under a `Canvas` object with a `RectTransform` is
/// laid out in canvas units and drawn on the screen after the world.
///
/// Canvas space: reference pixels, origin at the bottom left of the game's area of the
/// screen, y up. That area is the camera's viewport (`Camera::FitViewport`): the whole screen
/// from 4:3 to 21:9, else a letterboxed or pillarboxed rect in the middle, so a portrait or a
/// very wide window never lays the pages out in shapes they were not made for. The area is
/// `referenceResolution` scaled by `match` between width (0) and height (1, the default: 1080
/// units always span the area's height and a wider phone sees more to the sides). The canvas
/// object itself should stay at the world origin with scale 1, so a widget's
/// `Transform::position()` reads canvas units. Every layout pass (each frame) takes the
/// screen's current size, so a resized window re-lays every page.
///
/// Sibling order is draw order: a later child draws over earlier ones and its children,
/// and is hit first. Inactive objects neither draw nor catch pointers.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Camera;

/// Implemented by components that place their children (grids).
struct ILayoutGroup {
  virtual ~ILayoutGroup() = default;
  /// Sets the children's rect transforms inside `rect` (the group's own space).
  virtual void ArrangeChildren(const Rect& rect) = 0;
};

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920.0f, 1080.0f};
  /// 0 matches the width, 1 the height, in between blends the two (logarithmically).
  float match = 1.0f;
  /// Canvases draw in ascending order; the highest is hit first.
  int sortOrder = 0;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The enabled canvases of `engine` in ascending `sortOrder` (ties: enable order).
  static const std::vector<Canvas*>& Enabled(Engine& engine);

  /// Sets the area and scale for a screen of `w` x `h` pixels and lays out the whole tree.
  void Layout(int screenW, int screenH);
  /// Draws the tree into `ctx` (after `Layout`).
  void Draw(UiDrawContext& ctx);
  /// The top-most raycast target under a screen point (pixels, y down), or null.
  Graphic* Raycast(Vec2 screenPx) const;

  /// Screen pixels per canvas unit.
  float scale() const { return m_scale; }
  /// Canvas size in canvas units (the reference height, a width that fits the screen).
  Vec2 size() const { return {m_rect.w, m_rect.h}; }
  Rect rect() const { return m_rect; }
  int screenWidth() const { return m_screenW; }
  int screenHeight() const { return m_screenH; }
  /// The part of the screen the canvas covers, pixels from the top left (y down).
  Rect area() const { return m_area; }
  /// Canvas units to screen pixels (y down) and back.
  Affine2 CanvasToScreen() const;
  Vec2 ScreenToCanvas(Vec2 px) const;
  Vec2 CanvasToScreenPoint(Vec2 p) const { return CanvasToScreen().Apply(p); }
  /// A world point seen by `camera`, in canvas units (pickup flights to a counter).
  Vec2 WorldToCanvas(const Camera& camera, Vec2 world) const;
  /// The world point under a canvas point.
  Vec2 CanvasToWorld(const Camera& camera, Vec2 canvasPoint) const;

  /// The part of `engine`'s screen free of notches and rounded corners, pixels (y down). The
  /// app sets it; `SafeArea` components fit themselves into it. Empty: the whole screen.
  static void SetSafeArea(Engine& engine, Rect px);
  static Rect safeArea(Engine& engine);

 private:
  void LayoutNode(Transform& node, const Rect& rect);
  void DrawNode(Transform& node, UiDrawContext& ctx, const Affine2& canvasInverse);
  Graphic* RaycastNode(const Transform& node, Vec2 canvasPoint, const Affine2& canvasInverse) const;

  float m_scale = 1.0f;
  Rect m_rect{0, 0, 1920, 1080};
  Rect m_area{0, 0, 1920, 1080};
  int m_screenW = 1920, m_screenH = 1080;
};

/// Fits its rect transform to the screen's safe area (see `Canvas::SetSafeArea`), within the
/// canvas's area.
class SafeArea : public Component {
 public:
  void Fields(FieldVisitor&) override {}
  /// Sets the anchors of this object's rect transform from the safe area (canvas asks it
  /// before laying the object out).
  void Apply(const Canvas& canvas);
};

/// Clips the drawing of its descendants to its rect and ignores pointers outside it (the
/// viewport of a scroll view).
class RectMask : public Component {
 public:
  void Fields(FieldVisitor&) override {}
};

}  // namespace engine
