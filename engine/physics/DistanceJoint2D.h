#pragma once
/// A distance joint (Box2D distance joint): keeps the point `bodyAnchor` of `body` between
/// `minLength` and `maxLength` from the anchor, which is fixed on `connectedBody` (or in the
/// world). Lengths are metres; -1 means "the rest length", and a `length` of -1 is the
/// distance when the joint is made. The defaults make a rod of that distance; a rope is
/// `minLength` 0 (slack up to `maxLength`); a spring between the limits pulls towards
/// `length` when `frequency` > 0 (Joint2D.h).

#include "engine/physics/Joint2D.h"

namespace engine {

class DistanceJoint2D final : public Joint2D {
 public:
  void Fields(FieldVisitor& f) override;

  /// The end on `body`, in its local space (default its origin).
  Vec2 bodyAnchor() const { return m_bodyAnchor; }
  void SetBodyAnchor(Vec2 local);  ///< takes the joint down; made again at the next step
  /// Rest length and limits as set (-1: the rest length; see above).
  float length() const { return m_length; }
  float minLength() const { return m_minLength; }
  float maxLength() const { return m_maxLength; }
  /// Changes the lengths of the joint in place.
  void SetLengths(float length, float minLength, float maxLength);
  /// Spring frequency (Hz, 0: no spring) and damping ratio (0 .. 1); from the masses when
  /// the joint is made.
  float frequency() const { return m_frequency; }
  float dampingRatio() const { return m_dampingRatio; }
  void SetSpring(float frequencyHz, float dampingRatio);

  /// The distance between the two ends now (m); 0 without a joint.
  float currentLength() const;

 protected:
  Box2dJointPtr Create(Box2dWorldPtr world, Box2dBodyPtr a, Box2dBodyPtr b, Vec2 anchor, std::string& field,
                       std::string& error) override;

 private:
  Vec2 m_bodyAnchor;
  float m_length = -1.0f;
  float m_minLength = -1.0f;
  float m_maxLength = -1.0f;
  float m_frequency = 0.0f;
  float m_dampingRatio = 0.7f;
};

}  // namespace engine
