// Bodies and transforms in step: moves made from outside become motion (docs/PHYSICS.md,
// "Moved bodies"), and body poses are written back after each step.
//
// Tweens and Update move transforms once a frame (60 a second), physics steps 50 times a
// second, so a step sees one frame of motion, or two, or none. Turned into velocity as it
// comes, that motion would jerk a platform (and bounce what rests on it). So the poses a
// kinematic body's transform takes are kept with the time each stands for, and the body
// follows that path one step behind, at an even speed.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {

// A move longer than this in one step is a jump (a reset, a revival), not motion: travelling
// it would sweep the body through whatever lies between.
constexpr float kMaxTravelPerStep = 1.0f;             // metres (50 m/s)
constexpr float kMaxTurnPerStep = 45.0f * kDegToRad;  // radians

float Turn(float from, float to) { return WrapAngle((to - from) * kRadToDeg) * kDegToRad; }

Vec2 Rotate(Vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void WakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) e->other->SetAwake(true);
}

/// The nearest enabled body above `rb` in the hierarchy, or null.
Rigidbody2D* CarrierOf(const Rigidbody2D& rb) {
  for (Transform* t = rb.transform().parent(); t != nullptr; t = t->parent())
    if (auto* carrier = t->gameObject().GetComponent<Rigidbody2D>(); carrier && carrier->body())
      return carrier;
  return nullptr;
}

}  // namespace

void PhysicsWorld::OnFrameBegin() {
  // What moved since the last look was moved by the last frame's updates and tweens, at the
  // game time that frame ran.
  const Time& time = m_engine.time();
  const double sample = (time.time - time.deltaTime) - m_gameOffset;
  if (sample <= m_lastFramePoint) return;  // no game time passed (paused)
  ObserveKinematic(sample, m_lastFramePoint, true);
  m_lastFramePoint = sample;
}

void PhysicsWorld::ObserveKinematic(double sample, double previous, bool framePoint) {
  using Point = Rigidbody2D::PathPoint;
  auto push = [](Rigidbody2D& rb, const Point& p) {
    if (rb.m_pathLength > 0 && rb.m_path[static_cast<std::size_t>(rb.m_pathLength - 1)].time >= p.time) {
      rb.m_path[static_cast<std::size_t>(rb.m_pathLength - 1)].position =
          p.position;  // seen again: the newer pose
      rb.m_path[static_cast<std::size_t>(rb.m_pathLength - 1)].angle = p.angle;
      return;
    }
    if (rb.m_pathLength == Rigidbody2D::kPathPoints) {
      std::rotate(rb.m_path.begin(), rb.m_path.begin() + 1, rb.m_path.end());
      --rb.m_pathLength;
    }
    rb.m_path[static_cast<std::size_t>(rb.m_pathLength++)] = p;
  };
  for (Rigidbody2D* rb : m_bodies) {
    if (rb->m_bodyType != RigidbodyType2D::Kinematic) continue;
    const Transform& t = rb->transform();
    if (t.poseVersion() == rb->m_poseVersion) {
      // Still for a whole frame: the path rests there (a motion between frames goes on).
      if (framePoint && rb->m_pathLength > 0) {
        Point& last = rb->m_path[static_cast<std::size_t>(rb->m_pathLength - 1)];
        const bool resting =
            rb->m_pathLength >= 2 &&
            rb->m_path[static_cast<std::size_t>(rb->m_pathLength - 2)].position == last.position &&
            rb->m_path[static_cast<std::size_t>(rb->m_pathLength - 2)].angle == last.angle;
        if (resting)
          last.time = std::max(last.time, sample);
        else
          push(*rb, {sample, last.position, last.angle});
      }
      continue;
    }
    const Point before{std::min(previous, sample - 1e-6), rb->m_seenPosition, rb->m_seenAngle};
    rb->NoteTransform();
    if (rb->m_pathLength == 0) push(*rb, before);
    // Keep angles continuous along the path, whatever range the transform reports.
    const Point& last = rb->m_path[static_cast<std::size_t>(rb->m_pathLength - 1)];
    push(*rb, {sample, rb->m_seenPosition, last.angle + Turn(last.angle, rb->m_seenAngle)});
  }
}

