/*
 * Runs families of level processes that report through one shared memory block. Start launches a
 * root worker per family; Branch and Replay then write orders into the block, wake the processes
 * that carry them out and wait for the new snapshots' reports. Each slot stands for one process,
 * with m_used as this side's claim on it and `alive` as the sign that its process may still exist.
 * Start must succeed before the other two can do anything, and EndAll kills whatever was started.
 */
#include "app/solver/SnapshotPool.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "app/solver/SnapshotShared.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace app {

using namespace snapshot;

SnapshotPool::SnapshotPool(int trees, int maxSlots, std::string workerExe)
    : m_trees(std::clamp(trees, 1, kMaxTrees)),
      m_maxSlots(std::max(maxSlots, 1)),
      m_exe(std::move(workerExe)) {
  // One block holds the header and, behind it, the slot array, so its size is fixed here for the
  // pool's whole life.
  m_bytes = sizeof(Block) + sizeof(Slot) * static_cast<std::size_t>(m_maxSlots);
  // A memory file, so the families (fresh images after exec) can map the same block.
  m_fd = memfd_create("ballquest-solver", 0);
  // A new memory file is empty; without the resize, touching the mapped pages would raise SIGBUS.
  if (m_fd < 0 || ftruncate(m_fd, static_cast<off_t>(m_bytes)) != 0) {
    engine::Log::Error(std::string("solver: no shared memory: ") + std::strerror(errno));
    // Leaves m_shared unset, which the public methods check before they touch a slot.
    return;
  }
  void* mem = mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
  if (mem == MAP_FAILED) {
    engine::Log::Error(std::string("solver: no shared memory: ") + std::strerror(errno));
    return;
  }
  m_shared = new (mem) Block();
  m_shared->owner = getpid();
  m_shared->maxSlots = m_maxSlots;
  // The second argument shares the semaphore between processes. `done` starts at 0 and counts
  // reports; each `jobs` entry starts at 1, so one process at a time can hold it.
  sem_init(&m_shared->done, 1, 0);
  for (int t = 0; t < kMaxTrees; ++t) sem_init(&m_shared->jobs[t], 1, 1);
  for (int i = 0; i < m_maxSlots; ++i) {
    Slot* s = new (&m_shared->slots()[i]) Slot();
    sem_init(&s->wake, 1, 0);
    s->alive.store(0);
    s->ready.store(0);
    s->pid.store(0);
    s->tree = 0;
  }
  m_used.assign(static_cast<std::size_t>(m_maxSlots), false);
  // Orphaned snapshots (a branched parent ends) come back to us to be reaped.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
}

SnapshotPool::~SnapshotPool() {
  if (m_shared != nullptr) {
    // The processes go first, since they may still be waiting on the semaphores destroyed below.
    EndAll();
    for (int i = 0; i < m_maxSlots; ++i) sem_destroy(&m_shared->slots()[i].wake);
    sem_destroy(&m_shared->done);
    for (int t = 0; t < kMaxTrees; ++t) sem_destroy(&m_shared->jobs[t]);
    munmap(m_shared, m_bytes);
  }
  if (m_fd >= 0) close(m_fd);
}

void SnapshotPool::EndAll() {
  // Every process started (each is recorded as it is made), ended by id and waited for: a
  // snapshot still dying would otherwise be left behind as a zombie.
  for (int i = 0; i < m_maxSlots; ++i) Track(m_shared->slots()[i].pid.load());
  for (int i = 0; i < m_maxSlots; ++i) m_used[static_cast<std::size_t>(i)] = false;
  m_roots.clear();
  for (pid_t pid : m_started) kill(pid, SIGKILL);
  // At most 5000 rounds of 2 ms, about 10 s. Reap comes first in each round because a zombie still
  // answers kill(pid, 0) and would stay in the set.
  for (int tries = 0; tries < 5000 && !m_started.empty(); ++tries) {
    Reap();
    for (auto it = m_started.begin(); it != m_started.end();)
      it = kill(*it, 0) != 0 && errno == ESRCH ? m_started.erase(it) : std::next(it);
    if (!m_started.empty()) usleep(2000);
  }
  for (int i = 0; i < m_maxSlots; ++i) m_shared->slots()[i].alive.store(0);
}

