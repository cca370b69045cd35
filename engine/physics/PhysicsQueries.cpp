// Casts, overlaps, the debug drawing and the shape helpers they share.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::ColliderOf;
using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {
// Longest cast, metres: "infinite" casts are clipped here so Box2D's math stays finite.
constexpr float kMaxCastDistance = 1.0e5f;
constexpr std::size_t kCastRecords = 64;

// Normalised direction and clipped distance; false when the cast can find nothing.
bool PrepareCast(Vec2 origin, Vec2& direction, float& distance) {
  // An infinite distance passes this test and is clipped below; NaN, zero and negative distances
  // end the cast.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance <= 0.0f) return false;
  const float len = direction.Length();
  // The negated comparison also turns away a NaN length. A direction of (3, 4) with infinite
  // distance leaves this function as (0.6, 0.8) and 100000.
  if (!(len > 1e-9f)) return false;
  direction = direction / len;
  distance = std::min(distance, kMaxCastDistance);
  return true;
}

// Needs a non-null c, which callers make sure of by testing Passes first. A length of zero gives
// fraction 0 instead of a division by zero.
RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float distance, float length) {
  RaycastHit2D h;
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.point = point;
  h.normal = normal;
  h.distance = distance;
  h.fraction = length > 0.0f ? distance / length : 0.0f;
  return h;
}

// Orders by distance and settles ties by the lower collider sequence, so which collider wins does
// not depend on the order in which Box2D's tree reports them. Both hits must already have a
// collider, as it is read without a null test.
bool Nearer(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->sequence() < b.collider->sequence();
}

// Fixtures whose proxies touch an AABB, each once, in a stable order.
class Gather final : public b2QueryCallback {
 public:
  explicit Gather(std::vector<b2Fixture*>& out) : m_out(out) {}
  bool ReportFixture(b2Fixture* f) override {
    // A chain shape has one proxy per edge, so QueryAABB can report the same fixture many times;
    // the search keeps the first report. Returning true carries the query on.
    if (std::find(m_out.begin(), m_out.end(), f) == m_out.end()) m_out.push_back(f);
    return true;
  }

 private:
  std::vector<b2Fixture*>& m_out;
};
}  // namespace

// Rejects fixtures without a collider, so code after a true result can use ColliderOf without a
// null test. Layer 3 passes when bit 3 of the mask, value 8, is set; a mask of 0 passes nothing.
bool PhysicsWorld::Passes(Box2dFixturePtr f, LayerMask mask, bool hitTriggers) const {
  const Collider2D* c = ColliderOf(f);
  if (c == nullptr) return false;
  if (!hitTriggers && f->IsSensor()) return false;
  return (mask >> c->gameObject().layer()) & 1u;  // the live layer: queries may run before a step
}

// Box2D does not report fixtures in order of distance, so the callback keeps the nearest accepted
// one in best. Input that PrepareCast refuses gives an empty hit and is not recorded.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                   bool hitTriggers) const {
  RaycastHit2D best;
  if (!PrepareCast(origin, direction, distance)) return best;
  class Callback final : public b2RayCastCallback {
   public:
    Callback(const PhysicsWorld& w, LayerMask m, bool t, float len, RaycastHit2D& out)
        : world(w), mask(m), triggers(t), length(len), best(out) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      // Box2D reads -1 as "ignore this fixture", so filtered fixtures do not shorten the ray or
      // hide what lies behind them.
      if (!world.Passes(f, mask, triggers)) return -1.0f;
      const RaycastHit2D h = MakeHit(ColliderOf(f), FromB2(p), FromB2(n), fraction * length, length);
      if (!best || Nearer(h, best)) best = h;
      return fraction;  // clip: only nearer hits from now on
    }
    const PhysicsWorld& world;
    LayerMask mask;
    bool triggers;
    float length;
    RaycastHit2D& best;
  } cb(*this, mask, hitTriggers, distance, best);
  m_world->RayCast(&cb, ToB2(origin), ToB2(origin + direction * distance));
  if (m_recordCasts) RecordCast(origin, origin + direction * distance, 0.0f, best);
  return best;
}

