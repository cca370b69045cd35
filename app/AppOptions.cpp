#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Ball Quest - roll, jump and stomp through hand-built levels."};
  cli.add_flag("--headless", out.headless, "Run without a window, on a virtual clock");
  cli.add_option("--seconds", out.seconds, "Headless: seconds of game time to run")
      ->check(CLI::Range(0.0, 86400.0));
  cli.add_option("--seed", out.seed, "Seed of the random source (0: from the clock)");
  cli.add_option("--data", out.dataDir, "Folder of the game's data")->check(CLI::ExistingDirectory);
  cli.add_option("--save-dir", out.saveDir, "Folder for the player's saved data");
  cli.add_flag("--log-off", out.logOff, "Switch the log off");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return std::nullopt;
}

}  // namespace app
