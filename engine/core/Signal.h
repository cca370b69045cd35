#pragma once
/// A list of callbacks with subscription ids. Safe to subscribe or unsubscribe from inside
/// an emit: removed callbacks are not called again, added ones wait for the next emit.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Signal {
 public:
  using Callback = std::function<void(Args...)>;

  SubscriptionId Subscribe(Callback cb) {
    m_slots.push_back({m_next, std::move(cb)});
    return m_next++;
  }
  void Unsubscribe(SubscriptionId id) {
    for (Slot& s : m_slots)
      if (s.id == id) s.cb = nullptr;
    if (m_emitting == 0) Compact();
  }
  void Emit(Args... args) {
    ++m_emitting;
    const std::size_t n = m_slots.size();
    for (std::size_t i = 0; i < n; ++i)
      if (m_slots[i].cb) {
        Callback cb = m_slots[i].cb;  // the slot may be cleared while it runs
        cb(args...);
      }
    if (--m_emitting == 0) Compact();
  }
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.cb != nullptr; }));
  }

 private:
  struct Slot {
    SubscriptionId id;
    Callback cb;
  };
  void Compact() {
    m_slots.erase(std::remove_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return !s.cb; }),
                  m_slots.end());
  }
  std::vector<Slot> m_slots;
  SubscriptionId m_next = 1;
  int m_emitting = 0;
};

}  // namespace engine
