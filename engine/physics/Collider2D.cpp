/*
 * Turns a collider's fields into Box2D fixtures on the right body and rebuilds them when the
 * fields change. Enabling runs Attach, which picks the body; CreateShapes then checks the fields
 * and lets BuildShape emit local shapes into a FixtureSink, which maps them into that body's
 * frame. The fixtures in m_fixtures belong to m_b2Body, so they have to be destroyed before that
 * pointer changes. Box2D forbids creating or destroying fixtures during its step, so none of this
 * may run from inside one.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/WorldLimits.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace engine {

using physics_detail::Finite;
using physics_detail::ToB2;

std::string physics_detail::ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

namespace {

// Maps local shape points through the collider's world matrix into its body's frame and
// creates the fixtures. Shapes that scaling made degenerate are refused with an error.
class FixtureSink final : public ShapeSink {
 public:
  FixtureSink(Collider2D& c, b2Body& body, const Affine2& toWorld, Vec2 offset, b2FixtureDef def,
              std::vector<Box2dFixturePtr>& out)
      : m_collider(c), m_body(body), m_toWorld(toWorld), m_offset(offset), m_def(def), m_out(out) {}

  void Circle(Vec2 center, float radius) override {
    // The lengths of the two transformed axes are the scales, whatever the rotation. A radius of
    // 0.5 scaled by 2 and 3 becomes 1.5.
    const float sx = std::hypot(m_toWorld.a, m_toWorld.b);
    const float sy = std::hypot(m_toWorld.c, m_toWorld.d);
    b2CircleShape s;
    s.m_p = Map(center);
    s.m_radius = radius * std::max(sx, sy);
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(s.m_radius > b2_linearSlop)) return Fail("radius is too small after scaling");
    if (!(s.m_radius <= kMaxWorldSize) || !InWorld(&s.m_p, 1))
      return Fail("the circle is too big or too far out");
    Add(s);
  }

  void Polygon(const Vec2* points, int count) override {
    b2Vec2 v[b2_maxPolygonVertices];
    // The buffer holds b2_maxPolygonVertices points and count is not checked here, so BuildShape
    // must not emit more.
    for (int i = 0; i < count; ++i) v[i] = Map(points[i]);
    if (!InWorld(v, count)) return;
    // Sums the cross products around the outline, which gives twice the signed area: a unit square
    // gives 0 + 1 + 1 + 0 = 2, halved to 1. The sign depends on the winding, which a mirroring
    // scale flips, hence the fabs below.
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
      const b2Vec2& p = v[i];
      const b2Vec2& q = v[(i + 1) % count];
      area += b2Cross(p, q);
      // Compares every pair, not just neighbours: b2PolygonShape::Set welds near points and
      // asserts when too few are left.
      for (int j = i + 1; j < count; ++j)
        if (b2DistanceSquared(v[i], v[j]) < b2_linearSlop * b2_linearSlop)
          return Fail("points closer than 5 mm after scaling");
    }
    if (std::fabs(area) * 0.5f < b2_linearSlop * b2_linearSlop)
      return Fail("area is too small after scaling");
    b2PolygonShape s;
    s.Set(v, count);
    Add(s);
  }

  void Chain(const Vec2* points, int count, bool loop) override {
    std::vector<b2Vec2> v(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) v[static_cast<std::size_t>(i)] = Map(points[i]);
    if (!InWorld(v.data(), count)) return;
    // A loop's last point meets its first: Box2D checks that pair too when it copies the
    // chain into the fixture, and asserts.
    for (int i = 0; i + 1 < count + (loop ? 1 : 0); ++i)
      if (b2DistanceSquared(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>((i + 1) % count)]) <=
          b2_linearSlop * b2_linearSlop)
        return Fail("neighbouring points closer than 5 mm after scaling");
    // Box2D chains are solid from one side only: one chain each way makes it two-sided
    // and keeps the smooth joints.
    for (int pass = 0; pass < 2; ++pass) {
      b2ChainShape s;
      if (loop) {
        s.CreateLoop(v.data(), count);
      } else {
        // Ghost points continue the end edges in a straight line: v[0] = (0, 0) and v[1] = (1, 0)
        // give prev = (-1, 0). They are worked out in each pass because the reversal swaps the
        // ends.
        const b2Vec2 prev = v[0] + (v[0] - v[1]);
        const b2Vec2 next = v[v.size() - 1] + (v[v.size() - 1] - v[v.size() - 2]);
        s.CreateChain(v.data(), count, prev, next);
      }
      Add(s);
      std::reverse(v.begin(), v.end());
    }
  }

  bool failed = false;

 private:
  // The offset is added before the matrix, so it turns and scales with the object. With scale 2,
  // offset (1, 0) and both object and body unrotated at (10, 0), the local origin maps to (12, 0)
  // in the world and (2, 0) in the body.
  b2Vec2 Map(Vec2 p) const {
    const Vec2 w = m_toWorld.Apply(p + m_offset);
    return b2MulT(m_body.GetTransform(), b2Vec2(w.x, w.y));
  }
  // Points of the body's frame; the body and the collider's object must lie in the world
  // too (colliders that never move share one static body at the origin). Far out a float
  // cannot tell the points apart, and an infinite one stops Box2D.
  bool InWorld(const b2Vec2* v, int count) {
    const b2Vec2 at = m_body.GetPosition();
    const Vec2 object = m_toWorld.Apply({0, 0});
    bool ok = std::fabs(at.x) <= kMaxWorldCoordinate && std::fabs(at.y) <= kMaxWorldCoordinate &&
              std::fabs(object.x) <= kMaxWorldCoordinate && std::fabs(object.y) <= kMaxWorldCoordinate;
    // Twice the limit, because body and point may lie on opposite sides of the world: a body at x
    // = -100000 sees a point at x = 100000 at 200000. NaN fails the comparison as well.
    for (int i = 0; ok && i < count; ++i)
      ok = std::fabs(v[i].x) <= 2 * kMaxWorldCoordinate && std::fabs(v[i].y) <= 2 * kMaxWorldCoordinate;
    if (!ok) Fail("the shape lies beyond the world's bounds (100000 units from the origin)");
    return ok;
  }
  // CreateFixture clones the shape, so callers can pass a local one.
  void Add(const b2Shape& s) {
    m_def.shape = &s;
    m_out.push_back(m_body.CreateFixture(&m_def));
  }
  // Logs only the first failure of a build. It does not undo fixtures already added.
  void Fail(const char* why) {
    if (!failed)
      Log::Error("physics: " + m_collider.Describe("scale") + ": " + why + "; the shape is skipped");
    failed = true;
  }

  Collider2D& m_collider;
  b2Body& m_body;
  const Affine2& m_toWorld;
  Vec2 m_offset;
  b2FixtureDef m_def;
  std::vector<Box2dFixturePtr>& m_out;
};

}  // namespace

Collider2D::~Collider2D() = default;

void Collider2D::Fields(FieldVisitor& f) {
  f("isTrigger", m_isTrigger);
  f("offset", m_offset);
  f("material", m_material);
  f("density", m_density);
}

std::string Collider2D::Describe(std::string_view field) const {
  const std::string type = TypeName().empty() ? std::string("Collider2D") : std::string(TypeName());
  return "object '" + physics_detail::ObjectPath(gameObject()) + "' field '" + type + "." +
         std::string(field) + "'";
}

void Collider2D::OnEnable() {
  // Without a world m_world stays null, and Attach, Refresh and OnDisable then do nothing.
  m_world = gameObject().engine().GetSystem<PhysicsWorld>();
  if (m_world == nullptr) {
    Log::Warning("physics: no physics world for the collider of '" +
                 physics_detail::ObjectPath(gameObject()) + "'");
    return;
  }
  m_world->AddCollider(*this);
  Attach();
}

void Collider2D::OnDisable() {
  if (m_world == nullptr) return;
  m_world->RemoveCollider(*this);
  // Cleared only after RemoveCollider has run; a second call returns early.
  m_world = nullptr;
}

Rigidbody2D* Collider2D::FindBody() const {
  // A Rigidbody2D that has no Box2D body is passed over and the search goes on to the next parent.
  for (const Transform* t = &transform(); t != nullptr; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb != nullptr && rb->body() != nullptr)
      return rb;
  return nullptr;
}

// Expects a collider that is not attached: it appends to the body's list and to m_fixtures without
// looking for earlier entries, so call Detach first when moving to another body.
void Collider2D::Attach() {
  if (m_world == nullptr) return;
  Rigidbody2D* rb = FindBody();
  if (rb != nullptr) {
    m_world->ReleaseStaticBody(*this);
    m_attached = rb;
    m_b2Body = rb->body();
    rb->m_colliders.push_back(this);
  } else {
    // The flag keeps a repeated Attach from listing the collider twice.
    if (!m_listedStatic) {
      m_listedStatic = true;
      m_world->m_staticColliders.push_back(this);
    }
    // Still shapes share one body; a collider gets its own once its object moves.
    if (m_staticBody == nullptr) m_poseVersion = transform().poseVersion();
    m_attached = nullptr;
    m_b2Body = m_staticBody != nullptr ? m_staticBody : m_world->SharedStaticBody();
  }
  // Needs m_b2Body from above; without it no shapes are made.
  CreateShapes();
  if (rb != nullptr) {
    // After the shapes, because Box2D recomputes a body's mass when a fixture with density is
    // added and would overwrite what was set before.
    rb->ApplyMass();
    // Box2D does not wake a resting body for a new fixture, and two resting bodies make no
    // contacts: a trigger switched on beside a resting ball would never be entered.
    rb->WakeUp();
  }
}

void Collider2D::Detach() {
  // First, while m_b2Body still names the body that holds the fixtures.
  DestroyFixtures();
  if (m_attached != nullptr) {
    auto& list = m_attached->m_colliders;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Destroying fixtures makes Box2D recompute the mass, so it is applied again for the colliders
    // that remain.
    m_attached->ApplyMass();
    m_attached = nullptr;
  }
  m_b2Body = nullptr;
}

void Collider2D::DestroyFixtures() {
  if (m_b2Body != nullptr)
    for (b2Fixture* f : m_fixtures) m_b2Body->DestroyFixture(f);
  // With no body the pointers are just dropped; Box2D frees fixtures together with their body.
  m_fixtures.clear();
}

// Appends to m_fixtures, so the old ones must be gone. Stops at the first bad field, leaving the
// collider attached but without shapes until a later rebuild succeeds.
void Collider2D::CreateShapes() {
  if (m_b2Body == nullptr) return;
  m_layer = gameObject().layer();
  std::string field, error;
  bool ok = true;
  if (!Finite(m_offset)) {
    field = "offset";
    error = "offset must be finite";
    ok = false;
  } else if (!std::isfinite(m_material.friction) || m_material.friction < 0.0f) {
    field = "material.friction";
    error = "friction must be >= 0";
    ok = false;
  } else if (!std::isfinite(m_material.bounciness) || m_material.bounciness < 0.0f) {
    field = "material.bounciness";
    error = "bounciness must be >= 0";
    ok = false;
  } else if (!std::isfinite(m_density) || m_density < 0.0f) {
    field = "density";
    error = "density must be >= 0";
    ok = false;
  } else {
    ok = CheckShape(field, error);
  }
  if (!ok) {
    Log::Error("physics: " + Describe(field) + ": " + error + "; the shape is skipped");
    return;
  }
  b2FixtureDef def;
  def.friction = m_material.friction;
  def.restitution = m_material.bounciness;
  def.density = m_density;
  def.isSensor = m_isTrigger;
  // Leads from a fixture back to its collider, so the fixture must not outlive this object.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  FixtureSink sink(*this, *m_b2Body, transform().LocalToWorld(), m_offset, def, m_fixtures);
  BuildShape(sink);
}

// Rebuilds on the current body and does not search for another one; a change of parent needs
// Detach and Attach.
void Collider2D::Refresh() {
  if (m_world == nullptr || m_b2Body == nullptr) return;
  DestroyFixtures();
  CreateShapes();
  if (m_attached != nullptr) m_attached->ApplyMass();
}

void Collider2D::SetTrigger(bool value) {
  if (value == m_isTrigger) return;
  // A contact does not turn from solid into trigger: end it and let it start again.
  if (m_world != nullptr) m_world->EndContactsOf(*this);
  m_isTrigger = value;
  Refresh();
}

void Collider2D::SetOffset(Vec2 offset) {
  m_offset = offset;
  Refresh();
}

// Friction and bounciness do not affect mass or geometry, so the fixtures are changed in place.
void Collider2D::SetMaterial(const PhysicsMaterial2D& material) {
  m_material = material;
  for (b2Fixture* f : m_fixtures) {
    f->SetFriction(material.friction);
    f->SetRestitution(material.bounciness);
  }
}

void Collider2D::SetDensity(float density) {
  m_density = density;
  // Density feeds the body's mass, so this takes the full rebuild, which ends in ApplyMass.
  Refresh();
}

Rect Collider2D::bounds() const {
  if (m_fixtures.empty()) return {};
  // Seeds the union with a real box, since a default b2AABB has no set corners. A chain has one
  // child per edge, so all children are combined; corners (1, 2) and (4, 3) give {1, 2, 3, 1}.
  b2AABB box = m_fixtures[0]->GetAABB(0);
  for (b2Fixture* f : m_fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
          box.upperBound.y - box.lowerBound.y};
}

// Box2D's chain shapes have no inside and never contain a point, so a collider made of chains
// returns false.
bool Collider2D::OverlapPoint(Vec2 p) const {
  for (b2Fixture* f : m_fixtures)
    if (f->TestPoint(ToB2(p))) return true;
  return false;
}

}  // namespace engine
