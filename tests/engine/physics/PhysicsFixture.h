#pragma once
// A small world for the physics tests: an engine, its physics and helpers to make bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace bqtest {

/// Writes down every contact hook its object receives, as "Enter:Other" and so on.
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> events;
  /// What the last collision hook saw (points are only readable inside the hook).
  engine::Collision2D lastCollision;
  int lastContactCount = 0;
  engine::ContactPoint2D lastContact;
  int Count(const std::string& e) const {
    int n = 0;
    for (const auto& s : events) n += s == e;
    return n;
  }
  void OnCollisionEnter2D(const engine::Collision2D& c) override { Note("CollisionEnter", c); }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Note("CollisionStay", c); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Note("CollisionExit", c); }
  void OnTriggerEnter2D(engine::Collider2D& c) override {
    events.push_back("TriggerEnter:" + c.gameObject().name());
  }
  void OnTriggerStay2D(engine::Collider2D& c) override {
    events.push_back("TriggerStay:" + c.gameObject().name());
  }
  void OnTriggerExit2D(engine::Collider2D& c) override {
    events.push_back("TriggerExit:" + c.gameObject().name());
  }

 private:
  void Note(const char* what, const engine::Collision2D& c) {
    events.push_back(std::string(what) + ":" + c.gameObject->name());
    lastCollision = c;
    lastContactCount = c.contactCount();
    if (lastContactCount > 0) lastContact = c.GetContact(0);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  engine::GameObject& Ball(engine::Vec2 at, const char* name = "Ball") {
    engine::GameObject& go = engine.CreateObject(name);
    go.transform().SetPosition({at.x, at.y, 0});
    go.AddComponent<engine::Rigidbody2D>();
    go.AddComponent<engine::CircleCollider2D>();  // radius 0.5
    return go;
  }
  /// A box; `type` Static makes a collider without a body.
  engine::GameObject& Box(engine::Vec2 at, engine::Vec2 size, engine::RigidbodyType2D type,
                          const char* name = "Box", bool trigger = false) {
    engine::GameObject& go = engine.CreateObject(name);
    go.transform().SetPosition({at.x, at.y, 0});
    if (type != engine::RigidbodyType2D::Static) {
      auto& rb = go.AddComponent<engine::Rigidbody2D>();
      rb.SetBodyType(type);
    }
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    box.SetTrigger(trigger);
    box.SetSize(size);
    return go;
  }
  /// Runs frames until `n` more physics steps have run.
  void Steps(int n) {
    const std::uint64_t until = engine.time().fixedStepCount + static_cast<std::uint64_t>(n);
    loop.RunUntil([&] { return engine.time().fixedStepCount >= until; },
                  10 * static_cast<std::uint64_t>(n) + 10);
  }

  engine::Engine engine;
  engine::PhysicsWorld world{engine};
  engine::HeadlessLoop loop{engine};
};

}  // namespace bqtest
