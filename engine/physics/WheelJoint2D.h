#pragma once
/// A wheel (Box2D wheel joint): `body`, the wheel, turns freely about the anchor (its axle)
/// and rides on a spring along `axis`, fixed on `connectedBody`, the chassis (or the
/// world). The motor turns the wheel relative to the chassis (Joint2D.h).

#include "engine/physics/Joint2D.h"

namespace engine {

class WheelJoint2D final : public Joint2D {
 public:
  void Fields(FieldVisitor& f) override;

  /// The suspension's direction in this object's local space (default up); not zero.
  Vec2 axis() const { return m_axis; }
  void SetAxis(Vec2 axis);  ///< takes the joint down; made again at the next step
  /// Suspension frequency (Hz, 0: the wheel slides freely along the axis) and damping ratio
  /// (0 .. 1); from the masses when the joint is made.
  float frequency() const { return m_frequency; }
  float dampingRatio() const { return m_dampingRatio; }
  void SetSpring(float frequencyHz, float dampingRatio);
  /// Turn the wheel at `motorSpeed` degrees per second (counter-clockwise positive) with at
  /// most `maxMotorTorque` N*m.
  bool useMotor() const { return m_useMotor; }
  void SetUseMotor(bool value);
  float motorSpeed() const { return m_motorSpeed; }
  void SetMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return m_maxMotorTorque; }
  void SetMaxMotorTorque(float newtonMetres);
  /// Keep the suspension travel within [lowerTranslation, upperTranslation] metres.
  bool useLimits() const { return m_useLimits; }
  void SetUseLimits(bool value);
  float lowerTranslation() const { return m_lowerTranslation; }
  float upperTranslation() const { return m_upperTranslation; }
  void SetLimits(float lower, float upper);

  /// Suspension travel (m) and the wheel's turning speed relative to the chassis (deg/s).
  float jointTranslation() const;
  float jointSpeed() const;

 protected:
  Box2dJointPtr Create(Box2dWorldPtr world, Box2dBodyPtr a, Box2dBodyPtr b, Vec2 anchor, std::string& field,
                       std::string& error) override;

 private:
  Vec2 m_axis{0.0f, 1.0f};
  float m_frequency = 4.0f;
  float m_dampingRatio = 0.7f;
  bool m_useMotor = false;
  float m_motorSpeed = 0.0f;
  float m_maxMotorTorque = 1000.0f;
  bool m_useLimits = false;
  float m_lowerTranslation = 0.0f;
  float m_upperTranslation = 0.0f;
};

}  // namespace engine
