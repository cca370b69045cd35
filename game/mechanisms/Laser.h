#pragma once
/// A beam cast every frame from the object along its up axis, at most 20 units, against
/// `layerMask` (triggers never stop it: a coin or a checkpoint lets it through). It is drawn
/// as a line to where it ends, with sparks there, and hurts an `Active` ball it falls on
/// once (`CanDame`); a protected ball stops the beam without using up the hit. Switched off
/// (`TurnOn` false) it draws nothing and shows no sparks; each time it is switched on it may
/// hurt again. Level lasers (`LaserItem`) and a boss's laser are this component.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace game {

class Laser : public engine::Component {
 public:
  /// Longest beam, world units.
  static constexpr float kRange = 20.0f;

  /// The beam's line (two points in world space while on).
  engine::Ref<engine::LineRenderer> render;
  /// Names of the layers the beam stops at (settings/physics.json); empty: every layer.
  std::vector<std::string> layerMask;
  /// The sparks, moved to where the beam ends.
  engine::Ref<engine::ParticleEmitter> prtSys;
  /// The beam is on; whoever owns the laser sets it.
  bool TurnOn = true;
  /// The beam may still hurt the ball (again true whenever the beam is switched on).
  bool CanDame = true;
  /// Where the beam ended last frame, world units.
  engine::Vec2 laserHit{};

  void Fields(engine::FieldVisitor& f) override;
  void Start() override;
  void Update() override;

  /// The object's up axis.
  engine::Vec2 Direction() const;
  /// One frame of the beam: cast, hurt, draw (Update calls it).
  void Cast();

 private:
  engine::LayerMask Mask(const engine::PhysicsWorld& world);
  void ShowSparks(bool on);
  const engine::PhysicsWorld* m_maskWorld = nullptr;
  engine::LayerMask m_mask = engine::kAllLayers;
  bool m_wasOn = false;
};

}  // namespace game
