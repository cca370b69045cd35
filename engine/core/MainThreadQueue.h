#pragma once
/// Work posted from other threads (network fetches, service callbacks) to run on the main
/// thread at the start of the next frame. The only lock in the engine lives here.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  /// Thread-safe.
  void Post(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(work));
  }
  /// Main thread: runs what was posted before this call, in order. Work posted while it
  /// runs waits for the next call.
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(m_mutex);
      batch.swap(m_pending);
    }
    for (auto& w : batch)
      if (w) w();
  }

 private:
  std::mutex m_mutex;
  std::vector<std::function<void()>> m_pending;
};

}  // namespace engine
