// Contact bookkeeping and delivery of the contact hooks.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldCallbacks.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

using physics_detail::ColliderOf;
using physics_detail::FromB2;

GameObject* Collision2D::bodyObject() const {
  if (rigidbody != nullptr) return &rigidbody->gameObject();
  return gameObject;
}

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr || a == b) return;
  Pair& p = m_world.m_pairs[Key(*a, *b)];
  if (p.a == nullptr) {
    p.a = a->sequence() < b->sequence() ? a : b;
    p.b = p.a == a ? b : a;
  }
  p.contacts.push_back(contact);
}

void PhysicsWorld::Listener::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) return;
  auto it = m_world.m_pairs.find(Key(*a, *b));
  if (it == m_world.m_pairs.end()) return;
  auto& list = it->second.contacts;
  auto pos = std::find(list.begin(), list.end(), contact);
  if (pos != list.end()) list.erase(pos);
}

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (a == nullptr || b == nullptr) return true;
  return m_world.GetLayerCollision(a->m_layer, b->m_layer);
}

namespace {

bool Alive(const Collider2D& c) {
  return c.gameObject().activeInHierarchy() && !c.IsDestroyRequested() &&
         !c.gameObject().IsDestroyRequested();
}

template <class F> void ForReceivers(Collider2D& self, F&& call) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb != nullptr && &rb->gameObject() != objects[0])
    objects[1] = &rb->gameObject();
  for (GameObject* go : objects) {
    if (go == nullptr) continue;
    const auto& comps = go->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c->isActiveAndEnabled()) call(*c);
    }
  }
}

void Send(Collider2D& self, Collider2D& other, bool trigger, int hook, const Collision2D& col) {
  if (trigger) {
    ForReceivers(self, [&](Component& c) {
      if (hook == 0) c.OnTriggerEnter2D(other);
      else if (hook == 1) c.OnTriggerStay2D(other);
      else c.OnTriggerExit2D(other);
    });
  } else {
    ForReceivers(self, [&](Component& c) {
      if (hook == 0) c.OnCollisionEnter2D(col);
      else if (hook == 1) c.OnCollisionStay2D(col);
      else c.OnCollisionExit2D(col);
    });
  }
}

Vec2 VelocityOf(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  return rb != nullptr ? rb->velocity() : Vec2{};
}

}  // namespace

void PhysicsWorld::FillCollision(const Pair& pair, bool forA, Collision2D& out) const {
  Collider2D* self = forA ? pair.a : pair.b;
  Collider2D* other = forA ? pair.b : pair.a;
  out.collider = other;
  out.otherCollider = self;
  out.rigidbody = other->attachedRigidbody();
  out.otherRigidbody = self->attachedRigidbody();
  out.gameObject = &other->gameObject();
  out.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
  out.contactCount = 0;
  auto add = [&](const b2WorldManifold& wm, const b2Manifold& m, bool selfIsA) {
    const Vec2 n = selfIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
    for (int j = 0; j < m.pointCount && out.contactCount < Collision2D::kMaxContacts; ++j)
      out.contacts[static_cast<std::size_t>(out.contactCount++)] = {
          FromB2(wm.points[j]), n, wm.separations[j], m.points[j].normalImpulse};
  };
  for (b2Contact* c : pair.contacts) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    add(wm, *c->GetManifold(), ColliderOf(c->GetFixtureA()) == self);
  }
  if (pair.manual && pair.manualA != nullptr && out.contactCount == 0) {
    for (int i = 0; i < pair.manualA->GetShape()->GetChildCount(); ++i)
      for (int j = 0; j < pair.manualB->GetShape()->GetChildCount(); ++j) {
        b2Manifold m;
        bool swapped = false;
        if (!physics_detail::CollideChildren(pair.manualA, i, pair.manualB, j, m, swapped) || m.pointCount == 0)
          continue;
        const b2Fixture* first = swapped ? pair.manualB : pair.manualA;
        const b2Fixture* second = swapped ? pair.manualA : pair.manualB;
        b2WorldManifold wm;
        wm.Initialize(&m, first->GetBody()->GetTransform(), first->GetShape()->m_radius,
                      second->GetBody()->GetTransform(), second->GetShape()->m_radius);
        add(wm, m, ColliderOf(first) == self);
      }
  }
}

void PhysicsWorld::DeliverContacts() {
  // Hooks may add or end pairs: walk a copy of the keys and look each pair up again.
  m_scratchKeys.clear();
  for (const auto& [key, pair] : m_pairs) m_scratchKeys.push_back(key);
  const std::vector<std::uint64_t>& keys = m_scratchKeys;
  Collision2D col;
  for (std::uint64_t key : keys) {
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) continue;
    Pair& p = it->second;
    Collider2D* a = p.a;
    Collider2D* b = p.b;
    const bool trigger = a->isTrigger() || b->isTrigger();
    const bool touching = !p.contacts.empty() || p.manual;
    if (!touching) {
      const bool announced = p.announced;
      m_pairs.erase(it);
      if (!announced) continue;
      col = Collision2D{};
      FillExit(a, b, col);
      Send(*a, *b, trigger, 2, col);
      FillExit(b, a, col);
      Send(*b, *a, trigger, 2, col);
      continue;
    }
    const int hook = p.announced ? 1 : 0;
    p.announced = true;
    if (!trigger) FillCollision(p, true, col);
    Send(*a, *b, trigger, hook, col);
    // The first side's hooks may have ended the pair (deactivated an object).
    it = m_pairs.find(key);
    if (it == m_pairs.end()) continue;
    if (!trigger) FillCollision(it->second, false, col);
    Send(*b, *a, trigger, hook, col);
  }
}

void PhysicsWorld::FillExit(Collider2D* self, Collider2D* other, Collision2D& out) const {
  out = Collision2D{};
  out.collider = other;
  out.otherCollider = self;
  out.rigidbody = other->attachedRigidbody();
  out.otherRigidbody = self->attachedRigidbody();
  out.gameObject = &other->gameObject();
  out.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
}

void PhysicsWorld::EndContactsOf(Collider2D& c) {
  std::vector<std::uint64_t> keys;
  for (const auto& [key, pair] : m_pairs)
    if (pair.a == &c || pair.b == &c) keys.push_back(key);
  // A collider that goes away with its object tells only the other side; one switched off
  // on a live object tells its own object too.
  const bool selfToo = Alive(c);
  Collision2D col;
  for (std::uint64_t key : keys) {
    auto it = m_pairs.find(key);
    if (it == m_pairs.end()) continue;
    Collider2D* other = it->second.a == &c ? it->second.b : it->second.a;
    const bool announced = it->second.announced;
    m_pairs.erase(it);
    m_manualKeys.erase(std::remove(m_manualKeys.begin(), m_manualKeys.end(), key), m_manualKeys.end());
    if (!announced) continue;
    const bool trigger = c.isTrigger() || other->isTrigger();
    FillExit(other, &c, col);
    Send(*other, c, trigger, 2, col);
    if (selfToo) {
      FillExit(&c, other, col);
      Send(c, *other, trigger, 2, col);
    }
  }
}

}  // namespace engine
