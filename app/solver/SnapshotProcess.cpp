/*
 * Turns one process that has built a level into a tree of waiting copies of it. The first process
 * maps the shared block, builds the level, reports its state and enters the serving loop, where a
 * wake-up hands it a list of orders. For each order a process forks, or itself becomes the child,
 * plays under the child's slot and goes back to waiting there. Playing, forking and building the
 * level hold the family's job semaphore, which is given back before a report is posted.
 */
#include "app/solver/SnapshotProcess.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/solver/SnapshotShared.h"
#include "engine/platform/Log.h"
#include "game/ball/Ball.h"
#include "game/play/GameManager.h"
#include "game/play/HeldButtons.h"
#include "game/play/LevelSession.h"

namespace app {

using namespace snapshot;

namespace {

/// Waits for a command; false when the owner is gone (the process should end).
bool WaitWake(Block* sh, Slot& s) {
  for (;;) {
    // sem_timedwait takes an absolute deadline, so it is worked out afresh on every pass; a
    // timeout only leads to the check on the owner below.
    timespec ts = After(kOwnerCheck);
    if (sem_timedwait(&s.wake, &ts) == 0) return true;
    if (errno == EINTR) continue;
    // Signal 0 delivers nothing and only tests whether the process exists; any error but ESRCH
    // counts as still alive.
    if (kill(sh->owner, 0) != 0 && errno == ESRCH) return false;
  }
}

void ReportFailure(Block* sh, int slot, const std::string& why) {
  Slot& s = sh->slots()[slot];
  s.ok = 0;
  s.eventCount = 0;
  std::snprintf(s.error, sizeof s.error, "%s", why.c_str());
  // Stored after the other fields, because it marks the report as written; the post comes last so
  // that whoever wakes finds the flag set.
  s.ready.store(1);
  Post(sh->done);
}

void Report(Block* sh, int slot, const app::PlayState& state, const std::vector<engine::ReplayEvent>& events,
            std::size_t first) {
  Slot& s = sh->slots()[slot];
  s.state = state;
  s.eventCount = 0;
  s.ok = 1;
  // Starts at `first` because the list still holds the presses of earlier segments, copied by the
  // fork. 24 new events fit; a 25th turns the report into a failure.
  for (std::size_t i = first; i < events.size(); ++i) {
    if (s.eventCount == kMaxEvents) {
      s.ok = 0;
      std::snprintf(s.error, sizeof s.error, "too many events in one segment");
      break;
    }
    s.events[s.eventCount++] = {events[i].step,
                                static_cast<std::uint8_t>(events[i].action == engine::ReplayAction::Press),
                                ButtonIndex(events[i].button)};
  }
  s.ready.store(1);
  Post(sh->done);
}

bool AtGate(const game::GameManager& gm) {
  const game::Ball* b = gm.GetBall();
  return b != nullptr && b->status == game::Ball::BallStatus::Win;
}

/// Plays one segment in this (just forked) process and reports it.
void PlaySegment(Block* sh, int slot, game::LevelSession& session, game::HeldButtons& driver,
                 std::uint8_t held, int steps) {
  Take(sh->jobs[sh->slots()[slot].tree]);
  const double t0 = Now();
  // Marks where this segment's events begin, so it must be read before the first Hold.
  const std::size_t first = driver.events().size();
  driver.Hold(held);
  // Counted from the inherited step: a parent at step 300 and an order of 50 steps play up to 350.
  const std::uint64_t end = driver.step() + static_cast<std::uint64_t>(steps);
  while (driver.step() < end && session.Outcome() == engine::ReplayOutcome::Playing &&
         !AtGate(session.manager()))
    session.Step();
  if (AtGate(session.manager())) {
    // The controls are frozen in the gate; let go and play on to the win.
    driver.Hold(0);
    // The 600 steps count from the arrival at the gate, not from the start of the segment.
    const std::uint64_t cap = driver.step() + kWinSteps;
    while (session.Outcome() == engine::ReplayOutcome::Playing && driver.step() < cap) session.Step();
  }
  const app::PlayState state = app::ReadPlayState(session.engine(), session.manager(), driver.step());
  sh->slots()[slot].playSeconds = Now() - t0;
  // Given back only after the state is read, so the family's next job starts when this one's play
  // is over.
  Post(sh->jobs[sh->slots()[slot].tree]);
  Report(sh, slot, state, driver.events(), first);
}

/// Plays a held history from the untouched level in this (just forked) process.
void PlayScript(Block* sh, int slot, game::LevelSession& session, game::HeldButtons& driver,
                const Order& order, const std::vector<Hold>& holds) {
  Take(sh->jobs[sh->slots()[slot].tree]);
  const double t0 = Now();
  std::size_t next = 0;
  // Changes due at or before the current step go in before it is played: with holds at 0 and 40,
  // the second one takes effect just before the step from 40 to 41.
  while (driver.step() < order.target && session.Outcome() == engine::ReplayOutcome::Playing) {
    while (next < holds.size() && holds[next].step <= driver.step()) driver.Hold(holds[next++].held);
    session.Step();
  }
  const app::PlayState state = app::ReadPlayState(session.engine(), session.manager(), driver.step());
  sh->slots()[slot].playSeconds = Now() - t0;
  Post(sh->jobs[sh->slots()[slot].tree]);
  // Passing the list's full size as the start leaves no events to copy, so a long history cannot
  // overflow the slot.
  Report(sh, slot, state, driver.events(), driver.events().size());
}

}  // namespace

[[noreturn]] void Serve(Block* sh, int slot, game::LevelSession& session, game::HeldButtons& driver) {
  for (;;) {
    // Looked up anew on each round, since a child goes on in this loop under another slot.
    Slot& s = sh->slots()[slot];
    if (!WaitWake(sh, s)) _exit(0);
    if (s.command == kBranch || s.command == kReplay) {
      // Read every order before the first fork: the owner may reuse the space once a child reports.
      const int command = s.command;
      const bool keep = s.keep != 0;
      std::vector<Order> orders(sh->orders + s.firstOrder, sh->orders + s.firstOrder + s.orderCount);
      std::vector<std::vector<Hold>> holds(orders.size());
      for (std::size_t i = 0; i < orders.size(); ++i)
        holds[i].assign(sh->holds + orders[i].firstHold,
                        sh->holds + orders[i].firstHold + orders[i].holdCount);
      bool isChild = false;
      for (std::size_t i = 0; i < orders.size() && !isChild; ++i) {
        const Order& o = orders[i];
        // Three orders without `keep` cost two forks, and the third is played here; with `keep`
        // all three are forked and this state stays untouched.
        if (!keep && i + 1 == orders.size()) {
          // The spent parent plays the last order itself: one fork fewer.
          s.alive.store(0);
          // `s` still refers to the old slot, which was given up above; from here on the process
          // answers for the child's slot.
          slot = o.child;
          sh->slots()[slot].pid.store(getpid());
          sh->slots()[slot].forkSeconds = 0;
        } else {
          // Forking is work too: it waits for a job like playing does.
          Take(sh->jobs[sh->slots()[slot].tree]);
          const double t0 = Now();
          const pid_t pid = fork();
          // Parent and failed fork both give the job back here. The child must not, since one Take
          // allows one Post; it takes the job itself when it plays.
          if (pid != 0) {
            sh->slots()[o.child].forkSeconds = Now() - t0;
            Post(sh->jobs[sh->slots()[slot].tree]);
          }
          if (pid > 0) {
            sh->slots()[o.child].pid.store(pid);
            continue;
          }
          if (pid < 0) {
            ReportFailure(sh, o.child, std::string("fork failed: ") + std::strerror(errno));
            continue;
          }
          slot = o.child;
          sh->slots()[slot].pid.store(getpid());
        }
        if (command == kBranch)
          PlaySegment(sh, slot, session, driver, o.held, o.steps);
        else
          PlayScript(sh, slot, session, driver, o, holds[i]);
        isChild = true;
      }
      // A child now waits as a snapshot of its own, even after a failed play. Only a command
      // without orders and without `keep` falls through to the end.
      if (isChild || keep) continue;
    }
    // Branched or told to end: this state is spent.
    s.alive.store(0);
    // Skips exit handlers and the flushing of stdio buffers, which a fork copies from its parent.
    _exit(0);
  }
}

int RunSnapshotWorker(int fd, int tree, int slot, const std::string& levelPath) {
  struct stat st {};
  // The file must hold at least the Block before `maxSlots` can be read from the mapping.
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(sizeof(Block))) return 2;
  void* mem = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mem == MAP_FAILED) return 2;
  auto* sh = static_cast<Block*>(mem);
  if (slot < 0 || slot >= sh->maxSlots || tree < 0 || tree >= kMaxTrees) return 2;
  sh->slots()[slot].pid.store(getpid());
  // The level's own messages would repeat in every snapshot; errors come back in the report.
  engine::Log::SetEnabled(false);
  Take(sh->jobs[tree]);
  // Never deleted: Serve does not return, and every fork carries on with its own copy.
  auto* session = new game::LevelSession(levelPath);
  if (!session->ok()) {
    Post(sh->jobs[tree]);
    ReportFailure(sh, slot, session->error());
    sh->slots()[slot].alive.store(0);
    _exit(0);
  }
  auto* driver = new game::HeldButtons(session->engine(), session->target());
  const app::PlayState state = app::ReadPlayState(session->engine(), session->manager(), 0);
  Post(sh->jobs[tree]);
  Report(sh, slot, state, {}, 0);
  Serve(sh, slot, *session, *driver);
}

}  // namespace app
