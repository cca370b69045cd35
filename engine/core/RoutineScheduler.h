#pragma once
/// Owns the suspended routines of all components and resumes them once a frame.

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes the routine, runs it at once up to its first wait. Returns 0 when it finished
  /// without waiting.
  RoutineId Start(Component* owner, Routine routine, std::uint64_t frame);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  /// Resumes every routine whose wait is over. `frame` is the current frame number: a wait
  /// begun in this frame is not counted before the next one.
  void Tick(double scaledDelta, double realDelta, std::uint64_t frame);
  std::size_t Count() const;

 private:
  struct Entry {
    RoutineId id = 0;
    const Component* owner = nullptr;
    Routine::Handle handle{};
    bool dead = false;
  };
  /// Resumes one entry; returns false when it finished or was stopped while running.
  void Resume(std::size_t index, std::uint64_t frame);
  void Compact();

  std::vector<Entry> m_entries;
  RoutineId m_nextId = 1;
  int m_depth = 0;  // >0 while a routine runs: removal is deferred
};

}  // namespace engine
