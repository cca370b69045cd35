#pragma once
/// Base of everything that lives in a scene (game objects and components) and can be
/// referred to weakly. The object's life block outlives it so that a `Ref` can tell a
/// destroyed target from a live one without touching freed memory.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared between an object and every `Ref` to it; `target` is cleared at destruction.
struct ObjectLife {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the process, never reused; 0 is never an id.
  std::uint64_t InstanceId() const { return m_id; }

  /// True once destruction was asked for; the object still exists until the end of the frame.
  bool IsDestroyRequested() const { return m_destroyRequested; }

  const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

 protected:
  friend class Engine;
  friend class GameObject;
  /// Cuts every `Ref` to this object. Called by the engine just before deletion.
  void ExpireRefs() { m_life->target = nullptr; }

  bool m_destroyRequested = false;

 private:
  std::uint64_t m_id;
  std::shared_ptr<ObjectLife> m_life;
};

}  // namespace engine
