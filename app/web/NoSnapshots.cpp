// The solver's snapshot pool in a page: a page cannot fork, so the pool never starts and
// `--solve` answers with the reason (the level author's tools run on the desktop).
#include "app/solver/SnapshotPool.h"
#include "app/solver/SnapshotProcess.h"

namespace app {

namespace {
constexpr const char* kNoProcesses = "the solver plays in forked processes, which a page has not";
}

SnapshotPool::SnapshotPool(int trees, int maxSlots, std::string workerExe)
    : m_trees(trees), m_maxSlots(maxSlots), m_exe(std::move(workerExe)) {}

SnapshotPool::~SnapshotPool() = default;

bool SnapshotPool::Start(const std::string&, app::PlayState&, std::string& error) {
  error = kNoProcesses;
  return false;
}

std::vector<int> SnapshotPool::Branch(const std::vector<Task>& tasks, std::vector<Outcome>& outcomes) {
  outcomes.assign(tasks.size(), Outcome{});
  for (Outcome& o : outcomes) o.error = kNoProcesses;
  return std::vector<int>(tasks.size(), -1);
}

std::vector<int> SnapshotPool::Replay(const std::vector<Script>& scripts, std::vector<Outcome>& outcomes) {
  outcomes.assign(scripts.size(), Outcome{});
  for (Outcome& o : outcomes) o.error = kNoProcesses;
  return std::vector<int>(scripts.size(), -1);
}

void SnapshotPool::Release(int) {}
void SnapshotPool::ReleaseAll() {}
int SnapshotPool::live() const { return 0; }
int SnapshotPool::TreeOf(int) const { return -1; }

int RunSnapshotWorker(int, int, int, const std::string&) { return 1; }

}  // namespace app
