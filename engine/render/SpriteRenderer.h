#pragma once
/// Draws one piece of art (an SVG from data/art) on the object's transform.

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteCache.h"

namespace engine {

class SpriteRenderer : public Renderer2D {
 public:
  /// The art, relative to the data folder ("art/ball/body.svg"). Empty draws nothing.
  AssetPath sprite;
  /// Multiplies the art's colours; alpha 0..1.
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  /// Art pixels per world unit (64 at reference scale).
  float pixelsPerUnit = 64.0f;
  /// Point of the art on the object's origin, 0..1 from the bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  /// Drawn size in world units; 0 on an axis: the art's own size.
  Vec2 size{0.0f, 0.0f};

  void Fields(FieldVisitor& f) override;
  void Draw(RenderContext& ctx) override;

  /// Size in world units before the transform (the art's size or `size`).
  Vec2 LocalSize() const;
  /// Axis-aligned world box the sprite covers (x, y bottom-left, w, h).
  Rect Bounds() const;
};

/// A textured quad of `sizeUnits` with `pivot`, mapped to the screen by `localToScreen`.
/// With `clip` (screen pixels, y down) only the part inside it is drawn, at any rotation.
void DrawSpriteQuad(DrawList& list, SortKey key, const SpriteFrame& frame, const Affine2& localToScreen,
                    Vec2 sizeUnits, Vec2 pivot, Color color, bool flipX = false, bool flipY = false,
                    const Rect* clip = nullptr);
/// World box of a local rectangle under `localToWorld`.
Rect TransformedBounds(const Affine2& localToWorld, Vec2 min, Vec2 max);

}  // namespace engine