void PhysicsWorld::FollowPaths(double stepEnd, float dt) {
  const double at = stepEnd - dt;  // one step behind: the frames around it are known
  for (Rigidbody2D* rb : m_bodies) {
    if (rb->m_pathLength == 0) continue;
    const auto& path = rb->m_path;
    const int n = rb->m_pathLength;
    int i = 0;
    while (i + 1 < n && path[static_cast<std::size_t>(i + 1)].time <= at) ++i;
    Vec2 position = path[static_cast<std::size_t>(i)].position;
    float angle = path[static_cast<std::size_t>(i)].angle;
    if (i + 1 < n && at > path[static_cast<std::size_t>(i)].time) {
      const auto& a = path[static_cast<std::size_t>(i)];
      const auto& b = path[static_cast<std::size_t>(i + 1)];
      const float f = static_cast<float>((at - a.time) / (b.time - a.time));
      position = a.position + (b.position - a.position) * f;
      angle = a.angle + (b.angle - a.angle) * f;
    }
    const bool arrived = i == n - 1;
    // Points behind the one in use are no longer needed.
    if (i > 0) {
      std::rotate(rb->m_path.begin(), rb->m_path.begin() + i, rb->m_path.end());
      rb->m_pathLength -= i;
    }
    if (arrived) rb->m_pathLength = 0;

    b2Body* b = rb->m_body;
    const Vec2 travel = position - FromB2(b->GetPosition());
    const float turn = Turn(b->GetAngle(), angle);
    if (!(travel.Length() <= kMaxTravelPerStep) || !(std::fabs(turn) <= kMaxTurnPerStep)) {
      const Vec2 to = rb->m_seenPosition;  // a jump goes straight to where the transform is
      b->SetTransform(ToB2(to), rb->m_seenAngle);
      rb->m_pathLength = 0;
      WakeTouching(b);
      continue;
    }
    rb->m_carry = travel / dt;
    rb->m_carryAngular = turn / dt;
    rb->m_landing = true;
    rb->m_landPosition = position;
    rb->m_landAngle = b->GetAngle() + turn;
    b->SetAwake(true);
  }
}

