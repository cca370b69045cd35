/*
 * Enrols an enabled joint component with the physics world and turns its fields into a Box2D joint
 * once the bodies it needs exist. OnEnable creates no joint; the world later calls TryMake, which
 * finds both bodies and the world anchor and leaves the kind of joint to the subclass's Create.
 * The setters store a value and take the joint down through Refresh, so the next TryMake builds it
 * anew. m_reported keeps a joint that fails at every attempt from logging each time.
 */
#include "engine/physics/Joint2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace engine {

using physics_detail::ToB2;

namespace {

/// The nearest Rigidbody2D on `t`'s object or above, enabled or not.
Rigidbody2D* NearestBody(const Transform& from) {
  for (const Transform* t = &from; t != nullptr; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

}  // namespace

Joint2D::~Joint2D() = default;

void Joint2D::Fields(FieldVisitor& f) {
  f("body", m_body);
  f("connectedBody", m_connectedBody);
  f("anchor", m_anchor);
  f("collideConnected", m_collideConnected);
}

std::string Joint2D::Describe(std::string_view field) const {
  const std::string type = TypeName().empty() ? std::string("Joint2D") : std::string(TypeName());
  return "object '" + physics_detail::ObjectPath(gameObject()) + "' field '" + type + "." +
         std::string(field) + "'";
}

void Joint2D::OnEnable() {
  m_world = gameObject().engine().GetSystem<PhysicsWorld>();
  m_reported = false;
  if (m_world == nullptr) {
    Log::Warning("physics: no physics world for the joint of '" + physics_detail::ObjectPath(gameObject()) +
                 "'");
    return;
  }
  // Which body the joint holds is known now (templates add every component before any
  // wakes), even when that body is not in the world yet.
  if (!m_body && !m_body.expired() && NearestBody(transform()) == nullptr) {
    Log::Error("physics: " + Describe("body") +
               ": no Rigidbody2D on the object or its parents and none named; the joint is skipped");
    m_reported = true;
  }
  // Enrolled even after that error: TryMake searches again at each attempt, so a Rigidbody2D added
  // later still lets the joint form.
  m_world->AddJoint(*this);
}

void Joint2D::OnDisable() {
  if (m_world == nullptr) return;
  // Must come before m_world is cleared, because RemoveJoint calls TakeDown, which does nothing
  // without a world.
  m_world->RemoveJoint(*this);
  m_world = nullptr;
}

Rigidbody2D* Joint2D::body() const {
  // An expired reference returns here too, so a joint whose named body was destroyed does not fall
  // back to a parent's body.
  if (m_body || m_body.expired()) return m_body.Get();
  return NearestBody(transform());
}

bool Joint2D::TryMake() {
  if (m_joint != nullptr) return true;
  // Without the check on m_connectedBody, a destroyed connected body would look like an empty
  // field and the joint would be tied to the world instead.
  if (m_world == nullptr || m_body.expired() || m_connectedBody.expired()) return false;
  Rigidbody2D* b = body();
  Rigidbody2D* a = m_connectedBody.Get();
  if (b == nullptr || b->body() == nullptr) return false;  // waits for its body
  if (a != nullptr && a->body() == nullptr) return false;
  if (a == b) {
    if (!m_reported)
      Log::Error("physics: " + Describe("connectedBody") +
                 ": the joint holds its body to itself; it is skipped");
    m_reported = true;
    return false;
  }
  Box2dBodyPtr ground = a != nullptr ? a->body() : m_world->GroundBody();
  const Vec2 at = transform().TransformPoint(m_anchor);
  std::string field, error;
  Box2dJointPtr joint;
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    field = "anchor";
    error = "the anchor must be finite";
  } else {
    joint = Create(m_world->box2d(), ground, b->body(), at, field, error);
  }
  if (joint == nullptr) {
    if (!m_reported) Log::Error("physics: " + Describe(field) + ": " + error + "; the joint is skipped");
    m_reported = true;
    return false;
  }
  // The back pointer lets the world's destruction listener clear m_joint when Box2D destroys the
  // joint along with one of its bodies.
  joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  m_joint = joint;
  return true;
}

void Joint2D::TakeDown() {
  if (m_joint == nullptr || m_world == nullptr) return;
  m_world->box2d()->DestroyJoint(m_joint);
  m_joint = nullptr;
}

void Joint2D::Refresh() {
  TakeDown();
  // Changed fields deserve a fresh attempt, so a new failure may be logged again.
  m_reported = false;
}

void Joint2D::SetBody(Rigidbody2D* body) {
  m_body.Reset(body);
  Refresh();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  m_connectedBody.Reset(body);
  Refresh();
}

void Joint2D::SetAnchor(Vec2 anchor) {
  m_anchor = anchor;
  Refresh();
}

void Joint2D::SetCollideConnected(bool value) {
  m_collideConnected = value;
  Refresh();
}

bool Joint2D::WorldDirection(Vec2 local, Vec2& out) const {
  const Vec2 w = transform().LocalToWorld().ApplyVector(local);
  const float len = w.Length();
  // The negated comparison rejects NaN as well as lengths too short to divide by.
  if (!(len > 1e-6f) || !std::isfinite(len)) return false;
  out = w / len;
  return true;
}

}  // namespace engine
