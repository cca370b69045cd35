/*
 * Binds the command line's options to the fields of `out` with CLI11, then parses once.
 * AddLevelOptions and AddDemoOptions register theirs on the same parser before that parse, so one
 * command line can mix them. An empty result means the program goes on; otherwise it is the exit
 * code to end with. A field whose option is absent keeps the value it had on entry.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include "app/Demo.h"
#include "app/LevelCommands.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App cli{"Ball Quest - roll, jump and stomp through hand-built levels."};
  cli.add_flag("--headless", out.headless, "Run without a window (software renderer, virtual clock)");
  // The handle is kept to ask after the parse whether the option was given: the value cannot tell,
  // since `--seconds 3` equals the default.
  auto* seconds =
      cli.add_option("--seconds", out.seconds, "Seconds to run (headless: of game time; default 3)")
          ->check(CLI::Range(0.0, 86400.0));
  cli.add_option("--seed", out.seed, "Seed of the random source (0: from the clock)");
  cli.add_option("--data", out.dataDir, "Folder of the game's data")->check(CLI::ExistingDirectory);
  cli.add_option("--save-dir", out.saveDir, "Folder for the player's saved data");
  cli.add_flag("--log-off", out.logOff, "Switch the log off");
  cli.add_flag("--log", out.logAll,
               "Show every log line on the terminal (always written to ballquest.log in the save folder; "
               "the terminal shows warnings and errors only)");
  cli.add_option("--screenshot", out.screenshot, "Write a PNG of the frame after --frames frames, then quit");
  // The lower bound of 1 keeps 0 free to mean that no frame count was asked for.
  cli.add_option("--frames", out.frames,
                 "Run this many frames, then quit (with --screenshot: the frame shot)")
      ->check(CLI::Range(1, 10000000));
  cli.add_option("--width", out.width, "Window width in screen points (default 1280)")
      ->check(CLI::Range(160, 16384));
  cli.add_option("--height", out.height, "Window height in screen points (default 720)")
      ->check(CLI::Range(90, 16384));
  cli.add_flag("--fullscreen", out.fullscreen, "Start in fullscreen (F11 toggles)");
  // The leading `!` makes this a negated flag: giving --no-vsync stores false in `vsync`.
  cli.add_flag("!--no-vsync", out.vsync, "Do not wait for the display; pace to 60 fps by sleeping");
  cli.add_option("--frame-step", out.frameStep,
                 "Windowed: advance the game this many seconds each frame, whatever the clock says "
                 "(0.02: one physics step a frame, as replays were recorded)")
      ->check(CLI::Range(0.0, 0.25));
  cli.add_flag("--overlay", out.overlay, "Start with the debug overlay shown (F3 toggles)");
  cli.add_option(
      "--scene", out.scene,
      "Open a demo scene document under the data folder (scenes/demo.json) instead of booting the game");
  cli.add_option("--root", out.root,
                 "Development switch over data/settings/root.json, key=value (repeatable): testLevel=true, "
                 "levelTest=N, isTestADS=true, enableLog=true (switches the log off), deleteData=true");
  cli.add_flag("--notifications", out.listNotifications,
               "List the local notifications scheduled in the save folder (soonest first), then quit");
  cli.add_option(
      "--scripted-session", out.sessionJournal,
      "Play a scripted session (earn, buy, win) in real time on --save-dir, appending every state of "
      "the record to this journal, until killed or --seconds pass (tools/killtest)");
  AddLevelOptions(cli);
  AddDemoOptions(cli);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here too. exit() prints the help or the error and returns 0 for help, nonzero
    // for a bad option.
    return cli.exit(e);
  }
  // The count is known only once parse has run.
  out.secondsGiven = seconds->count() > 0;
  return std::nullopt;
}

}  // namespace app
