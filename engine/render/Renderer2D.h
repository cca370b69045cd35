#pragma once
/// Base of every component that draws in the world (sprites, shapes, lines, particles,
/// figures). While enabled it is on the drawing system's list; each frame the system asks
/// it to put triangles into the frame's `DrawList` under its sorting layer and order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class SpriteCache;

/// Sorting layers by name, back to front: "Background", "Default", "Foreground",
/// "Effects", "Overlay"; -1 for any other name (a renderer then draws on "Default" and its
/// engine logs the name once).
int SortingLayerIndex(std::string_view name);

/// What a renderer draws with this frame.
struct RenderContext {
  const Camera& camera;
  DrawList& list;
  SpriteCache* sprites;   ///< null when no screen exists (nothing textured can be drawn)
  Rect view;              ///< the camera's world rectangle, for culling
  Affine2 worldToScreen;  ///< world units to screen pixels
  /// Raster scale for art drawn with `worldScale` world units per art pixel times `scale`.
  float RasterScale(float artPixelsPerUnit, float scale) const;
  /// True when a world-space box overlaps the view.
  bool Visible(const Rect& worldBounds) const;
};

class Renderer2D : public Component {
 public:
  /// Sorting layer name (see `SortingLayerIndex`).
  std::string sortingLayer = "Default";
  /// Order inside the layer; higher draws later (on top).
  int orderInLayer = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// Puts this frame's triangles into `ctx.list`. Called only while active and enabled.
  virtual void Draw(RenderContext& ctx) = 0;
  /// The layer and order as a draw-list key (the host's while a figure's slot draws this).
  SortKey sortKey() const;
  /// The figure whose render slot draws this renderer (see `FigureRenderer::FillSlot`), or
  /// null when it draws itself. While hosted it is drawn only by its host.
  Renderer2D* slotHost() const { return m_slotHost.Get(); }

  /// The renderers of `engine` that are enabled now, in enable order.
  static const std::vector<Renderer2D*>& Enabled(Engine& engine);

 protected:
  /// Declares `sortingLayer` and `orderInLayer` (derived Fields call this).
  void SortingFields(FieldVisitor& f);

 private:
  friend class FigureRenderer;
  mutable std::string m_layerName;
  mutable int m_layerIndex = -1;
  Ref<Renderer2D> m_slotHost;
};

}  // namespace engine
