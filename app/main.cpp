// Ball Quest: wires the engine to its back ends and runs the game.
#include <SDL.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/AppOptions.h"
#include "app/Demo.h"
#include "app/DemoScene.h"
#include "app/LevelCommands.h"
#include "app/LevelPlay.h"
#include "app/PlatformApp.h"
#include "app/ScriptedSession.h"
#include "app/Services.h"
#include "app/UiDemo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePacer.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Localization.h"
#include "engine/ui/PlatformEvents.h"
#include "engine/ui/UiSystem.h"
#include "game/Registry.h"
#include "game/data/DataManager.h"
#include "game/frame/GameScenes.h"
#include "game/frame/RootManager.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path SaveFolder(const app::AppOptions& opt) {
  if (!opt.saveDir.empty()) return opt.saveDir;
  if (char* pref = SDL_GetPrefPath("BallQuest", "BallQuest")) {
    std::filesystem::path p(pref);
    SDL_free(pref);
    return p;
  }
  return std::filesystem::temp_directory_path() / "ballquest";
}

/// Removes a folder when main ends (the demo's throwaway save).
struct FolderRemoval {
  std::filesystem::path dir;
  ~FolderRemoval() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

// Milliseconds since the process was started (exec), from /proc; -1 when unknown.
double MsSinceExec() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  unsigned long long start = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) start = std::stoull(field);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
          static_cast<double>(start) / ticks) *
         1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto mainStart = Clock::now();
