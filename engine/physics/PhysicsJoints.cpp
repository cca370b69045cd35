// The world's side of the joints: which joint components are enabled, making the ones that
// wait for their bodies, and taking joints down before a body they hold goes away, so that
// Box2D never holds a joint a component still points at.
#include <algorithm>

#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsCallbacksInternal.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::Goodbye::SayGoodbye(b2Joint* joint) {
  // Only reached if a body is destroyed behind the layer's back (tests using box2d()).
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->m_joint = nullptr;
}

void PhysicsWorld::AddJoint(Joint2D& joint) {
  // Made at the next step: every body and shape of a new level is in place by then.
  if (std::find(m_joints.begin(), m_joints.end(), &joint) == m_joints.end()) m_joints.push_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint2D& joint) {
  joint.TakeDown();
  m_joints.erase(std::remove(m_joints.begin(), m_joints.end(), &joint), m_joints.end());
}

void PhysicsWorld::MakeJoints() {
  for (Joint2D* j : m_joints)
    if (j->m_joint == nullptr) j->TryMake();
}

void PhysicsWorld::TakeDownJointsOf(Box2dBodyPtr handle) {
  const b2Body* body = handle;
  for (Joint2D* j : m_joints)
    if (j->m_joint != nullptr && (j->m_joint->GetBodyA() == body || j->m_joint->GetBodyB() == body))
      j->TakeDown();
}

Box2dBodyPtr PhysicsWorld::GroundBody() {
  if (m_ground == nullptr) {
    b2BodyDef def;
    def.type = b2_staticBody;
    m_ground = m_world->CreateBody(&def);
  }
  return m_ground;
}

int PhysicsWorld::JointCount() const { return m_world->GetJointCount(); }

}  // namespace engine