// Fills results nearest first and returns how many slots were written; slots past that count keep
// their old contents. When more colliders are hit than fit, the nearest ones stay.
int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                             LayerMask mask, bool hitTriggers) const {
  if (results.empty() || !PrepareCast(origin, direction, distance)) return 0;
  class Callback final : public b2RayCastCallback {
   public:
    Callback(const PhysicsWorld& w, LayerMask m, bool t, float len, std::span<RaycastHit2D> out)
        : world(w), mask(m), triggers(t), length(len), hits(out) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      if (!world.Passes(f, mask, triggers)) return -1.0f;
      const RaycastHit2D h = MakeHit(ColliderOf(f), FromB2(p), FromB2(n), fraction * length, length);
      // One hit per collider (a chain reports each edge): keep its nearest.
      for (int i = 0; i < count; ++i) {
        if (hits[static_cast<std::size_t>(i)].collider != h.collider) continue;
        if (Nearer(h, hits[static_cast<std::size_t>(i)])) {
          hits[static_cast<std::size_t>(i)] = h;
          // The nearer hit may belong further forward, and both the full-buffer test and the
          // insertion below rely on nearest-first order.
          std::sort(hits.begin(), hits.begin() + count, Nearer);
        }
        return 1.0f;
      }
      const int cap = static_cast<int>(hits.size());
      // In a full buffer the last slot holds the farthest kept hit, so a hit that does not beat it
      // is dropped. Returning 1 keeps the ray at full length, unlike in Raycast.
      if (count == cap && !Nearer(h, hits[static_cast<std::size_t>(cap - 1)])) return 1.0f;
      if (count < cap) ++count;
      // Inserts from the back, shifting hits up until h fits. With capacity 3 and distances 2, 5
      // and 9, a hit at 4 leaves 2, 4 and 5: count stays 3 and the 9 is overwritten.
      int i = count - 1;
      while (i > 0 && Nearer(h, hits[static_cast<std::size_t>(i - 1)])) {
        hits[static_cast<std::size_t>(i)] = hits[static_cast<std::size_t>(i - 1)];
        --i;
      }
      hits[static_cast<std::size_t>(i)] = h;
      return 1.0f;
    }
    const PhysicsWorld& world;
    LayerMask mask;
    bool triggers;
    float length;
    std::span<RaycastHit2D> hits;
    int count = 0;
  } cb(*this, mask, hitTriggers, distance, results);
  m_world->RayCast(&cb, ToB2(origin), ToB2(origin + direction * distance));
  if (m_recordCasts)
    RecordCast(origin, origin + direction * distance, 0.0f, cb.count ? results[0] : RaycastHit2D{});
  return cb.count;
}

