#pragma once
// Where the benches that start the game as a process find it: $BQ_BALLQUEST, else the
// ballquest built beside them (build/bench/... -> build/app/ballquest).
#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchgame {

inline std::string GamePath() {
  if (const char* p = std::getenv("BQ_BALLQUEST"); p && *p) return p;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "ballquest")
      .string();
}

}  // namespace benchgame