// Ids of 0 or less are dropped: kill would take them as a process group or as every process it may
// signal.
void SnapshotPool::Track(int pid) {
  if (pid > 0) m_started.insert(pid);
}

// Collects whichever children have ended, adopted orphans included, without blocking for those
// still running.
void SnapshotPool::Reap() {
  int status = 0;
  pid_t pid;
  while ((pid = waitpid(-1, &status, WNOHANG)) > 0) m_started.erase(pid);
}

// Counts `alive`, not m_used, so a branched or released snapshot is included until it has left.
int SnapshotPool::live() const {
  if (m_shared == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < m_maxSlots; ++i) n += m_shared->slots()[i].alive.load() ? 1 : 0;
  return n;
}

int SnapshotPool::TreeOf(int slot) const {
  return m_shared != nullptr && slot >= 0 && slot < m_maxSlots ? m_shared->slots()[slot].tree : -1;
}

// A slot is free when this side has given it up and its process is gone. A process killed before
// it could clear `alive` is recognised by ESRCH. Returns -1 when no slot is free.
int SnapshotPool::Allocate(int tree) {
  for (int i = 0; i < m_maxSlots; ++i) {
    Slot& s = m_shared->slots()[i];
    if (m_used[static_cast<std::size_t>(i)]) continue;
    if (s.alive.load()) {
      // A process that died without clearing its slot (a crash) leaves it to us.
      const pid_t pid = s.pid.load();
      if (pid <= 0 || kill(pid, 0) == 0 || errno != ESRCH) continue;
    }
    m_used[static_cast<std::size_t>(i)] = true;
    s.tree = tree;
    s.alive.store(1);
    // Clears the previous tenant's report, or a reader could take it for the new process's.
    s.ready.store(0);
    s.pid.store(0);
    s.command = kNone;
    s.keep = 0;
    s.ok = 0;
    s.eventCount = 0;
    s.error[0] = '\0';
    s.forkSeconds = 0;
    s.playSeconds = 0;
    return i;
  }
  return -1;
}

// Succeeds only if every family starts: one failure ends them all. `state` comes from the first
// root.
bool SnapshotPool::Start(const std::string& levelPath, app::PlayState& state, std::string& error) {
  if (m_shared == nullptr) {
    error = "no shared memory for the snapshots";
    return false;
  }
  std::fflush(stdout);
  std::fflush(stderr);
  const std::string data = engine::DataRoot().string();
  std::vector<int> roots;
  for (int t = 0; t < m_trees; ++t) {
    const int slot = Allocate(t);
    if (slot < 0) {
      error = "no free snapshot slot";
      break;
    }
    const std::string fd = std::to_string(m_fd), tree = std::to_string(t), slotText = std::to_string(slot);
    const pid_t pid = fork();
    if (pid == 0) {
      const char* argv[] = {m_exe.c_str(),     "--data",   data.c_str(), "--log-off",
                            "--solver-worker", fd.c_str(), tree.c_str(), slotText.c_str(),
                            levelPath.c_str(), nullptr};
      execv(m_exe.c_str(), const_cast<char* const*>(argv));
      // Reached only if exec fails; _exit leaves without running the exit handlers copied from
      // this process.
      _exit(127);
    }
    if (pid < 0) {
      error = std::string("fork failed: ") + std::strerror(errno);
      m_used[static_cast<std::size_t>(slot)] = false;
      m_shared->slots()[slot].alive.store(0);
      break;
    }
    m_shared->slots()[slot].pid.store(pid);
    Track(pid);
    roots.push_back(slot);
  }
  // A worker that could not start (exec failed) never reports; give it a few seconds.
  std::vector<Outcome> outcomes;
  // Waits for as many reports as there are roots, in whatever order they come. An interrupted wait
  // resumes with the same deadline; after a timeout the `ready` flags below show which root is
  // missing.
  for (std::size_t n = 0; n < roots.size(); ++n) {
    timespec ts = After(30);
    int r;
    while ((r = sem_timedwait(&m_shared->done, &ts)) != 0 && errno == EINTR) {
    }
    if (r != 0) break;
  }
  for (int slot : roots) {
    Slot& s = m_shared->slots()[slot];
    if (!s.ready.load() || !s.ok) {
      if (error.empty())
        error = s.ready.load() ? std::string(s.error) : "the snapshot worker " + m_exe + " did not start";
      continue;
    }
    if (m_roots.empty()) state = s.state;
    m_roots.push_back(slot);
  }
  if (!error.empty() || m_roots.empty()) {
    if (error.empty()) error = "no snapshot worker started";
    EndAll();
    return false;
  }
  return true;
}

