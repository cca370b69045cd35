#pragma once
/// The headless demo (`ballquest --demo`): the real game from boot, played as a player would
/// on a throwaway save folder. It taps Play on the home page, plays the first levels with
/// their shipped replays on the HUD's buttons, taps next level on each win presentation,
/// closes an interstitial when one shows, prints every step and writes screenshots.
/// Frames run on the virtual clock; only the frames shot are drawn.

#include <filesystem>
#include <string>

namespace CLI {
class App;
}
namespace engine {
class Engine;
class RenderSystem;
class UiSystem;
}  // namespace engine

namespace app {

struct DemoOptions {
  bool enabled = false;
  /// Levels to play from the first (the fourth one comes after an interstitial).
  int levels = 4;
  /// Where the screenshots go; "" : a fresh folder in the temp folder.
  std::string out;
};

DemoOptions& Demo();
void AddDemoOptions(CLI::App& cli);

/// A fresh, empty folder in the temp folder for the demo's save data.
std::filesystem::path DemoSaveFolder();

/// Runs the demo on a booting game (scene 0 loaded). Returns the exit code: 0 when every
/// step passed, 1 with the reason on stderr otherwise. `analyticsFile` (may be empty) is
/// read at the end to list the events the run reported.
int RunDemo(engine::Engine& engine, engine::RenderSystem& render, engine::UiSystem& ui,
            const std::filesystem::path& analyticsFile);

}  // namespace app
