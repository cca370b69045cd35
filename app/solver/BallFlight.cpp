/*
 * Turns a ball template's JSON into a few physical numbers and steps a point with them until it
 * lands. FromTemplate fills the model, and PredictLanding reads it together with a route field.
 * Neither keeps state between calls.
 */
#include "app/solver/BallFlight.h"

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"

namespace app {

namespace {

// The first matching component with a numeric value wins; one of the right type without it doesn't
// end the search.
float Field(const nlohmann::json& components, const char* type, const char* field, float fallback) {
  for (const auto& c : components) {
    if (!c.is_object() || c.value("type", std::string()) != type) continue;
    const auto f = c.find("fields");
    if (f == c.end() || !f->is_object()) continue;
    const auto v = f->find(field);
    if (v != f->end() && v->is_number()) return v->get<float>();
  }
  return fallback;
}

}  // namespace

BallModel BallModel::FromTemplate(const std::string& templatePath) {
  BallModel m;
  const auto full = engine::ResolveDataPath(templatePath);
  const auto text = full ? engine::ReadWholeFile(*full) : std::nullopt;
  if (!text) return m;
  // With exceptions off, broken JSON gives a discarded value, which the is_object test below turns
  // into the defaults.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].contains("components")) return m;
  const nlohmann::json& c = doc["root"]["components"];
  const float mass = Field(c, "Rigidbody2D", "mass", 1.0f);
  m.gravityScale = Field(c, "Rigidbody2D", "gravityScale", m.gravityScale);
  m.drag = Field(c, "Rigidbody2D", "linearDrag", m.drag);
  m.radius = Field(c, "CircleCollider2D", "radius", m.radius);
  // Speed 10, percentInSky 0.05 and mass 2 give 0.25 units/s per step; if either factor is
  // missing, steering does nothing.
  m.airImpulse = Field(c, "BallMove", "speed", 0.0f) * Field(c, "BallMove", "percentInSky", 0.0f) /
                 (mass > 0 ? mass : 1.0f);
  return m;
}

// Impulse 0.25, step 0.02 and drag 1 give 12.5 units/s; without drag the speed has no limit, so a
// large number serves.
float BallModel::AirTopSpeed() const {
  // v = (v + impulse) / (1 + step * drag) at rest.
  return drag > 0 ? airImpulse / (step * drag) : 1e3f;
}

Landing PredictLanding(const BallModel& m, const game::RouteField& field, engine::Vec2 p, engine::Vec2 v,
                       int steer, float maxSeconds) {
  // Touching: the field's solid cells end `clearance` short of the terrain, so look a
  // little past the radius minus that.
  const float reach = m.radius * 0.6f;
  const engine::Vec2 probes[] = {{0, -reach}, {reach, 0}, {-reach, 0}, {0, reach}};
  auto touching = [&](engine::Vec2 at) {
    for (engine::Vec2 d : probes)
      if (field.Solid(at + d)) return true;
    return false;
  };
  Landing l;
  l.at = p;
  if (touching(p)) return l;
  l.airborne = true;
  const float damp = 1.0f / (1.0f + m.step * m.drag);
  const float g = m.gravity * m.gravityScale * m.step;
  const int steps = static_cast<int>(maxSeconds / m.step);
  for (int i = 1; i <= steps; ++i) {
    v.x += static_cast<float>(steer) * m.airImpulse;
    v.y += g;
    v = v * damp;
    p = p + v * m.step;
    l.at = p;
    l.seconds = static_cast<float>(i) * m.step;
    // Tested before touching, so a point that is both in a fall zone and against terrain counts as
    // a fall.
    if (field.InFallZone(p) || field.Below(p)) {
      l.fell = true;
      return l;
    }
    if (touching(p)) return l;
  }
  // Out of time: still airborne, not fallen, with the last point reached.
  return l;
}

}  // namespace app
