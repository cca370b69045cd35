/*
 * Enrols the effector with the physics world while it is enabled, and measures how much of a
 * fixture lies below a horizontal surface. SubmergedArea handles circles with a closed formula and
 * polygons by clipping them in world space, and gives the submerged area, its centroid and the
 * full area.
 */
#include "engine/physics/BuoyancyEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void BuoyancyEffector2D::Fields(FieldVisitor& f) {
  f("surfaceLevel", surfaceLevel);
  f("density", density);
  f("linearDrag", linearDrag);
  f("angularDrag", angularDrag);
}

void BuoyancyEffector2D::OnEnable() {
  m_world = gameObject().engine().GetSystem<PhysicsWorld>();
  if (m_world != nullptr) m_world->m_effectors.push_back(this);
}

// Uses the world remembered by OnEnable, where null means not enrolled, so a second call does
// nothing.
void BuoyancyEffector2D::OnDisable() {
  if (m_world == nullptr) return;
  auto& list = m_world->m_effectors;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  m_world = nullptr;
}

// Only the position counts; turning or scaling the object does not move the surface.
float BuoyancyEffector2D::SurfaceY() const { return transform().position().y + surfaceLevel; }

namespace physics_detail {

namespace {
// Shoelace area and centroid of a polygon clipped to y <= s (one Sutherland-Hodgman pass).
float ClippedPolygon(const b2Vec2* v, int n, float s, b2Vec2& centroid) {
  // Each edge adds at most two points, its start and a crossing.
  b2Vec2 out[2 * b2_maxPolygonVertices];
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const b2Vec2& a = v[i];
    const b2Vec2& b = v[(i + 1) % n];
    const bool ain = a.y <= s;
    const bool bin = b.y <= s;
    if (ain) out[m++] = a;
    if (ain != bin) {
      // The ends lie on different sides, so the divisor is not zero. From y = 0 to 4 with s = 1, t
      // is 0.25.
      const float t = (s - a.y) / (b.y - a.y);
      out[m++] = a + t * (b - a);
    }
  }
  if (m < 3) return 0.0f;
  float area = 0.0f;
  b2Vec2 c(0.0f, 0.0f);
  // Triangles fan out from the first point; working relative to it keeps precision far from the
  // world origin.
  const b2Vec2 o = out[0];
  for (int i = 1; i + 1 < m; ++i) {
    const b2Vec2 e1 = out[i] - o;
    const b2Vec2 e2 = out[i + 1] - o;
    const float a = 0.5f * b2Cross(e1, e2);
    area += a;
    c += (a / 3.0f) * (e1 + e2);
  }
  // A sliver counts as dry, which avoids dividing by almost zero.
  if (std::fabs(area) < 1e-9f) return 0.0f;
  centroid = o + (1.0f / area) * c;
  return std::fabs(area);
}
}  // namespace

// The centroid is written only when the returned area is above zero.
float SubmergedArea(const b2Fixture& f, float s, b2Vec2& centroid, float& total) {
  const b2Transform& xf = f.GetBody()->GetTransform();
  const b2Shape* shape = f.GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    const auto* c = static_cast<const b2CircleShape*>(shape);
    const b2Vec2 p = b2Mul(xf, c->m_p);
    const float r = c->m_radius;
    total = b2_pi * r * r;
    const float d = std::clamp(s - p.y, -r, r);  // surface height over the centre
    if (d <= -r) return 0.0f;
    const float root = std::sqrt(std::max(0.0f, r * r - d * d));
    // Takes the cap above the surface from the full disc. With r = 1 and d = 0 the area is pi / 2
    // and the centroid lies about 0.42 below the centre.
    const float area = total - (r * r * std::acos(d / r) - d * root);
    if (area <= 0.0f) return 0.0f;
    centroid.Set(p.x, p.y - (2.0f / 3.0f) * root * root * root / area);
    return area;
  }
  if (shape->GetType() == b2Shape::e_polygon) {
    const auto* poly = static_cast<const b2PolygonShape*>(shape);
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < poly->m_count; ++i) v[i] = b2Mul(xf, poly->m_vertices[i]);
    b2Vec2 whole;
    // A surface this high clips nothing, so the same routine yields the full area.
    total = ClippedPolygon(v, poly->m_count, 1e30f, whole);
    return ClippedPolygon(v, poly->m_count, s, centroid);
  }
  // Edges and chains enclose no area here.
  total = 0.0f;
  return 0.0f;
}

}  // namespace physics_detail
}  // namespace engine
