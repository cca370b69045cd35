#pragma once
/// Particle effects and skeletal figures drawn inside the interface, in sibling order with
/// the other widgets. Both reuse the drawing engine's runtimes: `UiParticles` runs the
/// `ParticleEmitter` on its object (kept disabled so the world pass skips it; its sizes and
/// speeds read as canvas units), `UiFigure` runs a `Figure` scaled to canvas units.

#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Figure.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleEmitter;

class UiParticles : public Graphic {
 public:
  /// Runs on unscaled time (effects on a paused screen).
  bool unscaledTime = true;

  UiParticles() { raycastTarget = false; }
  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void Update() override;
  void DrawUi(UiDrawContext& ctx, const Affine2& toScreen) override;
  /// The emitter on this object (null when there is none).
  ParticleEmitter* emitter() const;
};

class UiFigure : public Graphic {
 public:
  AssetPath figure;
  std::string initialSkin = "default";
  std::string animationName;
  bool loop = true;
  float timeScale = 1.0f;
  /// Canvas units per figure unit.
  float scale = 100.0f;
  bool unscaledTime = true;

  UiFigure() { raycastTarget = false; }
  void Fields(FieldVisitor& f) override;
  void Awake() override;
  void Update() override;
  void DrawUi(UiDrawContext& ctx, const Affine2& toScreen) override;

  /// Rebuilds the figure (skin, setup pose, first clip); false when the data is missing.
  bool Initialize();
  Figure* skeleton() { return m_figure.get(); }
  TrackEntry* SetAnimation(int track, std::string_view clip, bool loopIt);
  bool SetSkin(std::string_view name) { return m_figure && m_figure->SetSkin(name); }

 private:
  std::unique_ptr<Figure> m_figure;
  std::string m_error;
};

}  // namespace engine
