/*
 * Builds a Box2D wheel joint from stored settings and keeps the two in step. Create checks the
 * settings, derives the spring from the bodies' masses and makes the joint; later setters change
 * the live joint in place, apart from the axis, which needs a new one. Angular speeds are stored
 * in degrees and converted to radians on the way into Box2D, and back again in jointSpeed.
 */
#include "engine/physics/WheelJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {
// Unchecked cast, valid because Create in this class makes a wheel joint.
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }
}  // namespace

void WheelJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("axis", m_axis);
  f("frequency", m_frequency);
  f("dampingRatio", m_dampingRatio);
  f("useMotor", m_useMotor);
  f("motorSpeed", m_motorSpeed);
  f("maxMotorTorque", m_maxMotorTorque);
  f("useLimits", m_useLimits);
  f("lowerTranslation", m_lowerTranslation);
  f("upperTranslation", m_upperTranslation);
}

// The first bad setting ends the checks and is named in `field`; a bad damping ratio is reported
// under "frequency". `error` must be empty on entry, since its text decides whether the joint is
// made.
Box2dJointPtr WheelJoint2D::Create(Box2dWorldPtr worldPtr, Box2dBodyPtr aPtr, Box2dBodyPtr bPtr, Vec2 anchor,
                                   std::string& field, std::string& error) {
  b2World& world = *worldPtr;
  b2Body& a = *aPtr;
  b2Body& b = *bPtr;
  Vec2 axis;
  if (!WorldDirection(m_axis, axis)) {
    field = "axis";
    error = "the axis must be a finite direction, not zero";
  } else if (!(m_frequency >= 0.0f) || !std::isfinite(m_frequency) || !(m_dampingRatio >= 0.0f) ||
             !std::isfinite(m_dampingRatio)) {
    field = "frequency";
    error = "the spring's frequency and damping ratio must be >= 0";
  } else if (!std::isfinite(m_motorSpeed)) {
    field = "motorSpeed";
    error = "the motor speed must be finite";
  } else if (!(m_maxMotorTorque >= 0.0f) || !std::isfinite(m_maxMotorTorque)) {
    field = "maxMotorTorque";
    error = "the motor torque must be >= 0";
  } else if (!std::isfinite(m_lowerTranslation) || !std::isfinite(m_upperTranslation) ||
             m_lowerTranslation > m_upperTranslation) {
    field = "lowerTranslation";
    error = "the limits must be finite with lowerTranslation <= upperTranslation";
  }
  if (!error.empty()) return nullptr;
  b2WheelJointDef def;
  def.Initialize(&a, &b, physics_detail::ToB2(anchor), physics_detail::ToB2(axis));
  def.collideConnected = collideConnected();
  // Box2D takes stiffness and damping, not frequency. For an effective mass of 1 kg, 4 Hz and
  // ratio 0.7 give a stiffness of about 632 N/m and a damping of about 35 N*s/m. At 0 Hz both keep
  // their default of 0, which means no spring.
  if (m_frequency > 0.0f) b2LinearStiffness(def.stiffness, def.damping, m_frequency, m_dampingRatio, &a, &b);
  def.enableMotor = m_useMotor;
  // Box2D works in radians: 360 degrees per second becomes about 6.28.
  def.motorSpeed = m_motorSpeed * kDegToRad;
  def.maxMotorTorque = m_maxMotorTorque;
  def.enableLimit = m_useLimits;
  def.lowerTranslation = m_lowerTranslation;
  def.upperTranslation = m_upperTranslation;
  return world.CreateJoint(&def);
}

void WheelJoint2D::SetAxis(Vec2 axis) {
  m_axis = axis;
  Refresh();
}

// The two values are accepted or ignored together. Changing them keeps the joint, so its
// translation is still measured from the same pose.
void WheelJoint2D::SetSpring(float frequency, float dampingRatio) {
  if (!(frequency >= 0.0f) || !std::isfinite(frequency) || !(dampingRatio >= 0.0f) ||
      !std::isfinite(dampingRatio))
    return;
  m_frequency = frequency;
  m_dampingRatio = dampingRatio;
  b2WheelJoint* j = joint() ? Wheel(joint()) : nullptr;
  if (j == nullptr) return;
  // The zeros are sent to the joint when the frequency is 0, which switches off a spring it had
  // before.
  float stiffness = 0.0f, damping = 0.0f;
  if (frequency > 0.0f)
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

void WheelJoint2D::SetUseMotor(bool value) {
  m_useMotor = value;
  if (joint()) Wheel(joint())->EnableMotor(value);
}

// The field keeps degrees and the joint gets radians; Create makes the same conversion, so both
// routes give the same speed.
void WheelJoint2D::SetMotorSpeed(float dps) {
  if (!std::isfinite(dps)) return;
  m_motorSpeed = dps;
  if (joint()) Wheel(joint())->SetMotorSpeed(dps * kDegToRad);
}

void WheelJoint2D::SetMaxMotorTorque(float torque) {
  if (!(torque >= 0.0f) || !std::isfinite(torque)) return;
  m_maxMotorTorque = torque;
  if (joint()) Wheel(joint())->SetMaxMotorTorque(torque);
}

void WheelJoint2D::SetUseLimits(bool value) {
  m_useLimits = value;
  if (joint()) Wheel(joint())->EnableLimit(value);
}

// Rejects NaN, infinity and reversed limits before touching the fields, so a later Create does not
// fail on them.
void WheelJoint2D::SetLimits(float lower, float upper) {
  if (!std::isfinite(lower) || !std::isfinite(upper) || lower > upper) return;
  m_lowerTranslation = lower;
  m_upperTranslation = upper;
  if (joint()) Wheel(joint())->SetLimits(lower, upper);
}

float WheelJoint2D::jointTranslation() const {
  return joint() ? Wheel(joint())->GetJointTranslation() : 0.0f;
}
// This is the turning speed, not the speed along the axis that jointTranslation measures.
float WheelJoint2D::jointSpeed() const {
  return joint() ? Wheel(joint())->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

}  // namespace engine
