#pragma once
/// The soak (`ballquest --soak SECONDS`, tools/soak): every shipped replay played headless,
/// round after round, until SECONDS of wall time pass. Fails (exit 1) on a replay that ends
/// otherwise than it was recorded, on any error line of the log, and when the heap in use
/// after a round has grown more than 1 MB over what it was after the first round (caches
/// fill in the first). Prints one line per round.

#include <filesystem>

namespace app {

int RunSoak(double seconds, const std::filesystem::path& dataDir);

}  // namespace app
