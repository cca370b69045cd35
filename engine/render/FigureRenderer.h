#pragma once
/// A skeletal figure in the world, on the object's transform. The interface canvas draws
/// the same `Figure` runtime through `Figure::Draw` with its own screen mapping.
///
/// Render slots (slots marked "render" in the figure file, docs/FIGURES.md) are places other
/// objects fill: with an art part, or with another object's renderer (a hand sprite, another
/// figure) that then follows the slot's bone and draws in the figure's place in the order.
/// Fills survive `Initialize` (for slots the data still has).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Figure.h"
#include "engine/render/Renderer2D.h"

namespace engine {

class FigureRenderer : public Renderer2D {
 public:
  /// The figure document ("anim/ball.json").
  AssetPath figure;
  /// Skin applied when the figure is (re-)initialised.
  std::string initialSkin = "default";
  /// Clip started on track 0 when (re-)initialised ("" none).
  std::string animationName;
  bool loop = true;
  /// Multiplies the speed of every track.
  float timeScale = 1.0f;
  /// Overall alpha, 0..1 (the figure's own `alpha` mirrors it).
  float alpha = 1.0f;
  Color color{1, 1, 1, 1};
  /// Mirrors the figure left-right.
  bool flipX = false;
  /// Plays on unscaled time (figures on screens shown while the game is paused).
  bool unscaledTime = false;

  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Draw(RenderContext& ctx) override;

  /// Rebuilds the figure from its data: `initialSkin`, setup pose, `animationName` on track 0.
  /// Returns false (and draws a placeholder) when the data cannot be loaded.
  bool Initialize();
  /// The live figure, or null when the data is missing or broken.
  Figure* skeleton() { return m_figure.get(); }
  /// Plays a clip; null for an unknown name (logged once per name).
  TrackEntry* SetAnimation(int track, std::string_view clip, bool loop);
  /// The clip on `track`, or null.
  TrackEntry* current(int track = 0) { return m_figure ? m_figure->current(track) : nullptr; }
  /// Sets the skin now (the pose is kept); false for an unknown name.
  bool SetSkin(std::string_view name);
  /// World box of the current pose.
  Rect Bounds();

  // Render slots, by slot name. Each returns false (and changes nothing) for a name that is
  // not a render slot of the loaded figure.
  /// Shows an art part in the slot (see `Figure::FillSlot`); lets go of a renderer there.
  bool FillSlot(std::string_view slot, const FigureAttachment& part);
  /// Draws `renderer` in the slot: every frame its object's world position, rotation and
  /// scale are set from the slot's bone, and it is drawn at the slot's place in this figure's
  /// draw order (on this figure's layer and order) instead of on its own. Also false for this
  /// renderer itself, a renderer another slot draws, or one that draws this figure.
  bool FillSlot(std::string_view slot, Renderer2D& renderer);
  /// Empties the slot; a renderer there is let go and draws on its own again, where it was.
  bool ClearSlot(std::string_view slot);
  /// Gives the slot back to the figure's own attachment; lets go of a renderer there.
  bool RestoreSlot(std::string_view slot);
  /// The renderer drawn in the slot, or null.
  Renderer2D* SlotRenderer(std::string_view slot) const;

 private:
  struct Hosted {
    std::string slot;
    Ref<Renderer2D> renderer;
  };
  int RenderSlot(std::string_view slot) const;
  void Release(std::string_view slot);
  /// World map of the figure (flip included).
  Affine2 FigureToWorld() const;
  /// Puts every hosted renderer's object on its slot's bone (the pose must be applied).
  void PlaceHosted();

  std::unique_ptr<Figure> m_figure;
  std::vector<Hosted> m_hosted;
  std::string m_error;
  std::string m_loadedPath;
};

}  // namespace engine
