/*
 * Keeps one Box2D body in step with a component's settings and with its object's transform.
 * Enabling creates the body from the stored fields and gathers the colliders below it; disabling
 * hands those colliders on and gives the body up. Setters store their value and pass it to the
 * body if there is one, so settings made while disabled take effect on enabling. Teleports and the
 * world's step copy the body's pose to the transform, and each copy is noted so that later outside
 * moves can be told apart. MovePosition and MoveRotation only leave a request for the next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace engine {

using physics_detail::Finite;
using physics_detail::FromB2;
using physics_detail::ToB2;

namespace {
// A value outside the enum becomes a dynamic body.
b2BodyType TypeToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
// Inertia given to a body without shapes of any area: that of a 0.5 m disc.
constexpr float kBareInertiaRadius = 0.5f;

// NaN and infinity fail along with values out of range. Zero passes for drag but not for mass,
// which ApplyMass relies on.
bool CheckValue(const Rigidbody2D& rb, const char* what, float v, bool positive) {
  if (std::isfinite(v) && (positive ? v > 0.0f : v >= 0.0f)) return true;
  Log::Error("physics: object '" + physics_detail::ObjectPath(rb.gameObject()) + "' Rigidbody2D." + what +
             " must be " + (positive ? "> 0" : ">= 0") + ", got " + std::to_string(v));
  return false;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() = default;

// Values loaded here bypass the setters and their checks, so OnEnable checks them again before
// building the body.
void Rigidbody2D::Fields(FieldVisitor& f) {
  f("bodyType", m_bodyType);
  f("mass", m_mass);
  f("useAutoMass", m_useAutoMass);
  f("linearDrag", m_linearDrag);
  f("angularDrag", m_angularDrag);
  f("gravityScale", m_gravityScale);
  f("freezeRotation", m_freezeRotation);
  f("continuous", m_continuous);
  f("useFullKinematicContacts", m_fullKinematicContacts);
}

void Rigidbody2D::OnEnable() {
  m_world = gameObject().engine().GetSystem<PhysicsWorld>();
  if (m_world == nullptr) {
    Log::Warning("physics: no physics world for the Rigidbody2D of '" +
                 physics_detail::ObjectPath(gameObject()) + "'");
    return;
  }
  // Bad loaded values fall back to the defaults rather than poison the solver.
  if (!CheckValue(*this, "mass", m_mass, true)) m_mass = 1.0f;
  if (!CheckValue(*this, "linearDrag", m_linearDrag, false)) m_linearDrag = 0.0f;
  if (!CheckValue(*this, "angularDrag", m_angularDrag, false)) m_angularDrag = 0.05f;
  if (!std::isfinite(m_gravityScale)) m_gravityScale = 1.0f;

  const Transform& t = transform();
  const Vec3 p = t.position();
  b2BodyDef def;
  def.type = TypeToB2(m_bodyType);
  def.position.Set(p.x, p.y);
  def.angle = t.eulerAngles().z * kDegToRad;
  def.linearDamping = m_linearDrag;
  def.angularDamping = m_angularDrag;
  def.gravityScale = m_gravityScale;
  def.fixedRotation = m_freezeRotation;
  def.bullet = m_continuous;
  // Box2D holds this raw pointer, so the component must not change address while the body exists.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  m_body = m_world->box2d()->CreateBody(&def);
  // The starting pose counts as already seen; otherwise the first step could take it for an
  // outside move.
  NoteTransform();
  m_world->AddBody(*this);

  // Colliders below that sat on a static body or on a body further up now belong here.
  std::vector<Collider2D*> colliders;
  gameObject().GetComponentsInChildren<Collider2D>(colliders);
  for (Collider2D* c : colliders) {
    // Skips colliders not active in this world, those already on this body, and those whose
    // nearest body is another one, such as a child with its own Rigidbody2D.
    if (c->m_world != m_world || c->m_attached == this || c->FindBody() != this) continue;
    c->Detach();
    c->Attach();
  }
  // Comes last because mass, centre and inertia depend on the shapes just attached.
  ApplyMass();
}

void Rigidbody2D::OnDisable() {
  m_pathLength = 0;
  if (m_world == nullptr || m_body == nullptr) return;
  // A copy, since the second loop still needs the full list after the colliders have been
  // detached.
  const std::vector<Collider2D*> colliders = m_colliders;
  for (Collider2D* c : colliders) c->Detach();
  m_world->RemoveBody(*this);
  // Colliders that stay on go to the next body up, or become static.
  for (Collider2D* c : colliders)
    if (c->m_world != nullptr && c->isActiveAndEnabled() && c->gameObject().activeInHierarchy() &&
        !c->IsDestroyRequested())
      c->Attach();
  m_world = nullptr;
}

// Makes the body weigh m_mass while keeping the mass distribution of its shapes. Must run again
// whenever Box2D recomputes mass data itself. Kinematic and static bodies have no mass to set.
void Rigidbody2D::ApplyMass() {
  if (m_body == nullptr || m_bodyType != RigidbodyType2D::Dynamic) return;
  // Starts again from the densities, so centre and inertia fit the present shapes and not an
  // earlier override.
  m_body->ResetMassData();
  if (m_useAutoMass) return;
  b2MassData md;
  m_body->GetMassData(&md);
  if (m_colliders.empty() || md.mass <= 0.0f) {
    md.mass = m_mass;
    md.center.SetZero();
    // Without inertia, torque could not turn the body. With 1 kg this gives 0.5 * 1 * 0.5 * 0.5 =
    // 0.125 kg m^2.
    md.I = 0.5f * m_mass * kBareInertiaRadius * kBareInertiaRadius;
  } else {
    // Inertia grows in proportion to mass. Shapes of 4 kg and inertia 2 with m_mass 1 give k =
    // 0.25 and inertia 0.5; the centre stays put.
    const float k = m_mass / md.mass;
    md.mass = m_mass;
    md.I *= k;
  }
  m_body->SetMassData(&md);
}

// Needs a body. Depth (z) and the other two angles stay as the transform has them.
void Rigidbody2D::WriteTransform() {
  Transform& t = transform();
  const b2Vec2 p = m_body->GetPosition();
  const float angle = m_body->GetAngle() * kRadToDeg;
  if (t.parent() == nullptr) {
    // Roots take local values: no world matrix is computed until someone reads it.
    const Vec3 lp = t.localPosition();
    t.SetLocalPosition({p.x, p.y, lp.z});
    Vec3 e = t.localEulerAngles();
    e.z = angle;
    t.SetLocalEulerAngles(e);
  } else {
    t.SetPosition({p.x, p.y, t.position().z});
    Vec3 e = t.eulerAngles();
    // An unchanged angle leaves the rotation alone.
    if (e.z != angle) {
      e.z = angle;
      t.SetEulerAngles(e);
    }
  }
  NoteTransform();
}

// Stores both local and world pose: if the world pose differs later while parent and local pose
// match, an ancestor moved. m_seenLocalAngle is in degrees, m_seenAngle in radians.
void Rigidbody2D::NoteTransform() {
  const Transform& t = transform();
  m_poseVersion = t.poseVersion();
  m_seenParent = t.parent();
  m_seenLocalPosition = t.localPosition();
  m_seenLocalAngle = t.localEulerAngles().z;
  m_seenPosition = t.position().xy();
  m_seenAngle = t.eulerAngles().z * kDegToRad;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == m_bodyType) return;
  m_bodyType = type;
  m_pathLength = 0;
  if (m_body == nullptr) return;
  m_body->SetType(TypeToB2(type));
  // SetType recomputes the mass from the shapes, which would lose m_mass.
  ApplyMass();
  m_body->SetAwake(true);
}

Vec2 Rigidbody2D::velocity() const { return m_body ? FromB2(m_body->GetLinearVelocity()) : Vec2{}; }
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (m_body == nullptr || !Finite(v)) return;
  m_body->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return m_body ? m_body->GetAngularVelocity() * kRadToDeg : 0.0f;
}
void Rigidbody2D::SetAngularVelocity(float dps) {
  if (m_body == nullptr || !std::isfinite(dps)) return;
  m_body->SetAngularVelocity(dps * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  m_gravityScale = scale;
  if (m_body) {
    m_body->SetGravityScale(scale);
    // A sleeping body is not integrated, so it would hang still under its new gravity.
    m_body->SetAwake(true);
  }
}

void Rigidbody2D::SetLinearDrag(float drag) {
  if (!CheckValue(*this, "linearDrag", drag, false)) return;
  m_linearDrag = drag;
  if (m_body) m_body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!CheckValue(*this, "angularDrag", drag, false)) return;
  m_angularDrag = drag;
  if (m_body) m_body->SetAngularDamping(drag);
}

// With auto mass on, a dynamic body reports the mass from its densities, even after SetMass(5);
// the 5 is kept for when auto mass is switched off.
float Rigidbody2D::mass() const {
  if (m_body != nullptr && m_bodyType == RigidbodyType2D::Dynamic) return m_body->GetMass();
  return m_mass;
}

void Rigidbody2D::SetMass(float kg) {
  if (!CheckValue(*this, "mass", kg, true)) return;
  m_mass = kg;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
  m_useAutoMass = value;
  ApplyMass();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
  m_freezeRotation = value;
  if (m_body == nullptr) return;
  m_body->SetFixedRotation(value);  // resets the mass data
  ApplyMass();
}

void Rigidbody2D::SetContinuous(bool value) {
  m_continuous = value;
  if (m_body) m_body->SetBullet(value);
}

// On a 2 kg body, 10 as a force over a 0.02 s step adds 0.1 m/s; 10 as an impulse adds 5 m/s at
// once.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (m_body == nullptr || !Finite(force)) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    m_body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
  if (m_body == nullptr || !Finite(force) || !Finite(point)) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
  else
    m_body->ApplyForce(ToB2(force), ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (m_body == nullptr || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse)
    m_body->ApplyAngularImpulse(torque, true);
  else
    m_body->ApplyTorque(torque, true);
}

// Works without a body too, as only the request is stored. A second call before the step replaces
// the first.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!Finite(p)) return;
  m_target = p;
  m_moveTarget = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  m_targetAngle = degrees * kDegToRad;
  m_moveRotation = true;
}

Vec2 Rigidbody2D::position() const {
  return m_body ? FromB2(m_body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::SetPosition(Vec2 p) {
  if (!Finite(p)) return;
  if (m_body == nullptr) {
    transform().SetPosition({p.x, p.y, transform().position().z});
    return;
  }
  m_body->SetTransform(ToB2(p), m_body->GetAngle());
  m_body->SetAwake(true);
  // Drops the recorded path, or a kinematic body would go on following poses from before the
  // teleport.
  m_pathLength = 0;
  WriteTransform();
}

float Rigidbody2D::rotation() const {
  return m_body ? m_body->GetAngle() * kRadToDeg : transform().eulerAngles().z;
}

// Angles are not wrapped: with a body, rotation() reads about 450 right after SetRotation(450).
void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  if (m_body == nullptr) {
    Vec3 e = transform().eulerAngles();
    e.z = degrees;
    transform().SetEulerAngles(e);
    return;
  }
  m_body->SetTransform(m_body->GetPosition(), degrees * kDegToRad);
  m_body->SetAwake(true);
  m_pathLength = 0;
  WriteTransform();
}

Vec2 Rigidbody2D::worldCenterOfMass() const { return m_body ? FromB2(m_body->GetWorldCenter()) : position(); }

bool Rigidbody2D::IsAwake() const { return m_body != nullptr && m_body->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (m_body) m_body->SetAwake(true);
}
// Box2D also zeroes the velocities and pending forces of a body put to sleep, so waking it does
// not resume its motion.
void Rigidbody2D::Sleep() {
  if (m_body) m_body->SetAwake(false);
}

}  // namespace engine
