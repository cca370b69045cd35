#pragma once
/// Saved states of a level in play, kept as forked processes: a process's memory is the
/// whole state (engine, physics world, routines, tweens), so `fork()` copies it exactly and
/// cheaply (pages are shared until written). Every snapshot process waits on its own slot in
/// a shared memory block; `Branch` tells one to fork a child per held set, each child plays
/// its segment and reports.
///
/// Two things the kernel does make forking dear, and shape the pool:
///  - all processes that descend from one image share its reverse-map roots, and a fork
///    locks them: forks in one family run one at a time. So the pool starts `trees`
///    families, each a fresh image of the game (`workerExe --solver-worker ...`, an exec,
///    not a fork of the owner), and each family plays or forks one thing at a time.
///  - each generation lengthens every mapping's reverse-map chain, so a state many segments
///    deep forks ever slower. `Replay` makes states again from a family's untouched first
///    snapshot by playing their whole held history (the deterministic game reaches the very
///    same state), at a short chain, spread over the families.
///
/// The pool's owner becomes the child subreaper, so the orphaned snapshots (a branched parent
/// ends) stay its children and are reaped; the destructor ends every process it started, by
/// id. Snapshots end by themselves when the owner is gone.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/solver/PlayState.h"
#include "engine/level/Replay.h"

namespace app {

namespace snapshot {
struct Block;
}

class SnapshotPool {
 public:
  /// What one child plays from its parent's state.
  struct Task {
    int parent = -1;        ///< slot of the snapshot to branch from
    std::uint8_t held = 0;  ///< `game::HeldButton` bits held for the segment
    int steps = 0;          ///< physics steps to play (a ball drawn into the gate plays on to the win)
  };
  /// A held history: the set held from each step on, by step.
  struct Script {
    std::vector<std::pair<std::uint64_t, std::uint8_t>> holds;
    std::uint64_t steps = 0;  ///< play up to this step
  };
  /// What a child reports.
  struct Outcome {
    bool ok = false;
    app::PlayState state;
    std::vector<engine::ReplayEvent> events;  ///< the presses and releases of a segment
    double forkSeconds = 0;                   ///< the parent's time in fork() for this child
    double playSeconds = 0;  ///< the child's time playing (copying the pages it writes included)
    std::string error;
  };

  /// Up to `maxSlots` live snapshots in `trees` families (one plays at a time in each).
  /// `workerExe` is the game's executable (it must answer `--solver-worker`).
  SnapshotPool(int trees, int maxSlots, std::string workerExe);
  ~SnapshotPool();
  SnapshotPool(const SnapshotPool&) = delete;
  SnapshotPool& operator=(const SnapshotPool&) = delete;

  /// Starts every family with the level `levelPath` (data-relative) built and not yet
  /// stepped, and answers with the state at step 0; false with `error` set.
  bool Start(const std::string& levelPath, app::PlayState& state, std::string& error);
  /// The untouched level's snapshot of family `tree` (branching it keeps it).
  int Root(int tree) const {
    return tree >= 0 && tree < static_cast<int>(m_roots.size()) ? m_roots[static_cast<std::size_t>(tree)]
                                                                : -1;
  }
  /// Branches every task's parent (the tasks of one parent adjacent) and waits for every
  /// child; the children's slots and reports, in task order (slot -1 when the child could
  /// not be made or failed). The parents are gone afterwards, but for the families' first
  /// snapshots.
  std::vector<int> Branch(const std::vector<Task>& tasks, std::vector<Outcome>& outcomes);
  /// Makes each script's state again from an untouched level, spread over the families;
  /// slots and reports as for `Branch` (the reports carry no events).
  std::vector<int> Replay(const std::vector<Script>& scripts, std::vector<Outcome>& outcomes);
  /// Ends the snapshot in `slot`.
  void Release(int slot);
  /// Ends every snapshot but the families' first ones.
  void ReleaseAll();
  /// Snapshots alive now.
  int live() const;
  /// Which family a slot's snapshot is in.
  int TreeOf(int slot) const;
  int trees() const { return m_trees; }

 private:
  int Allocate(int tree);
  void WaitReports(const std::vector<int>& slots, std::vector<Outcome>& outcomes);
  /// Waits for the reports of every live slot of `slots` into `outcomes` (by position), then
  /// releases the slots whose play failed (set to -1) and reaps finished processes.
  void CollectOutcomes(std::vector<int>& slots, std::vector<Outcome>& outcomes);
  void Reap();
  void EndAll();
  void Track(int pid);

  snapshot::Block* m_shared = nullptr;
  int m_fd = -1;
  std::size_t m_bytes = 0;
  int m_trees = 1;
  int m_maxSlots = 0;
  std::string m_exe;
  std::vector<bool> m_used;
  std::vector<int> m_roots;  // per family: its untouched first snapshot
  std::set<int> m_started;   // every process started and not yet reaped
  std::size_t m_nextOrder = 0;
  std::size_t m_nextHold = 0;
};

}  // namespace app
