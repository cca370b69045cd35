#pragma once
/// `Ref<T>`: a weak reference to a game object, a component or an interface a component
/// implements. It reads as empty once the target is destroyed, so a field that points at
/// another object is tested and skipped, never dereferenced after its target is gone.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit, so `ref = nullptr` reads naturally
  /// `target` may be null. For interfaces, `target` must also be an `Object`.
  Ref(T* target) { Reset(target); }  // NOLINT: implicit on purpose

  void Reset(T* target = nullptr) {
    m_ptr = target;
    m_life.reset();
    if (target == nullptr) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      m_life = static_cast<Object*>(target)->Life();
    } else {
      auto* obj = dynamic_cast<Object*>(target);
      if (obj == nullptr) {
        m_ptr = nullptr;
        return;
      }
      m_life = obj->Life();
    }
  }

  /// The target, or null when unset or destroyed.
  T* Get() const { return (m_life && m_life->target != nullptr) ? m_ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the reference was set and its target has been destroyed since.
  bool expired() const { return m_life && m_life->target == nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* m_ptr = nullptr;
  std::shared_ptr<ObjectLife> m_life;
};

}  // namespace engine
