#pragma once
/// The identity of a handler: the receiving object together with its method (or a free
/// function). Two handler values made separately from the same object and method compare
/// equal, which is what lets a component unregister with a freshly made handler.
///
/// A receiver is an engine object (a component), named by its instance id, which is never
/// reused, and held weakly: once it is destroyed its handlers read as dead and are never
/// called, whether or not it unregistered.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace game {

struct HandlerKey {
  std::uint64_t object = 0;  ///< the receiver's instance id; 0 for a free function
  std::array<unsigned char, 2 * sizeof(void*)> method{};  ///< bytes of the method or function pointer

  bool operator==(const HandlerKey&) const = default;

  template <class C, class M>
  static HandlerKey Of(const C& receiver, M C::*member) {
    static_assert(sizeof(member) <= sizeof(std::declval<HandlerKey>().method),
                  "unexpected member pointer size");
    HandlerKey k;
    k.object = receiver.InstanceId();
    std::memcpy(k.method.data(), &member, sizeof(member));
    return k;
  }
  template <class F>
  static HandlerKey OfFunction(F* function) {
    static_assert(sizeof(function) <= sizeof(std::declval<HandlerKey>().method),
                  "unexpected function pointer size");
    HandlerKey k;
    std::memcpy(k.method.data(), &function, sizeof(function));
    return k;
  }
};

/// A callable with its identity key. Made with `MakeHandler`.
template <class Arg>
struct Handler {
  HandlerKey key;
  std::function<void(const Arg&)> call;
  /// The receiver's life block; null for a free function.
  std::shared_ptr<engine::ObjectLife> life;

  /// False once the receiver is destroyed; a free function is always alive.
  bool Alive() const { return !life || life->target != nullptr; }
};

/// A handler for `receiver->method`; the method takes `Arg` or `const Arg&`. The handler
/// keeps only a weak reference to the receiver.
template <class C, class R, class A>
Handler<std::decay_t<A>> MakeHandler(C* receiver, R (C::*method)(A)) {
  static_assert(std::is_base_of_v<engine::Object, C>,
                "a handler's receiver is an engine object, so a destroyed receiver can be told");
  engine::Ref<C> weak(receiver);
  return {HandlerKey::Of(*receiver, method),
          [weak, method](const std::decay_t<A>& a) {
            if (C* r = weak.Get()) (r->*method)(a);
          },
          receiver->Life()};
}

/// A handler for a free (or static) function.
template <class R, class A>
Handler<std::decay_t<A>> MakeHandler(R (*function)(A)) {
  return {HandlerKey::OfFunction(function), [function](const std::decay_t<A>& a) { function(a); }, nullptr};
}

}  // namespace game
