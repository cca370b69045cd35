#pragma once
/// A skeletal figure in the world, on the object's transform. The interface canvas draws
/// the same `Figure` runtime through `Figure::Draw` with its own screen mapping.

#include <memory>
#include <string>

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

 private:
  std::unique_ptr<Figure> m_figure;
  std::string m_error;
  std::string m_loadedPath;
};

}  // namespace engine
