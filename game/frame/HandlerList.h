#pragma once
/// A small list of handlers keyed by identity, for a component that reports to listeners
/// of its own (the timers' ticks). A second registration of one handler is refused with an
/// error; a receiver destroyed without removing itself is skipped and dropped.
///
///   HandlerList<Span> ticks{"CountHeartTime: this tick listener"};
///   ticks.Add(MakeHandler(this, &HeartText::OnTick));         // in OnEnable
///   ticks.Remove(MakeHandler(this, &HeartText::OnTick).key);  // in OnDisable
///
/// Main thread only. Handlers may add and remove handlers while they are called: added
/// ones wait for the next call, removed ones are not called again.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "game/frame/HandlerKey.h"

namespace game {

template <class Arg>
class HandlerList {
 public:
  /// `what` names the listeners in the duplicate error ("CountHeartTime: this tick listener").
  explicit HandlerList(std::string what) : m_what(std::move(what)) {}

  /// False (and an error logged) when a live handler with this key is registered already.
  bool Add(Handler<Arg> handler) {
    DropDead();
    for (const Handler<Arg>& h : m_handlers)
      if (h.key == handler.key) {
        engine::Log::Error(m_what + " is already registered");
        return false;
      }
    m_handlers.push_back(std::move(handler));
    return true;
  }
  /// An absent key is ignored.
  void Remove(const HandlerKey& key) {
    std::erase_if(m_handlers, [&](const Handler<Arg>& h) { return h.key == key; });
  }
  /// Calls every live handler in registration order; one removed by an earlier handler of
  /// the same call is not called.
  void Call(const Arg& arg) {
    const std::vector<Handler<Arg>> now = m_handlers;
    for (const Handler<Arg>& h : now)
      if (h.Alive() && h.call && Has(h.key)) h.call(arg);
    DropDead();
  }
  /// A handler with this key is registered (alive or not).
  bool Has(const HandlerKey& key) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const Handler<Arg>& h) { return h.key == key; });
  }
  /// Live handlers.
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_handlers.begin(), m_handlers.end(), [](const Handler<Arg>& h) { return h.Alive(); }));
  }

 private:
  void DropDead() {
    std::erase_if(m_handlers, [](const Handler<Arg>& h) { return !h.Alive(); });
  }
  std::string m_what;
  std::vector<Handler<Arg>> m_handlers;
};

}  // namespace game
