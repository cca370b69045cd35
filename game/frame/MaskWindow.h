#pragma once
/// The shaped part of the transition mask: a cover over the whole screen with a clear
/// square window in it. The window is this object's rect (its size delta is the window's
/// size, its position the window's centre); the cover is drawn as four rectangles from the
/// window to the screen's edges, with a rim around the window. A size of 0 covers everything.

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace game {

class MaskWindow : public engine::Graphic {
 public:
  /// Width of a lighter rim drawn just outside the window, canvas units (0: none).
  float rimWidth = 10.0f;
  engine::Color rimColor{0.32f, 0.26f, 0.5f, 1.0f};
  /// Screen extent assumed without a canvas, pixels.
  static constexpr float kReach = 20000.0f;

  MaskWindow() {
    color = {0.13f, 0.1f, 0.22f, 1.0f};
    raycastTarget = false;
  }
  void Fields(engine::FieldVisitor& f) override;
  void DrawUi(engine::UiDrawContext& ctx, const engine::Affine2& toScreen) override;
};

}  // namespace game
