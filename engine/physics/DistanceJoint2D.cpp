/*
 * Builds a Box2D distance joint from the stored fields and carries later changes over to it.
 * Create resolves the -1 lengths, checks everything and either returns a joint or fills field and
 * error and returns null. SetLengths and SetSpring store their values and then write to the live
 * joint if there is one, while SetBodyAnchor goes through Refresh.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// The cast is unchecked; it holds because Create makes nothing but distance joints.
b2DistanceJoint* Distance(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }

/// -1 (any negative) stands for `rest`.
float OrRest(float value, float rest) { return value < 0.0f ? rest : value; }

// Stricter than OrRest: of the negative values only exactly -1 passes, so -0.5 is refused.
bool LengthOk(float v) { return std::isfinite(v) && (v >= 0.0f || v == -1.0f); }

}  // namespace

void DistanceJoint2D::Fields(FieldVisitor& f) {
  Joint2D::Fields(f);
  f("bodyAnchor", m_bodyAnchor);
  f("length", m_length);
  f("minLength", m_minLength);
  f("maxLength", m_maxLength);
  f("frequency", m_frequency);
  f("dampingRatio", m_dampingRatio);
}

Box2dJointPtr DistanceJoint2D::Create(Box2dWorldPtr worldPtr, Box2dBodyPtr aPtr, Box2dBodyPtr bPtr,
                                      Vec2 anchor, std::string& field, std::string& error) {
  b2World& world = *worldPtr;
  b2Body& a = *aPtr;
  b2Body& b = *bPtr;
  const b2Vec2 end = b.GetWorldPoint(physics_detail::ToB2(m_bodyAnchor));
  const float measured = (end - physics_detail::ToB2(anchor)).Length();
  // With the anchor at (0, 5) and the end at (0, 2), measured is 3. Length -1, minLength 0 and
  // maxLength -1 then give rest 3, lo 0 and hi 3, a rope.
  const float rest = OrRest(m_length, measured);
  const float lo = OrRest(m_minLength, rest), hi = OrRest(m_maxLength, rest);
  if (!std::isfinite(end.x) || !std::isfinite(end.y)) {
    field = "bodyAnchor";
    error = "the body's end must be finite";
  } else if (!LengthOk(m_length) || !LengthOk(m_minLength) || !LengthOk(m_maxLength)) {
    field = !LengthOk(m_length) ? "length" : !LengthOk(m_minLength) ? "minLength" : "maxLength";
    error = "lengths are metres >= 0, or -1 for the rest length";
  } else if (lo > hi) {
    field = "minLength";
    error = "minLength must not exceed maxLength";
  } else if (!(m_frequency >= 0.0f) || !std::isfinite(m_frequency) || !(m_dampingRatio >= 0.0f) ||
             !std::isfinite(m_dampingRatio)) {
    field = "frequency";
    error = "the spring's frequency and damping ratio must be >= 0";
  }
  // Tests the out parameter itself, so error must be empty on entry.
  if (!error.empty()) return nullptr;
  b2DistanceJointDef def;
  // Initialize also sets the lengths from the current distance, so the resolved ones must be
  // assigned after it.
  def.Initialize(&a, &b, physics_detail::ToB2(anchor), end);
  def.collideConnected = collideConnected();
  def.length = rest;
  def.minLength = lo;
  def.maxLength = hi;
  // Converts hertz and ratio using the masses the bodies have now. Box2D applies the spring only
  // while the minimum is below the maximum; equal limits stay a rod.
  if (m_frequency > 0.0f) b2LinearStiffness(def.stiffness, def.damping, m_frequency, m_dampingRatio, &a, &b);
  return world.CreateJoint(&def);
}

void DistanceJoint2D::SetBodyAnchor(Vec2 local) {
  m_bodyAnchor = local;
  Refresh();
}

void DistanceJoint2D::SetLengths(float length, float minLength, float maxLength) {
  // A refused value leaves both the fields and the joint as they were.
  if (!LengthOk(length) || !LengthOk(minLength) || !LengthOk(maxLength)) return;
  m_length = length;
  m_minLength = minLength;
  m_maxLength = maxLength;
  b2DistanceJoint* j = joint() ? Distance(joint()) : nullptr;
  if (j == nullptr) return;
  // Here -1 means the rest length the joint already has, not the distance between the ends now.
  const float rest = OrRest(length, j->GetLength());
  const float lo = OrRest(minLength, rest), hi = OrRest(maxLength, rest);
  if (lo > hi) return;
  j->SetLength(rest);
  j->SetMaxLength(hi);  // max first: Box2D clamps the minimum to it
  j->SetMinLength(lo);
}

void DistanceJoint2D::SetSpring(float frequency, float dampingRatio) {
  if (!(frequency >= 0.0f) || !std::isfinite(frequency) || !(dampingRatio >= 0.0f) ||
      !std::isfinite(dampingRatio))
    return;
  m_frequency = frequency;
  m_dampingRatio = dampingRatio;
  b2DistanceJoint* j = joint() ? Distance(joint()) : nullptr;
  if (j == nullptr) return;
  // Both stay zero for frequency 0, which switches the spring off.
  float stiffness = 0.0f, damping = 0.0f;
  if (frequency > 0.0f)
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(stiffness);
  j->SetDamping(damping);
}

float DistanceJoint2D::currentLength() const {
  return joint() ? Distance(joint())->GetCurrentLength() : 0.0f;
}

}  // namespace engine