// Tasks of one parent must be adjacent, as each run of them becomes a single wake-up. Two parents
// with six tasks each get orders 0-5 and 6-11. A parent that isn't a root is used up by its run,
// so a later run naming it is skipped and its slots stay -1.
std::vector<int> SnapshotPool::Branch(const std::vector<Task>& tasks, std::vector<Outcome>& outcomes) {
  std::vector<int> slots(tasks.size(), -1);
  outcomes.assign(tasks.size(), Outcome{});
  if (m_shared == nullptr) return slots;
  m_nextOrder = 0;
  std::size_t i = 0;
  while (i < tasks.size()) {
    const int parent = tasks[i].parent;
    std::size_t j = i;
    while (j < tasks.size() && tasks[j].parent == parent) ++j;
    if (parent < 0 || parent >= m_maxSlots || !m_used[static_cast<std::size_t>(parent)] ||
        m_nextOrder + (j - i) > kMaxOrders) {
      i = j;
      continue;
    }
    Slot& p = m_shared->slots()[parent];
    const bool root = std::find(m_roots.begin(), m_roots.end(), parent) != m_roots.end();
    const std::size_t first = m_nextOrder;
    for (std::size_t k = i; k < j; ++k) {
      const int c = Allocate(p.tree);
      // A task without a slot keeps -1 and takes no order, so the parent's range has no holes.
      if (c < 0) continue;
      slots[k] = c;
      m_shared->orders[m_nextOrder++] = {c, tasks[k].held, tasks[k].steps, 0, 0, 0};
    }
    // Roots stay for later calls; other parents are not kept.
    p.keep = root ? 1 : 0;
    p.firstOrder = first;
    p.orderCount = m_nextOrder - first;
    p.command = kBranch;
    if (!root) m_used[static_cast<std::size_t>(parent)] = false;  // it clears `alive` as it leaves
    // Posted last, so the parent finds its orders and command complete when it wakes.
    Post(p.wake);
    i = j;
  }
  CollectOutcomes(slots, outcomes);
  return slots;
}

std::vector<int> SnapshotPool::Replay(const std::vector<Script>& scripts, std::vector<Outcome>& outcomes) {
  std::vector<int> slots(scripts.size(), -1);
  outcomes.assign(scripts.size(), Outcome{});
  if (m_shared == nullptr || m_roots.empty()) return slots;
  std::size_t holds = 0;
  for (const Script& s : scripts) holds += s.holds.size();
  // Too much for the shared arrays: nothing is started and every slot is -1.
  if (scripts.size() > kMaxOrders || holds > kMaxHolds) return slots;
  m_nextOrder = 0;
  m_nextHold = 0;
  // Script k goes to family k mod n: the families share the work evenly.
  const std::size_t n = m_roots.size();
  for (std::size_t t = 0; t < n; ++t) {
    Slot& p = m_shared->slots()[m_roots[t]];
    const std::size_t first = m_nextOrder;
    // With 2 families and 5 scripts, the first takes 0, 2 and 4, the second 1 and 3.
    for (std::size_t k = t; k < scripts.size(); k += n) {
      const int c = Allocate(p.tree);
      if (c < 0) continue;
      slots[k] = c;
      const Script& s = scripts[k];
      // The holds of all scripts lie in one flat array; an order carries its start index and
      // count.
      m_shared->orders[m_nextOrder++] = {c, 0, 0, s.steps, m_nextHold, s.holds.size()};
      for (const auto& [step, held] : s.holds) m_shared->holds[m_nextHold++] = {step, held};
    }
    // A family without orders isn't woken.
    if (m_nextOrder == first) continue;
    p.keep = 1;
    p.firstOrder = first;
    p.orderCount = m_nextOrder - first;
    p.command = kReplay;
    Post(p.wake);
  }
  CollectOutcomes(slots, outcomes);
  return slots;
}

