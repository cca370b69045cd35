#pragma once
/// Routines: C++20 coroutines owned by a component, resumed by the engine once a frame
/// (after `Update`) when what they wait for has come:
///
///   engine::Routine Boot::Fill() {
///     while (fill < 1) { fill += 0.01f; co_await engine::NextFrame{}; }
///     co_await engine::WaitForSeconds{0.5f};
///   }
///   ...  StartRoutine(Fill());
///
/// A routine stops (is destroyed without running further) when its owner is disabled or
/// destroyed, or by `StopRoutine` / `StopAllRoutines`. Write routines as member functions
/// or free functions taking what they need by value: a lambda's captures die with the lambda.

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

using RoutineId = std::uint64_t;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until };
  Kind kind = Kind::NextFrame;
  double remaining = 0.0;         ///< seconds left, for the two timed kinds
  std::function<bool()> until;    ///< for `Until`
  std::uint64_t frameQueued = 0;  ///< frame in which the wait began
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::uint64_t resumedFrame = 0;  ///< frame of the latest resume, set by the scheduler
    Routine get_return_object() { return Routine(coroutine_handle<promise_type>::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  /// Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() { return std::exchange(m_handle, {}); }

 private:
  Handle m_handle;
};

namespace detail {
struct RoutineAwait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes on the next frame.
struct NextFrame : detail::RoutineAwait {
  NextFrame() { wait.kind = RoutineWait::Kind::NextFrame; }
};
/// Resumes after `seconds` of scaled game time (stands still while the time scale is 0).
struct WaitForSeconds : detail::RoutineAwait {
  explicit WaitForSeconds(double seconds) {
    wait.kind = RoutineWait::Kind::ScaledSeconds;
    wait.remaining = seconds;
  }
};
/// Resumes after `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime : detail::RoutineAwait {
  explicit WaitForSecondsRealtime(double seconds) {
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.remaining = seconds;
  }
};
/// Resumes on the first frame at which `pred()` is true (checked once a frame).
struct WaitUntil : detail::RoutineAwait {
  explicit WaitUntil(std::function<bool()> pred) {
    wait.kind = RoutineWait::Kind::Until;
    wait.until = std::move(pred);
  }
};

}  // namespace engine