void PhysicsWorld::SyncFromTransforms(float dt) {
  for (Rigidbody2D* rb : m_bodies) {
    rb->m_carry = {};
    rb->m_carryAngular = 0.0f;
    rb->m_carried = rb->m_landing = false;
  }
  // Kinematic bodies first: riders take their carrier's motion.
  ObserveKinematic(m_clock, m_clock - dt, false);
  FollowPaths(m_clock, dt);
  // A dynamic rider takes its kinematic carrier's motion for the step, rigidly: the path it
  // follows, or the velocity it moves by (a shuttle or drive sets its own velocity).
  auto ride = [](Rigidbody2D& rb, const Rigidbody2D* carrier) {
    if (carrier == nullptr || carrier->m_bodyType != RigidbodyType2D::Kinematic) return false;
    const b2Body* cb = carrier->m_body;
    const Vec2 v = carrier->m_landing ? carrier->m_carry : FromB2(cb->GetLinearVelocity());
    const float w = carrier->m_landing ? carrier->m_carryAngular : cb->GetAngularVelocity();
    if (v == Vec2{} && w == 0.0f) return false;
    b2Body* b = rb.m_body;
    const Vec2 r = FromB2(b->GetWorldCenter() - cb->GetPosition());
    rb.m_carry = v + Vec2{-r.y, r.x} * w;
    rb.m_carryAngular = w;
    rb.m_carried = true;
    b->SetAwake(true);
    return true;
  };
  for (Rigidbody2D* rb : m_bodies) {
    if (rb->m_bodyType == RigidbodyType2D::Kinematic) continue;
    const Transform& t = rb->transform();
    if (t.poseVersion() == rb->m_poseVersion) {
      // Not moved from outside, yet riding: a carrier moving by velocity writes its pose after
      // the step (and the rider's after it), and a following one may have taken two steps
      // within one frame.
      if (rb->m_bodyType == RigidbodyType2D::Dynamic) ride(*rb, CarrierOf(*rb));
      continue;
    }
    // Same parent and local pose, yet moved: an ancestor moved it.
    const bool byAncestor = t.parent() == rb->m_seenParent && t.localPosition() == rb->m_seenLocalPosition &&
                            t.localEulerAngles().z == rb->m_seenLocalAngle;
    rb->NoteTransform();
    b2Body* b = rb->m_body;
    Vec2 p = rb->m_seenPosition;
    float angle = rb->m_seenAngle;
    const Rigidbody2D* carrier = CarrierOf(*rb);
    if (carrier != nullptr && carrier->m_landing) {
      // The carrier's body trails its transform: the rider's pose, given relative to the
      // carrier's transform, is taken relative to the carrier's body.
      const Transform& ct = carrier->transform();
      const float ca = ct.eulerAngles().z * kDegToRad;
      const Vec2 rel = Rotate(p - ct.position().xy(), -ca);
      const float ba = carrier->m_body->GetAngle();
      p = FromB2(carrier->m_body->GetPosition()) + Rotate(rel, ba);
      angle = ba + (angle - ca);
    }
    if (rb->m_bodyType == RigidbodyType2D::Dynamic && byAncestor) {
      // Ride the carrier body rigidly: its velocity at the rider's centre of mass.
      if (carrier != nullptr && carrier->m_landing && ride(*rb, carrier)) continue;
      const Vec2 travel = p - FromB2(b->GetPosition());
      const float turn = Turn(b->GetAngle(), angle);
      if (travel.Length() <= kMaxTravelPerStep && std::fabs(turn) <= kMaxTurnPerStep) {
        rb->m_carry = travel / dt;
        rb->m_carryAngular = turn / dt;
        rb->m_carried = true;
        b->SetAwake(true);
        continue;
      }
    }
    b->SetTransform({p.x, p.y}, angle);
    // Placed or turned by code on a moving carrier (the ball turned upright at rest), it still
    // rides it this step.
    if (rb->m_bodyType == RigidbodyType2D::Dynamic && ride(*rb, carrier)) continue;
    if (rb->m_bodyType == RigidbodyType2D::Dynamic)
      b->SetAwake(true);
    else
      WakeTouching(b);
  }
  // Layers are not polled here: the filter and the queries read the live layer, and
  // delivery re-filters touching pairs whose layer changed.
  for (Collider2D* c : m_staticColliders) {
    const Transform& t = c->transform();
    if (t.poseVersion() == c->m_poseVersion) continue;
    c->m_poseVersion = t.poseVersion();
    if (c->m_b2Body == nullptr) continue;  // its shapes were refused
    if (c->m_staticBody == nullptr) {
      GiveOwnStaticBody(*c);
      continue;
    }
    const Vec3 p = t.position();
    c->m_staticBody->SetTransform({p.x, p.y}, t.eulerAngles().z * kDegToRad);
    WakeTouching(c->m_staticBody);
  }
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (Rigidbody2D* rb : m_bodies) {
    b2Body* b = rb->m_body;
    if (rb->m_moveTarget || rb->m_moveRotation) {
      if (rb->m_bodyType == RigidbodyType2D::Static) {
        b->SetTransform(rb->m_moveTarget ? ToB2(rb->m_target) : b->GetPosition(),
                        rb->m_moveRotation ? rb->m_targetAngle : b->GetAngle());
        rb->m_moveTarget = rb->m_moveRotation = false;
        continue;
      }
      // MovePosition wins over a move of the transform in the same step.
      rb->m_carried = rb->m_landing = false;
      rb->m_pathLength = 0;
      rb->m_savedVelocity = FromB2(b->GetLinearVelocity());
      rb->m_savedAngular = b->GetAngularVelocity();
      if (rb->m_moveTarget) b->SetLinearVelocity(ToB2((rb->m_target - FromB2(b->GetPosition())) / dt));
      if (rb->m_moveRotation) b->SetAngularVelocity((rb->m_targetAngle - b->GetAngle()) / dt);
      b->SetAwake(true);
      continue;
    }
    if (!rb->m_carried && !rb->m_landing) continue;
    rb->m_savedVelocity = FromB2(b->GetLinearVelocity());
    rb->m_savedAngular = b->GetAngularVelocity();
    if (rb->m_landing) {
      // A follower moves by its path alone.
      b->SetLinearVelocity(ToB2(rb->m_carry));
      b->SetAngularVelocity(rb->m_carryAngular);
      continue;
    }
    // A rider adds its carrier's motion to its own, scaled up so that the step's drag, which
    // Box2D applies to the whole velocity, takes nothing off the carried part: drag acts on
    // the rider's motion relative to the carrier only.
    const float up = 1.0f + dt * b->GetLinearDamping();
    const float upAngular = 1.0f + dt * b->GetAngularDamping();
    b->SetLinearVelocity(b->GetLinearVelocity() + up * ToB2(rb->m_carry));
    b->SetAngularVelocity(b->GetAngularVelocity() + upAngular * rb->m_carryAngular);
  }
}

