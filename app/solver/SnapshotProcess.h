#pragma once
/// The snapshot processes of the solver's pool (SnapshotPool.h tells the whole story): each
/// waits on its slot for a command, forks its children, plays their segments or held
/// histories and reports into the shared block.
#include <string>

namespace game {
class HeldButtons;
class LevelSession;
}  // namespace game

namespace app {

namespace snapshot {
struct Block;
}

/// The life of a snapshot process from its first report on: branch, replay or end, as the
/// owner tells it through `slot`. Never returns (a snapshot ends with `_exit`).
[[noreturn]] void Serve(snapshot::Block* block, int slot, game::LevelSession& session,
                        game::HeldButtons& driver);

/// The first process of a snapshot family, after the exec (`ballquest --solver-worker FD
/// TREE SLOT LEVEL`): maps the shared block from `fd`, builds the level, reports its state
/// and serves. Returns only when it cannot start (an exit code).
int RunSnapshotWorker(int fd, int tree, int slot, const std::string& levelPath);

}  // namespace app
