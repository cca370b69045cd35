#pragma once
/// The block of memory the solver's owner and its snapshot processes share (internal to the
/// solver): one slot per snapshot, the orders of a command, the held histories to replay,
/// and the semaphores. Plain data only: every process maps the same bytes.
#include <semaphore.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/solver/PlayState.h"

namespace app::snapshot {

/// Presses and releases one segment may report.
constexpr int kMaxEvents = 24;
/// Bytes of a report's error text.
constexpr int kMaxError = 480;
/// Children one command may order, and held changes one replay command may carry, in all.
constexpr std::size_t kMaxOrders = 8192;
constexpr std::size_t kMaxHolds = 1 << 17;
/// A ball drawn into the gate plays on to the win, at most this long (physics steps).
constexpr int kWinSteps = 600;
/// A child that has not reported after this long is given up (seconds).
constexpr int kReportTimeout = 120;
/// How often a waiting snapshot checks that its owner still lives (seconds).
constexpr int kOwnerCheck = 1;

enum Command : int { kNone = 0, kBranch = 1, kReplay = 2, kExit = 3 };

/// What one child of a command is to do; written by the owner, read by the parent before it forks.
struct Order {
  int child;
  std::uint8_t held;
  int steps;
  std::uint64_t target;
  std::size_t firstHold;
  std::size_t holdCount;
};

/// From `step` on, the set `held` (`game::HeldButton` bits).
struct Hold {
  std::uint64_t step;
  std::uint8_t held;
};

/// A replay event as plain bytes.
struct WireEvent {
  std::uint64_t step;
  std::uint8_t press;
  std::uint8_t button;  // 0 right, 1 left, 2 jump
};

/// One snapshot's mailbox: its command in, its report out.
struct Slot {
  sem_t wake;
  int tree;
  std::atomic<int> alive;  // a process owns the slot (cleared by it just before it exits)
  std::atomic<int> ready;  // the report below is written
  std::atomic<pid_t> pid;
  // Owner to snapshot.
  int command;
  int keep;
  std::size_t firstOrder;
  std::size_t orderCount;
  // Child to owner.
  int ok;
  app::PlayState state;
  int eventCount;
  WireEvent events[kMaxEvents];
  char error[kMaxError];
  double forkSeconds;
  double playSeconds;
};

inline constexpr const char* kButtonNames[] = {"right", "left", "jump"};

inline std::uint8_t ButtonIndex(const std::string& name) {
  for (std::uint8_t i = 0; i < 3; ++i)
    if (name == kButtonNames[i]) return i;
  return 0;
}

inline timespec After(int seconds) {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  ts.tv_sec += seconds;
  return ts;
}

inline double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// Snapshot families a pool may start.
constexpr int kMaxTrees = 64;

/// The whole shared block; the slots follow it in memory.
struct Block {
  sem_t done;
  sem_t jobs[kMaxTrees];  // one thing plays (or forks) at a time in each family
  pid_t owner;
  int maxSlots;
  Order orders[kMaxOrders];
  Hold holds[kMaxHolds];
  Slot* slots() { return reinterpret_cast<Slot*>(this + 1); }
};

/// Semaphore operations that ride out signals.
inline void Post(sem_t& sem) {
  while (sem_post(&sem) != 0 && errno == EINTR) {
  }
}

inline void Take(sem_t& sem) {
  while (sem_wait(&sem) != 0 && errno == EINTR) {
  }
}

}  // namespace app::snapshot