#ifdef __GLIBC__
  // Pixel buffers (rasters, surfaces, a scaled blit's copy) come and go in megabytes. glibc
  // raises its mmap threshold to the largest block freed, after which such buffers land in the
  // heap and stay resident when freed; a fixed threshold hands each one back on free.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  app::AppOptions opt;
  if (auto code = app::ParseOptions(argc, argv, opt)) return *code;
  if (opt.logOff) {
    engine::Log::SetEnabled(false);
    // The boot object's RootManager sets the log on its first frame; keep it off there too.
    opt.root.insert(opt.root.begin(), "enableLog=true");
  }
  {
    std::string rootError;
    if (!game::RootManager::CheckOverrides(opt.root, &rootError)) {
      std::fprintf(stderr, "ballquest: %s\n", rootError.c_str());
      return 2;
    }
  }
  if (!opt.dataDir.empty()) engine::SetDataRoot(opt.dataDir);

  // Every component type the game's data and the demo scene name; each engine made here
  // gets them.
  engine::TypeRegistry types;
  game::RegisterAllTypes(types);
  app::RegisterDemoTypes(types);
  // Touch and mouse reach the interface as fingers.
  engine::UiSystem::ConfigureSdlHints();
  if (auto code = app::RunLevelCommand(types)) return *code;

  const bool demo = app::Demo().enabled;
  FolderRemoval demoSave;
  if (demo) {
    // Never the player's save; the step lines go to stdout, the log keeps its warnings and errors.
    opt.headless = true;
    demoSave.dir = app::DemoSaveFolder();
    opt.saveDir = demoSave.dir.string();
    if (opt.seed == 0) opt.seed = 1;
    engine::Log::SetSink([](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Info) return;
      std::fprintf(stderr, "%s%.*s\n", level == engine::LogLevel::Error ? "error: " : "warning: ",
                   static_cast<int>(message.size()), message.data());
    });
  }
  const std::filesystem::path saveDir = SaveFolder(opt);
  if (opt.listNotifications) return app::PrintNotifications(saveDir);
  std::error_code ec;
  std::filesystem::create_directories(saveDir, ec);
  // Every line goes to the log file in the save folder; the terminal shows warnings and
  // errors (all with --log). The demo keeps its own terminal rule.
  std::unique_ptr<engine::LogFile> logFile;
  if (!demo) {
    logFile = std::make_unique<engine::LogFile>(saveDir / "ballquest.log");
    engine::Log::SetSink(
        [file = logFile.get(), all = opt.logAll](engine::LogLevel level, std::string_view message) {
          file->Write(level, message);
          if (!all && level == engine::LogLevel::Info) return;
          std::fprintf(stderr, "%s%.*s\n",
                       level == engine::LogLevel::Error     ? "error: "
                       : level == engine::LogLevel::Warning ? "warning: "
                                                            : "",
                       static_cast<int>(message.size()), message.data());
        });
  }
  struct SinkRelease {
    ~SinkRelease() { engine::Log::SetSink({}); }
  } sinkRelease;
  engine::PreferenceStore prefs(saveDir);
  if (prefs.lockedOut())
    engine::Log::Warning("Ball Quest: another copy of the game is using the save folder " + saveDir.string() +
                         "; this one plays without saving");

  // The engine goes before the store: the record is saved into it as the engine ends.
  engine::Engine engine;
  engine.types() = types;
  game::DataManager::SetPreferenceStore(engine, &prefs);
  game::RootManager::SetOverrides(engine, opt.root, nullptr);  // checked above
  // Analytics and remote configuration; they go before the engine (a fetch answers on its queue).
  std::string servicesError;
  const app::ServiceSettings serviceSettings =
      app::ServiceSettings::LoadFile("settings/services.json", &servicesError);
  if (!servicesError.empty())
    engine::Log::Error("services: settings/services.json: " + servicesError + "; using the defaults");
  const auto services = app::InstallServices(engine, saveDir, serviceSettings);
  // One physics world for every scene; levels, the ball and the demos all use it.
  engine::PhysicsWorld physics(engine);
  const auto seed =
      opt.seed != 0 ? opt.seed : static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
  engine.random().Seed(seed);

  // A window when a display exists, else the software renderer off screen.
  std::unique_ptr<engine::Graphics> gfx;
  engine::GraphicsDef def;
  def.width = opt.width;
  def.height = opt.height;
  def.vsync = opt.vsync;
  def.fullscreen = opt.fullscreen;
  std::string error;
  if (!opt.headless && engine::platform::HasDisplay()) {
    gfx = engine::Graphics::Create(def, &error);
    if (!gfx) engine::Log::Warning("Ball Quest: no window (" + error + "); running headless");
  } else {
    engine::Log::Info(opt.headless ? "Ball Quest: running headless (software renderer)"
                                   : "Ball Quest: no display, running headless (software renderer)");
  }
  if (!gfx) {
    def.headless = true;
    gfx = engine::Graphics::Create(def, &error);
    if (!gfx) {
      engine::Log::Error("Ball Quest: cannot draw at all: " + error);
      return 1;
    }
  }
  const bool windowed = !gfx->headless();
  const double deviceMs = std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count();
  // With a window the platform's events are pumped by the frame itself; made first, so it
  // runs before the interface that takes them.
  std::unique_ptr<engine::PlatformEvents> events;
  if (windowed) events = std::make_unique<engine::PlatformEvents>(engine);
  engine::RenderSystem render(engine, *gfx, saveDir / "cache" / "art");
  engine::UiSystem ui(engine, &render);
  if (events) {
    events->SetInterface(&ui);
    // The app's own keys; Escape quits only where no screen answers it yet.
    events->keyDown.Subscribe([&](std::int32_t key, bool answered) {
      if (key == SDLK_F11) gfx->ToggleFullscreen();
      if (key == SDLK_F3) render.ToggleOverlay();
      if (key == SDLK_ESCAPE && !answered) events->RequestQuit();
    });
  }
  ui.actions().LoadFile(saveDir / "input.json");
  const auto recording = app::StartRecording(engine);
  const auto levelPlay = app::StartLevelPlay(engine, &render);
  engine::DataFileError termsError;
  if (const auto terms = engine::ReadDataFile("loc/terms.csv", &termsError))
    engine.Service<engine::Localization>().LoadText(*terms, "loc/terms.csv");
  else
    engine::Log::Error("Localization: " + termsError.ToString());
  // The build renders the clips next to the app's folder (build/audio).
  engine::AudioSystem audio(engine, engine::AudioSystem::CreateDefaultBackend(!windowed));
  if (char* base = SDL_GetBasePath()) {
    audio.SetClipFolder(std::filesystem::path(base).parent_path().parent_path() / "audio");
    SDL_free(base);
  }
  render.SetOverlayVisible(opt.overlay);
  engine.time().targetFrameRate = 60;

  if (!opt.scene.empty()) {
    if (app::LoadScene(engine, opt.scene) && opt.scene == "scenes/demo.json") app::BuildUiDemo(engine);
  } else {
    // The game: Loading first; it moves on to Home behind the mask.
    game::RegisterGameScenes(engine.scenes());
    engine.scenes().LoadScene(0);
  }
  const double sceneMs = std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count();

  // How long to run: --frames wins; headless defaults to --seconds; a window runs until
  // closed unless --seconds was given. A screenshot without --frames is the last frame.
  std::uint64_t lastFrame = 0;
  if (opt.frames > 0)
    lastFrame = static_cast<std::uint64_t>(opt.frames);
  else if (!windowed || opt.secondsGiven)
    lastFrame = static_cast<std::uint64_t>(std::max(1.0, opt.seconds * 60.0));
  else if (!opt.screenshot.empty())
    lastFrame = 60;
  int exitCode = 0;
  auto requestShot = [&] {
    render.RequestScreenshot(opt.screenshot, [&](bool ok, const std::string&) {
      if (!ok) exitCode = 2;
    });
  };

  const auto loopStart = Clock::now();
  engine::HeadlessLoop headless(engine);
  engine::FramePacer pacer;
  const bool scripted = !opt.sessionJournal.empty();
  bool running = !demo && !scripted;
  if (demo) exitCode = app::RunDemo(engine, render, ui, services->analyticsFile());
  if (scripted)
    exitCode =
        app::RunScriptedSession(engine, render, opt.sessionJournal, opt.secondsGiven ? opt.seconds : 0.0);
  auto last = Clock::now();
  // The page's hooks and the browser's safe area; nothing more on the desktop.
  const auto platformApp = app::StartPlatformApp(engine, ui, *gfx);
  engine::platform::RunMainLoop([&] {
    if (!running) return false;
    if (platformApp && !platformApp->TakeFrame()) return true;
    const std::uint64_t next = engine.time().frameCount + 1;
    if (!opt.screenshot.empty() && next == lastFrame) requestShot();
    if (windowed) {
      const auto now = Clock::now();
      const double dt = std::chrono::duration<double>(now - last).count();
      last = now;
      const double step = opt.frameStep > 0 ? opt.frameStep : std::min(dt, 0.25);
      engine.Frame(next == 1 && opt.frameStep <= 0 ? 1.0 / 60.0 : step);
      // 60 fps in play, 30 in menus; a frame that showed nothing new did not wait for vsync.
      // A page's frames are paced by the browser.
      if (!engine::platform::PacesFrames()) {
        const bool displayPaced = opt.vsync && render.lastFrame().shown;
        const auto wait = pacer.WaitAfter(Clock::now(), engine.FrameRate(), displayPaced);
        if (wait > std::chrono::microseconds(200)) std::this_thread::sleep_for(wait);
      }
    } else {
      headless.RunFrames(1);
    }
    if (events && events->quitRequested()) running = false;
    if (engine.time().frameCount == 1) {
      const double fromMain = std::chrono::duration<double, std::milli>(Clock::now() - mainStart).count();
      char line[240];
      std::snprintf(
          line, sizeof line,
          "Ball Quest: first frame presented %.0f ms after exec (after main: device %.0f, scene %.0f, "
          "frame %.0f ms), %s %dx%d",
          MsSinceExec(), deviceMs, sceneMs, fromMain, gfx->rendererName().c_str(), gfx->pixelWidth(),
          gfx->pixelHeight());
      engine::Log::Info(line);
    }
    if (lastFrame > 0 && engine.time().frameCount >= lastFrame) running = false;
    return running;
  });
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - loopStart).count();
  const engine::SpriteCacheStats& sc = render.sprites().stats();
  char line[260];
  std::snprintf(line, sizeof line,
                "Ball Quest: %llu frames (%.1f s of game time) in %.1f ms; art: %d rasterised, %d from disk "
                "cache; save folder %s",
                static_cast<unsigned long long>(engine.time().frameCount), engine.time().unscaledTime, ms,
                sc.rasterised, sc.diskHits, saveDir.c_str());
  engine::Log::Info(line);
  engine.SendApplicationQuit();
  if (prefs.dirty() && !prefs.lockedOut() && !prefs.Save()) return 1;
  return exitCode;
}
