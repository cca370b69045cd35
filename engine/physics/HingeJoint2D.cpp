/*
 * Builds a Box2D revolute joint from the stored fields and passes later changes straight to it.
 * The fields and the public methods use degrees while Box2D uses radians, so angles and speeds are
 * converted at each crossing. Setters store first, so a value set while there is no joint is
 * picked up by the next Create.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {
b2RevoluteJoint* Revolute(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

void HingeJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("useMotor", m_useMotor);
  f("motorSpeed", m_motorSpeed);
  f("maxMotorTorque", m_maxMotorTorque);
  f("useLimits", m_useLimits);
  f("lowerAngle", m_lowerAngle);
  f("upperAngle", m_upperAngle);
}

Box2dJointPtr HingeJoint2D::Create(Box2dWorldPtr worldPtr, Box2dBodyPtr aPtr, Box2dBodyPtr bPtr, Vec2 anchor,
                                   std::string& field, std::string& error) {
  b2World& world = *worldPtr;
  b2Body& a = *aPtr;
  b2Body& b = *bPtr;
  // Motor and limit values are checked even when switched off, since the setters can enable them
  // later on the live joint.
  if (!std::isfinite(m_motorSpeed)) {
    field = "motorSpeed";
    error = "the motor speed must be finite";
  } else if (!(m_maxMotorTorque >= 0.0f) || !std::isfinite(m_maxMotorTorque)) {
    field = "maxMotorTorque";
    error = "the motor torque must be >= 0";
  } else if (!std::isfinite(m_lowerAngle) || !std::isfinite(m_upperAngle) || m_lowerAngle > m_upperAngle) {
    field = "lowerAngle";
    error = "the limits must be finite with lowerAngle <= upperAngle";
  }
  if (!error.empty()) return nullptr;
  b2RevoluteJointDef def;
  // Takes the present relative angle of the bodies as the reference, which makes this pose angle
  // 0.
  def.Initialize(&a, &b, physics_detail::ToB2(anchor));
  def.collideConnected = collideConnected();
  def.enableMotor = m_useMotor;
  // 90 degrees per second becomes about 1.571 rad/s; the torque needs no conversion.
  def.motorSpeed = m_motorSpeed * kDegToRad;
  def.maxMotorTorque = m_maxMotorTorque;
  def.enableLimit = m_useLimits;
  def.lowerAngle = m_lowerAngle * kDegToRad;
  def.upperAngle = m_upperAngle * kDegToRad;
  return world.CreateJoint(&def);
}

void HingeJoint2D::SetUseMotor(bool value) {
  m_useMotor = value;
  if (joint()) Revolute(joint())->EnableMotor(value);
}

void HingeJoint2D::SetMotorSpeed(float dps) {
  if (!std::isfinite(dps)) return;
  m_motorSpeed = dps;
  if (joint()) Revolute(joint())->SetMotorSpeed(dps * kDegToRad);
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
  // The negated test refuses NaN, and isfinite refuses infinity; the old torque then stays.
  if (!(torque >= 0.0f) || !std::isfinite(torque)) return;
  m_maxMotorTorque = torque;
  if (joint()) Revolute(joint())->SetMaxMotorTorque(torque);
}

void HingeJoint2D::SetUseLimits(bool value) {
  m_useLimits = value;
  if (joint()) Revolute(joint())->EnableLimit(value);
}

void HingeJoint2D::SetLimits(float lower, float upper) {
  // Both limits are set together because Box2D asserts lower <= upper. Equal limits are allowed
  // and hold the angle fixed.
  if (!std::isfinite(lower) || !std::isfinite(upper) || lower > upper) return;
  m_lowerAngle = lower;
  m_upperAngle = upper;
  if (joint()) Revolute(joint())->SetLimits(lower * kDegToRad, upper * kDegToRad);
}

float HingeJoint2D::jointAngle() const {
  // The angle is not wrapped: two full turns read 720.
  return joint() ? Revolute(joint())->GetJointAngle() * kRadToDeg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
  return joint() ? Revolute(joint())->GetJointSpeed() * kRadToDeg : 0.0f;
}

}  // namespace engine
