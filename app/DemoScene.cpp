/*
 * Supplies two behaviours that animate a demo scene, and the function that instantiates a scene
 * document by path. One behaviour slides an object along a polygon's outline by position
 * arithmetic alone; the other fires two one-shot events off its own clock. Both expose their
 * settings by name through Fields, advance by the engine's deltaTime and keep their running state
 * in private members.
 */
#include "app/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraFollow.h"
#include "engine/render/FigureRenderer.h"
#include "engine/render/PolygonRenderer.h"

namespace app {

namespace {

/// Rolls its object back and forth along the top of a ground polygon (no physics yet).
class DemoRoller : public engine::Component {
 public:
  engine::Ref<engine::PolygonRenderer> ground;
  float fromX = -6, toX = 14;  ///< world x range
  float speed = 2.5f;          ///< world units per second
  float radius = 0.5f;         ///< lifted this far above the surface

  void Fields(engine::FieldVisitor& f) override {
    f("ground", ground);
    f("fromX", fromX);
    f("toX", toX);
    f("speed", speed);
    f("radius", radius);
  }

  void Start() override { m_x = transform().position().x; }

  void Update() override {
    const float dt = gameObject().engine().time().deltaTime;
    // The direction flips only once the range has been passed, so the object overshoots an end by
    // up to one frame's travel and turns back on the next frame.
    m_x += m_dir * speed * dt;
    if (m_x > toX) m_dir = -1;
    if (m_x < fromX) m_dir = 1;
    const float y = SurfaceY(m_x);
    // Negative infinity means no edge spans this x. The object then stays where it was while m_x
    // keeps advancing, and it jumps to the surface when an edge is found again.
    if (y > -std::numeric_limits<float>::infinity()) transform().SetPosition({m_x, y + radius, 0});
    if (auto* fig = GetComponent<engine::FigureRenderer>()) fig->flipX = m_dir < 0;
  }

 private:
  // Highest crossing of the outline's edges at world x.
  float SurfaceY(float x) const {
    const engine::PolygonRenderer* g = ground.Get();
    float best = -std::numeric_limits<float>::infinity();
    if (!g) return best;
    const engine::Affine2& m = g->transform().LocalToWorld();
    const auto& p = g->points;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const engine::Vec2 a = m.Apply(p[i]), b = m.Apply(p[(i + 1) % p.size()]);
      // Vertical edges are skipped because the interpolation below divides by b.x - a.x.
      if ((x < std::min(a.x, b.x)) || (x > std::max(a.x, b.x)) || a.x == b.x) continue;
      // An edge from (0, 1) to (4, 3) gives 1 + 2 * 1 / 4 = 1.5 at x = 1.
      best = std::max(best, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return best;
  }
  float m_x = 0;
  float m_dir = 1;
};

/// Timed demo events: a camera shake and the gate's animator trigger.
class DemoDirector : public engine::Component {
 public:
  engine::Ref<engine::CameraFollow> cameraFollow;
  engine::Ref<engine::Animator> gate;
  float shakeAt = 6.0f;  ///< seconds
  float openAt = 3.0f;   ///< seconds

  void Fields(engine::FieldVisitor& f) override {
    f("cameraFollow", cameraFollow);
    f("gate", gate);
    f("shakeAt", shakeAt);
    f("openAt", openAt);
  }

  void Update() override {
    m_time += gameObject().engine().time().deltaTime;
    // The flag is set only when the event fires, so a camera reference still empty at shakeAt
    // delays the shake instead of losing it.
    if (!m_shaken && m_time >= shakeAt && cameraFollow) {
      m_shaken = true;
      cameraFollow->Shake("Earthquake");
    }
    if (!m_opened && m_time >= openAt && gate) {
      m_opened = true;
      gate->SetTrigger("Open");
    }
  }

 private:
  float m_time = 0;
  bool m_shaken = false;
  bool m_opened = false;
};

}  // namespace

void RegisterDemoTypes(engine::TypeRegistry& registry) {
  registry.add<DemoRoller>("DemoRoller");
  registry.add<DemoDirector>("DemoDirector");
}

bool LoadScene(engine::Engine& engine, std::string_view path) {
  const engine::InstantiateResult r = engine::Templates::Instantiate(engine, path);
  if (!r.ok()) {
    engine::Log::Error("Scene " + std::string(path) + " could not be made:\n" + r.ErrorText());
    return false;
  }
  return true;
}

}  // namespace app
