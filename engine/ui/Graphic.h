#pragma once
/// Base of every drawn widget (images, labels, figures, particles) and the drawing context
/// the canvas hands them. A widget draws its object's `RectTransform` rectangle; with
/// `raycastTarget` set it also catches pointers there, hiding whatever lies below it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/NativeHandles.h"

namespace engine {

class SpriteCache;
class RectTransform;
class UiSystem;

/// One canvas's drawing pass.
struct UiDrawContext {
  DrawList& list;
  SpriteCache* sprites;      ///< null without a screen
  NativeRenderer* renderer;  ///< null without a screen (labels measure but do not render)
  float scale = 1;           ///< screen pixels per canvas unit
  Affine2 canvasToScreen;    ///< canvas units (y up) to screen pixels (y down)
  int layer = 0;             ///< the canvas's sort order
  int order = 0;             ///< grows with every item: sibling order is draw order
  bool clipping = false;
  Rect clip{};  ///< screen pixels (y down) that descendants of a mask keep
  SortKey NextKey() { return {layer, order++}; }
};

class Graphic : public Component {
 public:
  /// Tint multiplied into the widget (alpha fades it).
  Color color{1, 1, 1, 1};
  /// Catches pointers over its rect.
  bool raycastTarget = true;

  void Fields(FieldVisitor& f) override;
  /// Draws with `toScreen` mapping the object's own space to screen pixels.
  virtual void DrawUi(UiDrawContext& ctx, const Affine2& toScreen) = 0;
  /// The object's rect transform (null when it has none).
  RectTransform* rectTransform() const;

 protected:
  void GraphicFields(FieldVisitor& f);
};

/// Catches pointers over its rect without drawing: a modal page's shield.
class InputBlocker final : public Graphic {
 public:
  void DrawUi(UiDrawContext&, const Affine2&) override {}
};

/// Adds a quad of a local rect (y up) with texture coordinates (v down) to the list,
/// clipped to `ctx.clip` when it is axis-aligned on screen.
void AddUiQuad(UiDrawContext& ctx, NativeTexture* texture, const Affine2& toScreen, Rect local, float u0,
               float v0, float u1, float v1, Color color);
/// Whether a local rect can be seen at all (inside the clip and on screen).
bool UiVisible(const UiDrawContext& ctx, const Affine2& toScreen, Rect local, int screenW, int screenH);

}  // namespace engine