// Works in two stages: an AABB query collects fixtures near the swept path, then the circle is
// cast against their child shapes one by one and the nearest hit is kept. A radius of zero or less
// turns the cast into a plain ray.
RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      LayerMask mask, bool hitTriggers) const {
  RaycastHit2D best;
  if (!std::isfinite(radius)) return best;
  if (radius <= 0.0f) return Raycast(origin, direction, distance, mask, hitTriggers);
  if (!PrepareCast(origin, direction, distance)) return best;
  const Vec2 end = origin + direction * distance;
  // Bounds of the circle over its whole path: from (0, 0) to (10, 0) with radius 0.5 they run from
  // (-0.5, -0.5) to (10.5, 0.5).
  b2AABB sweep;
  sweep.lowerBound.Set(std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius);
  sweep.upperBound.Set(std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius);
  // Scratch per thread, cleared at each use: it keeps nothing between calls.
  static thread_local std::vector<b2Fixture*> candidates;
  candidates.clear();
  Gather gather(candidates);
  m_world->QueryAABB(&gather, sweep);

  b2CircleShape circle;
  circle.m_radius = radius;
  b2ShapeCastInput in;
  // The circle is shape B and does the moving while the fixture, shape A, stands still, so
  // out.lambda is the share of the circle's path covered at impact.
  in.proxyB.Set(&circle, 0);
  in.transformB.Set(ToB2(origin), 0.0f);
  in.translationB = ToB2(direction * distance);
  for (b2Fixture* f : candidates) {
    if (!Passes(f, mask, hitTriggers)) continue;
    Collider2D* c = ColliderOf(f);
    in.transformA = f->GetBody()->GetTransform();
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (!b2TestOverlap(sweep, f->GetAABB(child))) continue;
      in.proxyA.Set(f->GetShape(), child);
      b2ShapeCastOutput out;
      RaycastHit2D h;
      if (b2ShapeCast(&out, &in)) {
        Vec2 n = FromB2(out.normal);
        // Keeps the normal facing against the motion.
        if (Vec2::Dot(n, direction) > 0.0f) n = -n;
        h = MakeHit(c, FromB2(out.point), n, out.lambda * distance, distance);
      } else {
        // Box2D reports no hit when the circle starts overlapping: that is a hit at 0.
        b2DistanceInput di;
        di.proxyA = in.proxyA;
        di.proxyB = in.proxyB;
        di.transformA = in.transformA;
        di.transformB = in.transformB;
        // Without radii, dout.distance is measured between the cores and compared with reach. For
        // a circle fixture of radius 1 and a cast radius of 0.5, reach is 1.5: centres 1.2 apart
        // overlap, while 1.5 or more is a real miss.
        di.useRadii = false;
        b2SimplexCache cache;
        // b2Distance would otherwise take uninitialised memory as its starting simplex.
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &di);
        const float reach = in.proxyA.m_radius + radius;
        if (dout.distance >= reach) continue;
        // Points from the fixture towards the circle. When the cores coincide there is no such
        // direction, so the reverse of the cast is used, which also avoids dividing by almost
        // zero.
        Vec2 n = dout.distance > 1e-6f ? FromB2(dout.pointB - dout.pointA) / dout.distance : -direction;
        h = MakeHit(c, FromB2(dout.pointA) + n * in.proxyA.m_radius, n, 0.0f, distance);
      }
      if (!best || Nearer(h, best)) best = h;
    }
  }
  // Where the circle's centre stands at the moment of the hit, as opposed to point, which lies on
  // the surface.
  if (best) best.centroid = origin + direction * best.distance;
  if (m_recordCasts) RecordCast(origin, end, radius, best);
  return best;
}

// Collects touched colliders once each, sorts them by sequence and then cuts the list to the size
// of results, so a short buffer holds the lowest sequences and not whatever the tree reported
// first.
int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::span<Collider2D*> results, LayerMask mask,
                                   bool hitTriggers) const {
  if (results.empty() || !Finite(center) || !std::isfinite(radius) || radius <= 0.0f) return 0;
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  // Scratch per thread, cleared at each use: it keeps nothing between calls.
  static thread_local std::vector<b2Fixture*> candidates;
  candidates.clear();
  Gather gather(candidates);
  m_world->QueryAABB(&gather, box);
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform xf;
  xf.Set(ToB2(center), 0.0f);
  // Scratch per thread, cleared at each use: it keeps nothing between calls.
  static thread_local std::vector<Collider2D*> found;
  found.clear();
  for (b2Fixture* f : candidates) {
    if (!Passes(f, mask, hitTriggers)) continue;
    Collider2D* c = ColliderOf(f);
    if (std::find(found.begin(), found.end(), c) != found.end()) continue;
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (!b2TestOverlap(box, f->GetAABB(child))) continue;
      if (b2TestOverlap(&circle, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform())) {
        found.push_back(c);
        break;
      }
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->sequence() < b->sequence(); });
  const std::size_t n = std::min(found.size(), results.size());
  std::copy_n(found.begin(), n, results.begin());
  return static_cast<int>(n);
}

// The answer is the touched collider with the lowest sequence, not the one closest to center. It
// is null when nothing is found or the input is refused.
Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask, bool hitTriggers) const {
  Collider2D* first = nullptr;
  OverlapCircleAll(center, radius, std::span<Collider2D*>(&first, 1), mask, hitTriggers);
  return first;
}

// ----------------------------------------------------------------------------- debug

void PhysicsWorld::SetRecordCasts(bool on) {
  m_recordCasts = on;
  if (!on) {
    m_casts.clear();
    // Recording starts again with an empty list, so the oldest record will be at index 0 once it
    // is full.
    m_castHead = 0;
  }
}

