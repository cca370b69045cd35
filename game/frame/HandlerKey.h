#pragma once
/// The identity of a handler: the receiving object together with its method (or a free
/// function). Two handler values made separately from the same object and method compare
/// equal, which is what lets a component unregister with a freshly made handler.

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace game {

struct HandlerKey {
  const void* object = nullptr;                           ///< the receiver; null for a free function
  std::array<unsigned char, 2 * sizeof(void*)> method{};  ///< bytes of the method or function pointer

  bool operator==(const HandlerKey&) const = default;

  template <class C, class M>
  static HandlerKey Of(const C* receiver, M C::*member) {
    static_assert(sizeof(member) <= sizeof(std::declval<HandlerKey>().method),
                  "unexpected member pointer size");
    HandlerKey k;
    k.object = receiver;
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
};

/// A handler for `receiver->method`; the method takes `Arg` or `const Arg&`.
template <class C, class R, class A>
Handler<std::decay_t<A>> MakeHandler(C* receiver, R (C::*method)(A)) {
  return {HandlerKey::Of(receiver, method),
          [receiver, method](const std::decay_t<A>& a) { (receiver->*method)(a); }};
}

/// A handler for a free (or static) function.
template <class R, class A>
Handler<std::decay_t<A>> MakeHandler(R (*function)(A)) {
  return {HandlerKey::OfFunction(function), [function](const std::decay_t<A>& a) { function(a); }};
}

}  // namespace game