void SnapshotPool::CollectOutcomes(std::vector<int>& slots, std::vector<Outcome>& outcomes) {
  std::vector<int> waited;
  for (int s : slots)
    if (s >= 0) waited.push_back(s);
  std::vector<Outcome> reports;
  WaitReports(waited, reports);
  // `w` moves only past real slots, as reports exist for those alone: slots {4, -1, 7} put report
  // 0 at index 0 and report 1 at index 2.
  for (std::size_t k = 0, w = 0; k < slots.size(); ++k) {
    if (slots[k] < 0) continue;
    outcomes[k] = std::move(reports[w++]);
    // A snapshot whose play failed is of no further use.
    if (!outcomes[k].ok) {
      Release(slots[k]);
      slots[k] = -1;
    }
  }
  Reap();
}

// `done` tells how many have reported, not which, so the first loop only counts and the second
// reads each slot. A timeout ends the counting; slots not ready are then treated as lost.
void SnapshotPool::WaitReports(const std::vector<int>& slots, std::vector<Outcome>& outcomes) {
  for (std::size_t n = 0; n < slots.size(); ++n) {
    timespec ts = After(kReportTimeout);
    int r;
    while ((r = sem_timedwait(&m_shared->done, &ts)) != 0 && errno == EINTR) {
    }
    if (r != 0) break;
  }
  outcomes.clear();
  for (int slot : slots) {
    Slot& s = m_shared->slots()[slot];
    // Snapshots are made by other processes, so this side learns their ids from the slots.
    Track(s.pid.load());
    Outcome o;
    if (!s.ready.load()) {
      // Stuck or lost: end it now, so it can never report into a later wait.
      const pid_t pid = s.pid.load();
      if (pid > 0) kill(pid, SIGKILL);
      o.error = "no report within " + std::to_string(kReportTimeout) + " s";
      outcomes.push_back(std::move(o));
      continue;
    }
    o.ok = s.ok != 0;
    o.state = s.state;
    o.forkSeconds = s.forkSeconds;
    o.playSeconds = s.playSeconds;
    o.error = s.error;
    for (int e = 0; e < s.eventCount && o.ok; ++e)
      o.events.push_back({s.events[e].step,
                          s.events[e].press ? engine::ReplayAction::Press : engine::ReplayAction::Release,
                          kButtonNames[s.events[e].button]});
    outcomes.push_back(std::move(o));
  }
}

// Giving up the claim makes a second call do nothing. The slot can't be handed out again until its
// process clears `alive` or is found dead.
void SnapshotPool::Release(int slot) {
  if (m_shared == nullptr || slot < 0 || slot >= m_maxSlots || !m_used[static_cast<std::size_t>(slot)])
    return;
  Slot& s = m_shared->slots()[slot];
  s.command = kExit;
  m_used[static_cast<std::size_t>(slot)] = false;
  Post(s.wake);
}

// Spares the roots, so the pool can still replay from them; unclaimed slots are ignored by
// Release.
void SnapshotPool::ReleaseAll() {
  for (int i = 0; i < m_maxSlots; ++i)
    if (std::find(m_roots.begin(), m_roots.end(), i) == m_roots.end()) Release(i);
}

}  // namespace app
