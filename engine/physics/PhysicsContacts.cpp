// Contact bookkeeping and delivery of the contact hooks.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BuoyancyEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsCallbacksInternal.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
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
  // Several contacts between the same two colliders, from different fixtures or chain edges,
  // gather in one pair, so hooks fire per pair and not per contact.
  m_world.AddPair(Key(*a, *b), a, b).contacts.push_back(contact);
}

void PhysicsWorld::Listener::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a == nullptr || b == nullptr) return;
  // Slot also finds dead pairs, which FindPair would hide. The pointer has to leave those lists as
  // well, since Box2D may free the contact after this callback.
  const std::size_t slot = m_world.Slot(Key(*a, *b));
  if (slot == m_world.m_pairs.size()) return;
  auto& list = m_world.m_pairs[slot].contacts;
  auto pos = std::find(list.begin(), list.end(), contact);
  // An emptied pair is left in place: DeliverContacts sees the empty list and sends the exit after
  // the step.
  if (pos != list.end()) list.erase(pos);
}

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (a == nullptr || b == nullptr) return true;
  // Reads the objects' live layers, not the m_layer copies, which may lag until the next delivery.
  return m_world.GetLayerCollision(a->gameObject().layer(), b->gameObject().layer());
}

namespace {

bool Alive(const Collider2D& c) {
  return c.gameObject().activeInHierarchy() && !c.IsDestroyRequested() &&
         !c.gameObject().IsDestroyRequested();
}

bool IsPhysicsPart(Component* c) {
  return dynamic_cast<Collider2D*>(c) != nullptr || dynamic_cast<Rigidbody2D*>(c) != nullptr ||
         dynamic_cast<BuoyancyEffector2D*>(c) != nullptr;
}

}  // namespace

// Physics components never use the hooks; most colliders (terrain, crates) have nothing
// else, so their hooks cost a compare of pointer lists instead of a visit per component.
template <class F>
void PhysicsWorld::ForReceivers(Collider2D& self, F&& call) {
  // Slot 0 is the collider's own object and slot 1 its body's object when that is a different one,
  // so a collider on a child also reaches the scripts beside the body, and no object is called
  // twice.
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody2D* rb = self.attachedRigidbody(); rb != nullptr && &rb->gameObject() != objects[0])
    objects[1] = &rb->gameObject();
  for (int k = 0; k < 2; ++k) {
    GameObject* go = objects[k];
    if (go == nullptr) continue;
    Collider2D::Receivers& r = self.m_receivers[k];
    const auto& comps = go->components();
    // The cached hook list is reused only while the object and its components match in number,
    // identity and order; adding, removing or swapping a component forces a rebuild.
    bool same = r.object == go && r.all.size() == comps.size();
    for (std::size_t i = 0; same && i < comps.size(); ++i) same = r.all[i] == comps[i].get();
    if (!same) {
      r.object = go;
      r.all.clear();
      r.hooks.clear();
      for (const auto& c : comps) {
        r.all.push_back(c.get());
        if (!IsPhysicsPart(c.get())) r.hooks.push_back(c.get());
      }
    }
    // By index: a nested delivery may rebuild the list; its entries stay live this frame.
    for (std::size_t i = 0; i < r.hooks.size(); ++i)
      if (r.hooks[i]->isActiveAndEnabled()) call(*r.hooks[i]);
  }
}

// `hook` is 0 for enter, 1 for stay and 2 for exit. Trigger hooks get just the other collider, so
// `col` may hold stale data when `trigger` is true.
void PhysicsWorld::Send(Collider2D& self, Collider2D& other, bool trigger, int hook, const Collision2D& col) {
  if (trigger) {
    ForReceivers(self, [&](Component& c) {
      if (hook == 0)
        c.OnTriggerEnter2D(other);
      else if (hook == 1)
        c.OnTriggerStay2D(other);
      else
        c.OnTriggerExit2D(other);
    });
  } else {
    ForReceivers(self, [&](Component& c) {
      if (hook == 0)
        c.OnCollisionEnter2D(col);
      else if (hook == 1)
        c.OnCollisionStay2D(col);
      else
        c.OnCollisionExit2D(col);
    });
  }
}

void PhysicsWorld::FillCollision(std::uint64_t key, const Pair& pair, bool forA, Collision2D& out) const {
  Collider2D* self = forA ? pair.a : pair.b;
  Collider2D* other = forA ? pair.b : pair.a;
  out.m_filled = false;  // the points are read on first use
  out.collider = other;
  out.otherCollider = self;
  out.rigidbody = other->attachedRigidbody();
  out.otherRigidbody = self->attachedRigidbody();
  out.gameObject = &other->gameObject();
  out.m_world = this;
  // The pair is remembered by key, so a later Fill can find out whether it is still live.
  out.m_key = key;
  out.m_forA = forA;
}

