/*
 * Recasts a beam each frame and derives everything else from where it ends: the line, the sparks
 * and the hit on the ball. Update only calls Cast, which first handles the dark state and then the
 * lit one. CanDame and m_wasOn carry over between frames, so a beam resting on the ball hurts it
 * once per switching on.
 */
#include "game/mechanisms/Laser.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/ball/Ball.h"
#include "game/ball/BallCollider.h"

namespace game {

void Laser::Fields(engine::FieldVisitor& f) {
  f("render", render);
  f("layerMask", layerMask);
  f("prtSys", prtSys);
  f("TurnOn", TurnOn);
}

void Laser::Start() {
  CanDame = true;
  m_wasOn = TurnOn;
}

void Laser::Update() { Cast(); }

engine::Vec2 Laser::Direction() const { return transform().up(); }

engine::LayerMask Laser::Mask(const engine::PhysicsWorld& world) {
  // The layer names are looked up once per physics world, so later changes to layerMask have no
  // effect while the world stays the same.
  if (m_maskWorld != &world) {
    m_mask = layerMask.empty() ? engine::kAllLayers : world.GetMask(layerMask);
    m_maskWorld = &world;
  }
  return m_mask;
}

void Laser::ShowSparks(bool on) {
  engine::ParticleEmitter* sparks = prtSys.Get();
  if (sparks == nullptr) return;
  if (on && !sparks->isPlaying()) sparks->Play();
  // Tests isAlive rather than isPlaying, so sparks still in the air after emission ended are
  // stopped too.
  if (!on && sparks->isAlive()) sparks->Stop(true);
}

void Laser::Cast() {
  engine::LineRenderer* line = render.Get();
  if (!TurnOn) {
    m_wasOn = false;
    if (line != nullptr) line->positions.clear();
    ShowSparks(false);
    return;
  }
  // Switched on again: a new sweep may hurt again.
  if (!m_wasOn) CanDame = true;
  m_wasOn = true;
  const engine::Vec2 origin = transform().position().xy();
  const engine::Vec2 dir = Direction();
  // The full-range end stands when nothing is hit or there is no physics world: from (0, 0)
  // pointing up it is (0, 20).
  laserHit = origin + dir * kRange;
  if (const engine::PhysicsWorld* world = gameObject().engine().GetSystem<engine::PhysicsWorld>()) {
    const engine::RaycastHit2D hit = world->Raycast(origin, dir, kRange, Mask(*world), false);
    if (hit) {
      laserHit = hit.point;
      Ball* ball = hit.collider ? BallCollider::FindOn<Ball>(*hit.collider) : nullptr;
      // CanDame is spent only once all three conditions hold, so a ball that turns Active while
      // still in the beam is hurt then.
      if (CanDame && ball != nullptr && ball->status == Ball::BallStatus::Active) {
        CanDame = false;
        engine::Log::Info("Ball get dame");
        ball->GetAttack(1, true);
      }
    }
  }
  if (line != nullptr) line->positions = {origin, laserHit};
  if (engine::ParticleEmitter* sparks = prtSys.Get()) {
    // The sparks keep their own z, since the hit point has only x and y.
    const float z = sparks->transform().position().z;
    sparks->transform().SetPosition({laserHit.x, laserHit.y, z});
  }
  ShowSparks(true);
}

}  // namespace game