// Grows m_casts to kCastRecords, then uses it as a ring with m_castHead on the oldest record. The
// 65th cast replaces index 0 and moves the head to 1; after index 63 it wraps to 0.
void PhysicsWorld::RecordCast(Vec2 from, Vec2 to, float radius, const RaycastHit2D& hit) const {
  CastRecord r{from, to, radius, static_cast<bool>(hit), hit.point, hit.normal};
  if (m_casts.size() < kCastRecords) {
    m_casts.push_back(r);
  } else {
    m_casts[m_castHead] = r;
    m_castHead = (m_castHead + 1) % kCastRecords;
  }
}

void PhysicsWorld::DrawDebug(PhysicsDebugDraw& draw, unsigned flags) const {
  const Color staticColor(0.6f, 0.9f, 0.6f), dynamicColor(0.9f, 0.7f, 0.7f), sleepColor(0.6f, 0.6f, 0.6f),
      kinematicColor(0.5f, 0.5f, 0.9f), triggerColor(0.9f, 0.9f, 0.3f), contactColor(1.0f, 0.2f, 0.2f),
      castColor(0.3f, 0.9f, 0.9f);
  if (flags & kDrawShapes) {
    for (const Collider2D* c : m_colliders) {
      for (const b2Fixture* f : c->m_fixtures) {
        const b2Body* body = f->GetBody();
        const b2Transform& xf = body->GetTransform();
        // The sensor test comes first, so a trigger shows its own colour on any body type; sleep
        // matters just for dynamic bodies.
        Color color = f->IsSensor()                         ? triggerColor
                      : body->GetType() == b2_staticBody    ? staticColor
                      : body->GetType() == b2_kinematicBody ? kinematicColor
                      : body->IsAwake()                     ? dynamicColor
                                                            : sleepColor;
        const b2Shape* s = f->GetShape();
        if (s->GetType() == b2Shape::e_circle) {
          const auto* cs = static_cast<const b2CircleShape*>(s);
          draw.DrawCircle(FromB2(b2Mul(xf, cs->m_p)), cs->m_radius, color);
        } else if (s->GetType() == b2Shape::e_polygon) {
          const auto* ps = static_cast<const b2PolygonShape*>(s);
          Vec2 v[b2_maxPolygonVertices];
          for (int i = 0; i < ps->m_count; ++i) v[i] = FromB2(b2Mul(xf, ps->m_vertices[i]));
          draw.DrawPolygon(v, ps->m_count, color);
        } else if (s->GetType() == b2Shape::e_chain) {
          const auto* ch = static_cast<const b2ChainShape*>(s);
          // m_count counts vertices, so 4 of them give 3 segments. For a closed loop Box2D stores
          // the first vertex again at the end, which draws the closing edge.
          for (int i = 0; i + 1 < ch->m_count; ++i)
            draw.DrawSegment(FromB2(b2Mul(xf, ch->m_vertices[i])), FromB2(b2Mul(xf, ch->m_vertices[i + 1])),
                             color);
        } else if (s->GetType() == b2Shape::e_edge) {
          const auto* e = static_cast<const b2EdgeShape*>(s);
          draw.DrawSegment(FromB2(b2Mul(xf, e->m_vertex1)), FromB2(b2Mul(xf, e->m_vertex2)), color);
        }
      }
    }
  }
  if (flags & kDrawJoints) {
    const Color jointColor(0.9f, 0.5f, 0.1f);
    for (b2Joint* j = m_world->GetJointList(); j != nullptr; j = j->GetNext()) {
      const Vec2 a = FromB2(j->GetAnchorA()), b = FromB2(j->GetAnchorB());
      // When body A is the ground there is no second object to link to, so the line to its
      // position is left out.
      if (j->GetBodyA() != m_ground) draw.DrawSegment(FromB2(j->GetBodyA()->GetPosition()), a, jointColor);
      draw.DrawSegment(a, b, jointColor);
      draw.DrawSegment(b, FromB2(j->GetBodyB()->GetPosition()), jointColor);
      draw.DrawPoint(a, jointColor);
    }
    // Joints not made yet (before the first step, as a level picture is drawn): where they
    // will hold, from the poses now.
    for (const Joint2D* j : m_joints) {
      if (j->m_joint != nullptr) continue;
      const Vec2 a = j->transform().TransformPoint(j->anchor());
      if (const Rigidbody2D* c = j->connectedBody()) draw.DrawSegment(c->position(), a, jointColor);
      if (const Rigidbody2D* b = j->body()) draw.DrawSegment(a, b->position(), jointColor);
      draw.DrawPoint(a, jointColor);
    }
  }
  if (flags & kDrawContacts) {
    ContactPoint2D points[Collision2D::kMaxContacts];
    for (const Pair& pair : m_pairs) {
      if (pair.dead || pair.a->isTrigger() || pair.b->isTrigger()) continue;
      int count = 0;
      FillContacts(pair, true, count, points);
      for (int i = 0; i < count; ++i) {
        const ContactPoint2D& p = points[i];
        draw.DrawPoint(p.point, contactColor);
        draw.DrawSegment(p.point, p.point + p.normal * 0.3f, contactColor);
      }
    }
  }
  if (flags & kDrawCasts) {
    for (const CastRecord& r : m_casts) {
      draw.DrawSegment(r.from, r.to, castColor);
      // The circle is drawn at the start of the path; plain rays are recorded with radius 0 and
      // get none.
      if (r.radius > 0.0f) draw.DrawCircle(r.from, r.radius, castColor);
      if (r.hit) {
        draw.DrawPoint(r.point, contactColor);
        draw.DrawSegment(r.point, r.point + r.normal * 0.3f, contactColor);
      }
    }
  }
}