void PhysicsWorld::FillContacts(const Pair& pair, bool forA, int& count, ContactPoint2D* points) const {
  const Collider2D* self = forA ? pair.a : pair.b;
  count = 0;
  auto add = [&](const b2WorldManifold& wm, const b2Manifold& m, bool selfIsA) {
    // Box2D's normal points from the manifold's A to its B. Flipping it when self is A makes it
    // point from the other collider towards self on both sides of the pair.
    const Vec2 n = selfIsA ? -FromB2(wm.normal) : FromB2(wm.normal);
    for (int j = 0; j < m.pointCount && count < Collision2D::kMaxContacts; ++j)
      points[count++] = {FromB2(wm.points[j]), n, wm.separations[j], m.points[j].normalImpulse};
  };
  for (b2Contact* c : pair.contacts) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    add(wm, *c->GetManifold(), ColliderOf(c->GetFixtureA()) == self);
  }
  // Manual pairs have no Box2D contact to read, so their points are computed here from the two
  // fixtures' current transforms, child by child.
  if (pair.manual && pair.manualA != nullptr && count == 0) {
    for (int i = 0; i < pair.manualA->GetShape()->GetChildCount(); ++i)
      for (int j = 0; j < pair.manualB->GetShape()->GetChildCount(); ++j) {
        b2Manifold m;
        bool swapped = false;
        if (!physics_detail::CollideChildren(pair.manualA, i, pair.manualB, j, m, swapped) ||
            m.pointCount == 0)
          continue;
        // The manifold is expressed in its own A and B order, so transforms and radii must be
        // passed in that order, as must the test for which side self is on.
        const b2Fixture* first = swapped ? pair.manualB : pair.manualA;
        const b2Fixture* second = swapped ? pair.manualA : pair.manualB;
        b2WorldManifold wm;
        wm.Initialize(&m, first->GetBody()->GetTransform(), first->GetShape()->m_radius,
                      second->GetBody()->GetTransform(), second->GetShape()->m_radius);
        add(wm, m, ColliderOf(first) == self);
      }
  }
}

void Collision2D::Fill() const {
  // Set before the lookup, so a pair that has ended gives a lasting count of zero rather than a
  // new search on each call.
  m_filled = true;
  m_count = 0;
  if (m_world == nullptr) return;
  // Looked up again: a pair ended by an earlier hook simply has no points left.
  if (const auto* pair = m_world->FindPair(m_key))
    m_world->FillContacts(*pair, m_forA, m_count, m_contacts.data());
}

int Collision2D::contactCount() const {
  if (!m_filled) Fill();
  return m_count;
}

const ContactPoint2D& Collision2D::GetContact(int i) const {
  if (!m_filled) Fill();
  static const ContactPoint2D none{};
  return i >= 0 && i < m_count ? m_contacts[static_cast<std::size_t>(i)] : none;
}

Vec2 Collision2D::relativeVelocity() const {
  const Vec2 vo = rigidbody != nullptr ? rigidbody->velocity() : Vec2{};
  // A side without a body counts as standing still. With the other at (3, 0) and self at (1, 0)
  // the result is (2, 0).
  const Vec2 vs = otherRigidbody != nullptr ? otherRigidbody->velocity() : Vec2{};
  return vo - vs;
}

// Binary search, so m_pairs must stay sorted by key. Returns m_pairs.size() when the key is
// absent, and does find dead pairs.
std::size_t PhysicsWorld::Slot(std::uint64_t key) const {
  auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                             [](const Pair& p, std::uint64_t k) { return p.key < k; });
  return it != m_pairs.end() && it->key == key ? static_cast<std::size_t>(it - m_pairs.begin())
                                               : m_pairs.size();
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t key) {
  const std::size_t s = Slot(key);
  return s < m_pairs.size() && !m_pairs[s].dead ? &m_pairs[s] : nullptr;
}

const PhysicsWorld::Pair* PhysicsWorld::FindPair(std::uint64_t key) const {
  const std::size_t s = Slot(key);
  return s < m_pairs.size() && !m_pairs[s].dead ? &m_pairs[s] : nullptr;
}

PhysicsWorld::Pair& PhysicsWorld::AddPair(std::uint64_t key, Collider2D* a, Collider2D* b) {
  auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), key,
                             [](const Pair& p, std::uint64_t k) { return p.key < k; });
  if (it == m_pairs.end() || it->key != key) {
    it = m_pairs.insert(it, Pair{});
    it->key = key;
  }
  // A new or dead slot starts from a blank Pair, so a pair that ended and begins again drops its
  // old contacts and is announced with a fresh enter.
  if (it->a == nullptr || it->dead) {
    *it = Pair{};
    it->key = key;
    // The lower sequence becomes `a` whatever order Box2D reports the fixtures in: sequences 7 and
    // 3 store 3 as `a`. This keeps the order of hooks stable.
    it->a = a->sequence() < b->sequence() ? a : b;
    it->b = it->a == a ? b : a;
  }
  return *it;
}

