/*
 * Runs a Box2D world as an engine system and keeps components and Box2D objects in step. The world
 * and its components hold plain pointers to each other, so removal and the destructor have to
 * clear both sides. One physics step copies transforms in, builds joints, applies forces and
 * moves, lets Box2D solve, adds overlaps that Box2D does not look for, then writes poses back and
 * delivers contacts. Buoyancy and those extra overlaps share the pair table m_pairs, keyed by
 * collider sequence numbers. Layer rules are kept as rows of bits in m_matrix.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsCallbacksInternal.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace engine {

using physics_detail::ColliderOf;
using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : m_engine(engine),
      m_world(new b2World(b2Vec2(0.0f, -9.81f))),
      m_listener(std::make_unique<Listener>(*this)),
      m_filter(std::make_unique<Filter>(*this)),
      m_goodbye(std::make_unique<Goodbye>()) {
  const LayerSettings& layers = LayerSettings::Current();
  m_layerNames = layers.names;
  m_matrix = layers.collides;
  m_gameOffset = engine.time().time - engine.time().physicsLag;
  m_world->SetContactListener(m_listener.get());
  m_world->SetContactFilter(m_filter.get());
  m_world->SetDestructionListener(m_goodbye.get());
  // Joins the engine last, when the world, its listeners and the layer tables are ready for a
  // step.
  m_engine.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  LeaveEngine();
  // Components that outlive the world forget it; their Box2D objects go with the world.
  m_world->SetContactListener(nullptr);
  m_world->SetDestructionListener(nullptr);
  for (Joint2D* j : m_joints) {
    j->m_joint = nullptr;
    j->m_world = nullptr;
  }
  for (Rigidbody2D* rb : m_bodies) {
    rb->m_body = nullptr;
    rb->m_world = nullptr;
    rb->m_colliders.clear();
  }
  for (Collider2D* c : m_colliders) {
    c->m_fixtures.clear();
    c->m_b2Body = nullptr;
    c->m_staticBody = nullptr;
    c->m_listedStatic = false;
    c->m_attached = nullptr;
    c->m_world = nullptr;
  }
  for (BuoyancyEffector2D* e : m_effectors) e->m_world = nullptr;
  m_pairs.clear();
  // This frees the bodies, fixtures and joints too, which is why the components' pointers to them
  // are cleared above.
  delete m_world.get();
  m_world = nullptr;
}

Vec2 PhysicsWorld::gravity() const { return FromB2(m_world->GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 g) {
  // A NaN or infinite gravity would spread into velocities and positions, so it is refused and the
  // old value stays.
  if (!physics_detail::Finite(g)) {
    Log::Error("physics: gravity must be finite");
    return;
  }
  m_world->SetGravity(ToB2(g));
}

bool PhysicsWorld::Simulates() const {
  if (!(m_engine.time().EffectiveScale() > 0.0f)) return false;
  for (const Rigidbody2D* rb : m_bodies)
    if (rb->bodyType() != RigidbodyType2D::Static) return true;
  return false;
}

// m_ground is left out, but static bodies made for colliders are counted.
int PhysicsWorld::BodyCount() const { return m_world->GetBodyCount() - (m_ground != nullptr ? 1 : 0); }

// ------------------------------------------------------------------------------ layers

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("physics: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  m_layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

// The view refers to the stored name, so renaming that layer can invalidate it.
std::string_view PhysicsWorld::LayerName(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return {};
  return m_layerNames[static_cast<std::size_t>(layer)];
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  // A layer without a name would otherwise match the empty string. When two layers share a name,
  // the lower index wins.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (m_layerNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

namespace {
// Unknown names are logged and left out, so a mask can come back as 0. Layers 0 and 3 give 1 | 8 =
// 9.
template <class Names>
LayerMask MaskOf(const PhysicsWorld& world, const Names& names) {
  LayerMask mask = 0;
  for (const auto& n : names) {
    const int layer = world.NameToLayer(n);
    if (layer < 0) {
      Log::Error("physics: unknown layer '" + std::string(n) + "' in a mask");
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}
}  // namespace

LayerMask PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
  return MaskOf(*this, names);
}

LayerMask PhysicsWorld::GetMask(std::span<const std::string> names) const { return MaskOf(*this, names); }

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Error("physics: layer collision for a layer outside 0..31");
    return;
  }
  // Both rows are written to keep the matrix symmetric: for layers 2 and 5, bit 5 goes into row 2
  // and bit 2 into row 5. GetLayerCollision can then read a single row.
  auto& ra = m_matrix[static_cast<std::size_t>(a)];
  auto& rb = m_matrix[static_cast<std::size_t>(b)];
  if (collide) {
    ra |= 1u << b;
    rb |= 1u << a;
  } else {
    ra &= ~(1u << b);
    rb &= ~(1u << a);
  }
  RefilterAll();
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (m_matrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

// Refilter makes Box2D put existing contacts through the filter again and look for new pairs;
// otherwise a changed matrix would not reach fixtures already in contact.
void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : m_colliders)
    for (b2Fixture* f : c->m_fixtures) f->Refilter();
}

// --------------------------------------------------------------------- registration

void PhysicsWorld::AddBody(Rigidbody2D& body) { m_bodies.push_back(&body); }

// Box2D destroys attached joints together with their body, so TakeDownJointsOf runs first, while
// those joints still exist.
void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), &body), m_bodies.end());
  if (body.m_body != nullptr) {
    TakeDownJointsOf(body.m_body);
    m_world->DestroyBody(body.m_body);
  }
  body.m_body = nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  // A sequence is given once and kept if the collider is added again. Pair keys, ties between hits
  // and the order of overlap results depend on it.
  if (c.m_sequence == 0) c.m_sequence = m_nextSequence++;
  m_colliders.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  // Contacts are ended before the next two calls take away the shapes and the body behind them.
  EndContactsOf(c);
  c.Detach();
  ReleaseStaticBody(c);
  m_colliders.erase(std::remove(m_colliders.begin(), m_colliders.end(), &c), m_colliders.end());
}

void PhysicsWorld::ReleaseStaticBody(Collider2D& c) {
  if (c.m_staticBody != nullptr) m_world->DestroyBody(c.m_staticBody);
  c.m_staticBody = nullptr;
  if (!c.m_listedStatic) return;
  c.m_listedStatic = false;
  m_staticColliders.erase(std::remove(m_staticColliders.begin(), m_staticColliders.end(), &c),
                          m_staticColliders.end());
}

// Made on first use, at the origin and without rotation, so shapes put on it need world
// coordinates.
Box2dBodyPtr PhysicsWorld::SharedStaticBody() {
  if (m_sharedStatic == nullptr) {
    b2BodyDef def;
    def.type = b2_staticBody;
    m_sharedStatic = m_world->CreateBody(&def);
  }
  return m_sharedStatic;
}

// Expects c.m_staticBody to be null, since the pointer is overwritten here. The angle goes from
// degrees to radians: 90 becomes about 1.571.
void PhysicsWorld::GiveOwnStaticBody(Collider2D& c) {
  const Transform& t = c.transform();
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position.Set(t.position().x, t.position().y);
  def.angle = t.eulerAngles().z * kDegToRad;
  // The shapes are made again on the new body; the contacts this ends start again in the next
  // step, and the pair table keeps them one touch, so no exit and enter are delivered.
  c.DestroyFixtures();
  c.m_staticBody = m_world->CreateBody(&def);
  c.m_b2Body = c.m_staticBody;
  c.CreateShapes();
}

// ------------------------------------------------------------------------- the step

void PhysicsWorld::OnPhysicsStep(float dt) {
  if (!(dt > 0.0f)) return;
  m_clock += dt;
  const Time& time = m_engine.time();
  // m_clock plus m_gameOffset gives game time less the lag: with time 10, lag 0.02 and clock 4 the
  // offset is 5.98. Outside a fixed step the last offset is kept.
  if (time.inFixedStep) m_gameOffset = (time.time - time.physicsLag) - m_clock;
  SyncFromTransforms(dt);
  MakeJoints();  // after the sync: from the poses the bodies have now
  ApplyBuoyancy(dt);
  ApplyMoves(dt);
  m_world->Step(dt, kVelocityIterations, kPositionIterations);
  FinishMoves();
  // Needs the poses that Step has just produced, and comes before DeliverContacts so that these
  // pairs are in the table by then.
  FindManualPairs();
  WriteTransforms();
  DeliverContacts();
}

// Runs before Step, so it works from the touches left by the previous step, and the forces it adds
// are used by the coming one. A pair counts when one side is a trigger on the effector's own
// object and the other a solid collider on a dynamic body.
void PhysicsWorld::ApplyBuoyancy(float dt) {
  if (m_effectors.empty()) return;
  const b2Vec2 g = m_world->GetGravity();
  for (BuoyancyEffector2D* eff : m_effectors) {
    const GameObject* water = &eff->gameObject();
    const float surface = eff->SurfaceY();
    for (Pair& pair : m_pairs) {
      if (pair.dead || (pair.contacts.empty() && !pair.manual)) continue;
      Collider2D* other = nullptr;
      if (&pair.a->gameObject() == water && pair.a->isTrigger())
        other = pair.b;
      else if (&pair.b->gameObject() == water && pair.b->isTrigger())
        other = pair.a;
      if (other == nullptr || other->isTrigger()) continue;
      Rigidbody2D* rb = other->m_attached;
      if (rb == nullptr || rb->m_bodyType != RigidbodyType2D::Dynamic) continue;
      b2Body* body = rb->m_body;
      for (b2Fixture* f : other->m_fixtures) {
        b2Vec2 centroid;
        float total = 0.0f;
        const float area = physics_detail::SubmergedArea(*f, surface, centroid, total);
        if (area <= 0.0f || total <= 0.0f) continue;
        const float lift = eff->density * area * body->GetGravityScale();
        // Pushes against gravity: density 1, area 2, gravity scale 1 and gravity (0, -9.81) give a
        // force of (0, 19.62). Acting at the submerged centroid, it can also turn the body.
        body->ApplyForce(b2Vec2(-g.x * lift, -g.y * lift), centroid, true);
        const float frac = std::min(1.0f, area / total);
        // Dividing slows the body without ever reversing it, as long as the drag is not negative.
        // With dt 0.02, drag 5 and half the fixture submerged, the factor is 1 / 1.05, about
        // 0.952.
        body->SetLinearVelocity((1.0f / (1.0f + dt * eff->linearDrag * frac)) * body->GetLinearVelocity());
        body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * eff->angularDrag * frac));
      }
    }
  }
}

// Box2D makes no contact unless one body is dynamic. Triggers on kinematic bodies must
// still see static ground (spears, shuttles), so the layer finds those overlaps itself.
void PhysicsWorld::FindManualPairs() {
  struct Found {
    std::uint64_t key;
    b2Fixture* fa;  // fixture of the lower-sequence collider
    b2Fixture* fb;
  };
  // Scratch per thread, cleared at each use: it keeps nothing between calls.
  static thread_local std::vector<Found> found;
  found.clear();

  class Query final : public b2QueryCallback {
   public:
    Query(PhysicsWorld& w, std::vector<Found>& out) : world(w), found(out) {}
    bool ReportFixture(b2Fixture* g) override {
      b2Body* gb = g->GetBody();
      // Box2D makes its own contacts with dynamic bodies. Returning true moves on to the next
      // fixture; false would end the query.
      if (gb == body || gb->GetType() == b2_dynamicBody) return true;
      Collider2D* cf = ColliderOf(fixture);
      Collider2D* cg = ColliderOf(g);
      if (cf == nullptr || cg == nullptr) return true;
      const bool sensor = fixture->IsSensor() || g->IsSensor();
      auto* grb = reinterpret_cast<Rigidbody2D*>(gb->GetUserData().pointer);
      const bool full = fullContacts || (grb != nullptr && grb->useFullKinematicContacts() &&
                                         gb->GetType() == b2_kinematicBody);
      if (!sensor && !full) return true;
      // An AABB query does not go through the contact filter, so the layer matrix is asked here.
      if (!world.GetLayerCollision(cf->gameObject().layer(), cg->gameObject().layer())) return true;
      const b2Transform& xfF = body->GetTransform();
      const b2Transform& xfG = gb->GetTransform();
      for (int j = 0; j < g->GetShape()->GetChildCount(); ++j) {
        if (!b2TestOverlap(aabb, g->GetAABB(j))) continue;
        bool touching;
        // A sensor needs just an overlap, while full contacts need real manifold points.
        if (sensor) {
          touching = b2TestOverlap(fixture->GetShape(), child, g->GetShape(), j, xfF, xfG);
        } else {
          b2Manifold m;
          bool swapped = false;
          touching = physics_detail::CollideChildren(fixture, child, g, j, m, swapped) && m.pointCount > 0;
        }
        if (!touching) continue;
        // Key gives the same value either way round, so the fixtures are put in sequence order to
        // match it.
        const bool fFirst = cf->sequence() < cg->sequence();
        found.push_back({Key(*cf, *cg), fFirst ? fixture : g, fFirst ? g : fixture});
        return true;
      }
      return true;
    }
    PhysicsWorld& world;
    std::vector<Found>& found;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    int child = 0;
    b2AABB aabb;
    bool fullContacts = false;
  } query(*this, found);

  for (Rigidbody2D* rb : m_bodies) {
    if (rb->m_bodyType != RigidbodyType2D::Kinematic) continue;
    query.body = rb->m_body;
    query.fullContacts = rb->m_fullKinematicContacts;
    for (b2Fixture* f = rb->m_body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      query.fixture = f;
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        query.child = i;
        query.aabb = f->GetAABB(i);
        m_world->QueryAABB(&query, query.aabb);
      }
    }
  }
  // Two kinematic bodies can find each other from both sides, and a collider can be found through
  // several shapes. Sorting puts equal keys together for unique and serves the binary search
  // below.
  std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
  found.erase(
      std::unique(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.key == y.key; }),
      found.end());
  // Overlaps that ended since the last step.
  for (std::uint64_t key : m_manualKeys) {
    auto hit = std::lower_bound(found.begin(), found.end(), key,
                                [](const Found& x, std::uint64_t k) { return x.key < k; });
    if (hit != found.end() && hit->key == key) continue;
    Pair* p = FindPair(key);
    if (p == nullptr) continue;
    // The pair itself stays in the table; just its manual mark and fixtures are cleared.
    p->manual = false;
    p->manualA = p->manualB = nullptr;
  }
  m_manualKeys.clear();
  for (const Found& f : found) {
    Pair& p = AddPair(f.key, ColliderOf(f.fa), ColliderOf(f.fb));
    p.manual = true;
    p.manualA = f.fa;
    p.manualB = f.fb;
    m_manualKeys.push_back(f.key);
  }
}

// Puts the lower sequence in the upper 32 bits, so both argument orders give one key: 3 and 7
// become 3 * 2^32 + 7 = 12884901895. Sequences must fit in 32 bits for keys to stay distinct.
std::uint64_t PhysicsWorld::Key(const Collider2D& a, const Collider2D& b) {
  const std::uint64_t x = a.sequence();
  const std::uint64_t y = b.sequence();
  return x < y ? (x << 32) | y : (y << 32) | x;
}

}  // namespace engine
