#pragma once
/// The command line of `ballquest`.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
  bool headless = false;      ///< run without a window even when a display exists
  double seconds = 3.0;       ///< headless: virtual seconds to run
  std::uint32_t seed = 0;     ///< 0: seeded from the clock
  std::string dataDir;        ///< "" : the data folder of the build
  std::string saveDir;        ///< "" : the user's save folder
  bool logOff = false;
};

/// Parses argv. Returns the process exit code when the program should stop now (--help,
/// a bad option), nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