void PhysicsWorld::CompactPairs() {
  // Erasing would shift the indices that a delivery loop further up the call stack is using; the
  // outermost loop compacts once its count is back to zero.
  if (m_delivering > 0) return;
  std::erase_if(m_pairs, [](const Pair& p) { return p.dead; });
}

int PhysicsWorld::ContactPairCount() const {
  return static_cast<int>(
      std::count_if(m_pairs.begin(), m_pairs.end(), [](const Pair& p) { return !p.dead; }));
}

void PhysicsWorld::DeliverContacts() {
  // Hooks may end pairs (they are only marked dead until delivery is over); nothing adds
  // pairs outside a step, so indices stay valid. Re-read the slot after every hook.
  ++m_delivering;
  Collision2D col;
  for (std::size_t i = 0; i < m_pairs.size(); ++i) {
    if (m_pairs[i].dead) continue;
    Pair& p = m_pairs[i];
    Collider2D* a = p.a;
    Collider2D* b = p.b;
    const std::uint64_t key = p.key;
    const bool trigger = a->isTrigger() || b->isTrigger();
    if (p.contacts.empty() && !p.manual) {
      const bool announced = p.announced;
      // Marked dead before any hook runs, so a hook that disables one of these colliders cannot
      // cause a second exit through EndContactsOf.
      p.dead = true;
      // A pair that began and ended before any delivery sent no enter, so it sends no exit either.
      if (!announced) continue;
      FillExit(a, b, col);
      Send(*a, *b, trigger, 2, col);
      FillExit(b, a, col);
      Send(*b, *a, trigger, 2, col);
      continue;
    }
    if (a->m_layer != a->gameObject().layer() || b->m_layer != b->gameObject().layer()) {
      // A layer changed: Box2D re-filters the contacts in the next step (an exit follows
      // if the layers no longer meet).
      for (Collider2D* c : {a, b}) {
        c->m_layer = c->gameObject().layer();
        for (b2Fixture* f : c->m_fixtures) f->Refilter();
      }
      // A pair not yet announced stays silent if its new layers do not meet. An announced one goes
      // on with stay until its contacts are gone, and then gets its exit.
      if (!GetLayerCollision(a->m_layer, b->m_layer) && !p.announced) continue;
    }
    const int hook = p.announced ? 1 : 0;
    // Set before sending, so that if an enter hook ends the pair, EndContactsOf knows an exit is
    // due.
    p.announced = true;
    if (!trigger) FillCollision(key, p, true, col);
    Send(*a, *b, trigger, hook, col);
    if (i >= m_pairs.size() || m_pairs[i].dead) continue;  // the first side's hooks ended it
    if (!trigger) FillCollision(key, m_pairs[i], false, col);
    Send(*b, *a, trigger, hook, col);
  }
  --m_delivering;
  CompactPairs();
}

void PhysicsWorld::FillExit(Collider2D* self, Collider2D* other, Collision2D& out) const {
  // `out` is reused from pair to pair; starting afresh drops the link to the pair an earlier
  // FillCollision left there, whose points would otherwise be read for this exit.
  out = Collision2D{};
  out.collider = other;
  out.otherCollider = self;
  out.rigidbody = other->attachedRigidbody();
  out.otherRigidbody = self->attachedRigidbody();
  out.gameObject = &other->gameObject();
}

void PhysicsWorld::EndContactsOf(Collider2D& c) {
  // A collider that goes away with its object tells only the other side; one switched off
  // on a live object tells its own object too.
  const bool selfToo = Alive(c);
  // Keeps calls nested in the hooks below from compacting m_pairs while this loop walks it by
  // index.
  ++m_delivering;
  Collision2D col;
  for (std::size_t i = 0; i < m_pairs.size(); ++i) {
    Pair& p = m_pairs[i];
    if (p.dead || (p.a != &c && p.b != &c)) continue;
    Collider2D* other = p.a == &c ? p.b : p.a;
    const bool announced = p.announced;
    p.dead = true;
    // The key also leaves the manual list, so that list does not go on naming a pair that has
    // ended.
    m_manualKeys.erase(std::remove(m_manualKeys.begin(), m_manualKeys.end(), p.key), m_manualKeys.end());
    if (!announced) continue;
    const bool trigger = c.isTrigger() || other->isTrigger();
    FillExit(other, &c, col);
    Send(*other, c, trigger, 2, col);
    if (selfToo) {
      FillExit(&c, other, col);
      Send(c, *other, trigger, 2, col);
    }
  }
  --m_delivering;
  CompactPairs();
}

}  // namespace engine
