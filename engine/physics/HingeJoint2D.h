#pragma once
/// A hinge (Box2D revolute joint): `body` turns about the anchor, which stays fixed on
/// `connectedBody` (or in the world). Angles are of `body` relative to `connectedBody`,
/// counter-clockwise, 0 at the pose the joint was made in (Joint2D.h).

#include "engine/physics/Joint2D.h"

namespace engine {

class HingeJoint2D final : public Joint2D {
 public:
  void Fields(FieldVisitor& f) override;

  /// Drive the turning at `motorSpeed` degrees per second with at most `maxMotorTorque` N*m.
  bool useMotor() const { return m_useMotor; }
  void SetUseMotor(bool value);
  float motorSpeed() const { return m_motorSpeed; }
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return m_maxMotorTorque; }
  void SetMaxMotorTorque(float newtonMetres);
  /// Keep the angle within [lowerAngle, upperAngle] degrees (lower <= upper).
  bool useLimits() const { return m_useLimits; }
  void SetUseLimits(bool value);
  float lowerAngle() const { return m_lowerAngle; }
  float upperAngle() const { return m_upperAngle; }
  void SetLimits(float lowerDegrees, float upperDegrees);

  /// The current angle and turning speed (degrees, degrees per second); 0 without a joint.
  float jointAngle() const;
  float jointSpeed() const;

 protected:
  Box2dJointPtr Create(Box2dWorldPtr world, Box2dBodyPtr a, Box2dBodyPtr b, Vec2 anchor, std::string& field,
                       std::string& error) override;

 private:
  bool m_useMotor = false;
  float m_motorSpeed = 0.0f;
  float m_maxMotorTorque = 1000.0f;
  bool m_useLimits = false;
  float m_lowerAngle = 0.0f;
  float m_upperAngle = 0.0f;
};

}  // namespace engine
