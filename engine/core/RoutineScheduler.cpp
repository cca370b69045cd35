/*
 * Keeps coroutine frames in a list and drives them through Start, which runs a routine to its
 * first wait, and Tick, which resumes those whose wait is over. Stopping or finishing only marks
 * an entry dead; Compact erases it and destroys its frame once no routine is running. That keeps
 * indices valid and never destroys a frame that is still executing.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

// The coroutine then reaches its final suspend point, so done() is true and Resume marks the entry
// dead as after a normal finish.
void Routine::promise_type::unhandled_exception() noexcept { Log::Error("routine ended by an exception"); }

void detail::RoutineAwait::await_suspend(Routine::Handle h) noexcept {
  h.promise().wait = std::move(wait);
  // Set after the move, which overwrites the whole wait. Resume stored resumedFrame before the
  // routine ran.
  h.promise().wait.frameQueued = h.promise().resumedFrame;
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : m_entries)
    if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, std::uint64_t frame) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const RoutineId id = m_nextId++;
  m_entries.push_back({id, owner, h, false});
  Resume(m_entries.size() - 1, frame);
  const bool alive =
      std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id && !e.dead; });
  if (m_depth == 0) Compact();
  return alive ? id : 0;
}

void RoutineScheduler::Resume(std::size_t index, std::uint64_t frame) {
  Routine::Handle h = m_entries[index].handle;
  h.promise().resumedFrame = frame;
  const RoutineId id = m_entries[index].id;
  ++m_depth;
  h.resume();
  --m_depth;
  // The vector may have grown (a routine started another): find the entry again by id.
  for (Entry& e : m_entries) {
    if (e.id != id) continue;
    if (h.done()) e.dead = true;
    break;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : m_entries)
    if (e.id == id) e.dead = true;
  if (m_depth == 0) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (Entry& e : m_entries)
    if (e.owner == owner) e.dead = true;
  if (m_depth == 0) Compact();
}

void RoutineScheduler::Tick(double scaledDelta, double realDelta, std::uint64_t frame) {
  // Routines started during this loop are appended past `count` and have already run up to their
  // first wait.
  const std::size_t count = m_entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (m_entries[i].dead) continue;
    // This refers into the coroutine frame, not the vector, so it survives growth of m_entries.
    RoutineWait& w = m_entries[i].handle.promise().wait;
    if (w.frameQueued >= frame) continue;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::NextFrame:
        ready = true;
        break;
      case RoutineWait::Kind::ScaledSeconds:
        w.remaining -= scaledDelta;
        // The tolerance absorbs rounding left by repeated subtraction, which could otherwise cost
        // an extra frame.
        ready = w.remaining <= 1e-9;
        break;
      case RoutineWait::Kind::RealSeconds:
        w.remaining -= realDelta;
        ready = w.remaining <= 1e-9;
        break;
      case RoutineWait::Kind::Until:
        // An empty predicate counts as true, so it cannot block forever.
        ready = !w.until || w.until();
        break;
    }
    if (ready && !m_entries[i].dead) Resume(i, frame);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  // Destroying a frame can run destructors of its locals, which may stop other routines:
  // take the dead entries out first, then destroy them.
  std::vector<Routine::Handle> doomed;
  auto it = std::remove_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    if (!e.dead) return false;
    doomed.push_back(e.handle);
    return true;
  });
  m_entries.erase(it, m_entries.end());
  for (Routine::Handle h : doomed) h.destroy();
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.dead; }));
}

}  // namespace engine
