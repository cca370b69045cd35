#pragma once
/// A slider (Box2D prismatic joint): `body` slides without turning along `axis` through the
/// anchor, a track fixed on `connectedBody` (or in the world). Translations are along the
/// axis from the pose the joint was made in (Joint2D.h).

#include "engine/physics/Joint2D.h"

namespace engine {

class SliderJoint2D final : public Joint2D {
 public:
  void Fields(FieldVisitor& f) override;

  /// The track's direction in this object's local space (turns with it); not zero.
  Vec2 axis() const { return m_axis; }
  void SetAxis(Vec2 axis);  ///< takes the joint down; made again at the next step
  /// Drive the sliding at `motorSpeed` m/s along the axis with at most `maxMotorForce` N.
  bool useMotor() const { return m_useMotor; }
  void SetUseMotor(bool value);
  float motorSpeed() const { return m_motorSpeed; }
  void SetMotorSpeed(float metresPerSecond);
  float maxMotorForce() const { return m_maxMotorForce; }
  void SetMaxMotorForce(float newtons);
  /// Keep the translation within [lowerTranslation, upperTranslation] metres.
  bool useLimits() const { return m_useLimits; }
  void SetUseLimits(bool value);
  float lowerTranslation() const { return m_lowerTranslation; }
  float upperTranslation() const { return m_upperTranslation; }
  void SetLimits(float lower, float upper);

  /// The current translation (m) and speed (m/s) along the axis; 0 without a joint.
  float jointTranslation() const;
  float jointSpeed() const;

 protected:
  Box2dJointPtr Create(Box2dWorldPtr world, Box2dBodyPtr a, Box2dBodyPtr b, Vec2 anchor, std::string& field,
                       std::string& error) override;

 private:
  Vec2 m_axis{1.0f, 0.0f};
  bool m_useMotor = false;
  float m_motorSpeed = 0.0f;
  float m_maxMotorForce = 1000.0f;
  bool m_useLimits = false;
  float m_lowerTranslation = 0.0f;
  float m_upperTranslation = 0.0f;
};

}  // namespace engine
