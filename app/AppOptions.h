#pragma once
/// The command line of `ballquest`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;      ///< run without a window even when a display exists
  double seconds = 3.0;       ///< headless: virtual seconds to run; windowed: only when given
  bool secondsGiven = false;  ///< --seconds was on the command line
  std::uint32_t seed = 0;     ///< 0: seeded from the clock
  std::string dataDir;        ///< "" : the data folder of the build
  std::string saveDir;        ///< "" : the user's save folder
  bool logOff = false;
  bool logAll = false;     ///< every log line on the terminal too, not only warnings and errors
  std::string screenshot;  ///< "" : none; else a PNG written after `frames` frames
  int frames = 0;          ///< > 0: stop after this many frames (the screenshot frame)
  int width = 1280;        ///< window (or off-screen) size, screen points
  int height = 720;
  bool fullscreen = false;         ///< start in desktop fullscreen (F11 toggles)
  bool vsync = true;               ///< off: pace to 60 fps with sleeps instead
  double frameStep = 0;            ///< > 0: each windowed frame advances the game this many seconds
  bool overlay = false;            ///< start with the F3 debug overlay shown
  std::string scene;               ///< "" : boot the game; else a demo scene document under the data folder
  std::vector<std::string> root;   ///< development switches, each "key=value" (see RootManager.h)
  bool listNotifications = false;  ///< print the save folder's scheduled notifications and quit
  std::string sessionJournal;      ///< "" : none; else the scripted session's journal (ScriptedSession.h)
};

/// Parses argv. Returns the process exit code when the program should stop now (--help,
/// a bad option), nothing to go on.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