void PhysicsWorld::FinishMoves() {
  for (Rigidbody2D* rb : m_bodies) {
    b2Body* b = rb->m_body;
    if (rb->m_moveTarget || rb->m_moveRotation) {
      // Nothing stops a kinematic body: land exactly on the target, without float drift.
      if (rb->m_bodyType == RigidbodyType2D::Kinematic)
        b->SetTransform(rb->m_moveTarget ? ToB2(rb->m_target) : b->GetPosition(),
                        rb->m_moveRotation ? rb->m_targetAngle : b->GetAngle());
      b->SetLinearVelocity(ToB2(rb->m_savedVelocity));
      b->SetAngularVelocity(rb->m_savedAngular);
      rb->m_moveTarget = rb->m_moveRotation = false;
      continue;
    }
    if (rb->m_landing) {
      b->SetTransform(ToB2(rb->m_landPosition), rb->m_landAngle);
      b->SetLinearVelocity(ToB2(rb->m_savedVelocity));
      b->SetAngularVelocity(rb->m_savedAngular);
    } else if (rb->m_carried) {
      // The rider keeps its own velocity, relative to what carried it.
      b->SetLinearVelocity(b->GetLinearVelocity() - ToB2(rb->m_carry));
      b->SetAngularVelocity(b->GetAngularVelocity() - rb->m_carryAngular);
    }
  }
}

void PhysicsWorld::WriteTransforms() {
  for (Rigidbody2D* rb : m_bodies) {
    rb->m_written = false;
    if (rb->m_bodyType == RigidbodyType2D::Static || !rb->m_body->IsAwake()) continue;
    // A following body trails its transform, which keeps the pose it was given.
    if (rb->m_landing) continue;
    rb->WriteTransform();
    rb->m_written = true;
  }
  // A body written after one of its descendants moved that descendant's transform too;
  // write the descendants again so each ends at its own body's pose.
  for (int pass = 0; pass < 8; ++pass) {
    bool again = false;
    for (Rigidbody2D* rb : m_bodies) {
      if (!rb->m_written || rb->transform().poseVersion() == rb->m_poseVersion) continue;
      rb->WriteTransform();
      again = true;
    }
    if (!again) break;
  }
}

}  // namespace engine
