// Ball Quest: wires the engine to its back ends and runs the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Registry.h"

namespace {

std::filesystem::path SaveFolder(const app::AppOptions& opt) {
  if (!opt.saveDir.empty()) return opt.saveDir;
  if (char* pref = SDL_GetPrefPath("BallQuest", "BallQuest")) {
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
  }
  return std::filesystem::temp_directory_path() / "ballquest";
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions opt;
  if (auto code = app::ParseOptions(argc, argv, opt)) return *code;
  if (opt.logOff) engine::Log::SetEnabled(false);
  if (!opt.dataDir.empty()) engine::SetDataRoot(opt.dataDir);

  game::RegisterGameTypes(engine::TypeRegistry::Global());

  const std::filesystem::path saveDir = SaveFolder(opt);
  std::error_code ec;
  std::filesystem::create_directories(saveDir, ec);
  engine::PreferenceStore prefs(saveDir);

  engine::Engine engine;
  const auto seed = opt.seed != 0 ? opt.seed
                                  : static_cast<std::uint32_t>(
                                        std::chrono::steady_clock::now().time_since_epoch().count());
  engine.random().Seed(seed);

  if (!opt.headless && HasDisplay())
    engine::Log::Info("Ball Quest: the window is not built yet; running headless");
  else
    engine::Log::Info("Ball Quest: no display, running headless");

  engine::HeadlessLoop loop(engine);
  const auto start = std::chrono::steady_clock::now();
  loop.RunSeconds(opt.seconds);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[160];
  std::snprintf(line, sizeof line, "Ball Quest: %llu frames (%.1f s of game time) in %.1f ms; save folder %s",
                static_cast<unsigned long long>(engine.time().frameCount), engine.time().unscaledTime, ms,
                saveDir.c_str());
  engine::Log::Info(line);
  return prefs.dirty() && !prefs.Save() ? 1 : 0;
}