// --------------------------------------------------------------------------- helpers

bool physics_detail::CollideChildren(const b2Fixture* fa, int childA, const b2Fixture* fb, int childB,
                                     b2Manifold& m, bool& swapped) {
  const b2Shape* sa = fa->GetShape();
  const b2Shape* sb = fb->GetShape();
  const b2Transform& xa = fa->GetBody()->GetTransform();
  const b2Transform& xb = fb->GetBody()->GetTransform();
  b2EdgeShape edgeA, edgeB;
  // Box2D collides a chain edge by edge, so the child is copied into edgeA or edgeB. The returned
  // pointer may refer to those locals, which must therefore outlive the collide calls below.
  auto asEdge = [](const b2Shape* s, int child, b2EdgeShape& e) -> const b2Shape* {
    if (s->GetType() == b2Shape::e_chain) {
      static_cast<const b2ChainShape*>(s)->GetChildEdge(&e, child);
      return &e;
    }
    return s;
  };
  sa = asEdge(sa, childA, edgeA);
  sb = asEdge(sb, childB, edgeB);
  // Order the pair the way Box2D's functions want it: edge, then polygon, then circle.
  auto rank = [](const b2Shape* s) {
    return s->GetType() == b2Shape::e_edge ? 0 : s->GetType() == b2Shape::e_polygon ? 1 : 2;
  };
  // Tells the caller that the manifold was built with fb's shape first, which sets the direction
  // of its normal. A circle as fa against a chain as fb ranks 2 against 0 and is swapped; equal
  // ranks are not.
  swapped = rank(sa) > rank(sb);
  const b2Shape* s1 = swapped ? sb : sa;
  const b2Shape* s2 = swapped ? sa : sb;
  const b2Transform& x1 = swapped ? xb : xa;
  const b2Transform& x2 = swapped ? xa : xb;
  // b2Manifold does not initialise itself, and the edge against edge return below fills nothing.
  m.pointCount = 0;
  const int r1 = rank(s1), r2 = rank(s2);
  if (r1 == 0 && r2 == 0) return false;
  if (r1 == 0 && r2 == 1)
    b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(s1), x1,
                            static_cast<const b2PolygonShape*>(s2), x2);
  else if (r1 == 0)
    b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(s1), x1, static_cast<const b2CircleShape*>(s2),
                           x2);
  else if (r1 == 1 && r2 == 1)
    b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(s1), x1, static_cast<const b2PolygonShape*>(s2),
                      x2);
  else if (r1 == 1)
    b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(s1), x1,
                              static_cast<const b2CircleShape*>(s2), x2);
  else
    b2CollideCircles(&m, static_cast<const b2CircleShape*>(s1), x1, static_cast<const b2CircleShape*>(s2),
                     x2);
  // True says that a collide function ran, not that the shapes touch; callers must also look at
  // m.pointCount.
  return true;
}

}  // namespace engine
