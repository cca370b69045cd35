/*
 * Builds a Box2D prismatic joint from stored settings and keeps the two in step. Create checks the
 * settings and turns them into a joint definition. Most setters store the value and pass it to the
 * live joint if there is one; without a joint, the stored value waits for the next Create. The
 * axis is the exception, because it is fixed when the joint is made.
 */
#include "engine/physics/SliderJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {
// The cast is unchecked: it holds because Create in this class makes a prismatic joint.
b2PrismaticJoint* Prismatic(b2Joint* j) { return static_cast<b2PrismaticJoint*>(j); }
}  // namespace

void SliderJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("axis", m_axis);
  f("useMotor", m_useMotor);
  f("motorSpeed", m_motorSpeed);
  f("maxMotorForce", m_maxMotorForce);
  f("useLimits", m_useLimits);
  f("lowerTranslation", m_lowerTranslation);
  f("upperTranslation", m_upperTranslation);
}

// Reports the first bad setting and makes no joint. Motor and limit values are checked even while
// their switches are off, because they go into the definition regardless.
Box2dJointPtr SliderJoint2D::Create(Box2dWorldPtr worldPtr, Box2dBodyPtr aPtr, Box2dBodyPtr bPtr, Vec2 anchor,
                                    std::string& field, std::string& error) {
  b2World& world = *worldPtr;
  b2Body& a = *aPtr;
  b2Body& b = *bPtr;
  Vec2 axis;
  if (!WorldDirection(m_axis, axis)) {
    field = "axis";
    error = "the axis must be a finite direction, not zero";
  } else if (!std::isfinite(m_motorSpeed)) {
    field = "motorSpeed";
    error = "the motor speed must be finite";
  } else if (!(m_maxMotorForce >= 0.0f) || !std::isfinite(m_maxMotorForce)) {
    // Written as !(x >= 0) so that NaN, which fails every ordered comparison, is refused as well.
    field = "maxMotorForce";
    error = "the motor force must be >= 0";
  } else if (!std::isfinite(m_lowerTranslation) || !std::isfinite(m_upperTranslation) ||
             m_lowerTranslation > m_upperTranslation) {
    field = "lowerTranslation";
    error = "the limits must be finite with lowerTranslation <= upperTranslation";
  }
  // The text doubles as the failure flag, so `error` must be empty on entry or a good joint would
  // be refused.
  if (!error.empty()) return nullptr;
  b2PrismaticJointDef def;
  // Takes the local anchors, the axis and the reference angle from the bodies' present poses, so
  // translation 0 is the pose at this moment.
  def.Initialize(&a, &b, physics_detail::ToB2(anchor), physics_detail::ToB2(axis));
  def.collideConnected = collideConnected();
  def.enableMotor = m_useMotor;
  def.motorSpeed = m_motorSpeed;
  def.maxMotorForce = m_maxMotorForce;
  def.enableLimit = m_useLimits;
  def.lowerTranslation = m_lowerTranslation;
  def.upperTranslation = m_upperTranslation;
  return world.CreateJoint(&def);
}

// Not checked here; Create reports a zero or non-finite axis.
void SliderJoint2D::SetAxis(Vec2 axis) {
  m_axis = axis;
  Refresh();
}

void SliderJoint2D::SetUseMotor(bool value) {
  m_useMotor = value;
  if (joint()) Prismatic(joint())->EnableMotor(value);
}

void SliderJoint2D::SetMotorSpeed(float speed) {
  if (!std::isfinite(speed)) return;
  m_motorSpeed = speed;
  if (joint()) Prismatic(joint())->SetMotorSpeed(speed);
}

void SliderJoint2D::SetMaxMotorForce(float force) {
  if (!(force >= 0.0f) || !std::isfinite(force)) return;
  m_maxMotorForce = force;
  if (joint()) Prismatic(joint())->SetMaxMotorForce(force);
}

void SliderJoint2D::SetUseLimits(bool value) {
  m_useLimits = value;
  if (joint()) Prismatic(joint())->EnableLimit(value);
}

// A bad pair is ignored whole and the old limits stay. Equal values are accepted and pin the
// slider at one translation.
void SliderJoint2D::SetLimits(float lower, float upper) {
  if (!std::isfinite(lower) || !std::isfinite(upper) || lower > upper) return;
  m_lowerTranslation = lower;
  m_upperTranslation = upper;
  if (joint()) Prismatic(joint())->SetLimits(lower, upper);
}

float SliderJoint2D::jointTranslation() const {
  return joint() ? Prismatic(joint())->GetJointTranslation() : 0.0f;
}
float SliderJoint2D::jointSpeed() const { return joint() ? Prismatic(joint())->GetJointSpeed() : 0.0f; }

}  // namespace engine
