// The whole frame of the heaviest level with drawing: the level played from its winning
// replay through LevelSession, with the drawing and interface systems of the game (HUD,
// camera following the ball), in a real window (run under xvfb-run) and in the headless
// software renderer. Per frame: wall and CPU time of update + draw + present (no vsync, no
// pacing sleep), split into update, draw and present.
//
// BQ_FRAME_SHOT=/tmp/frame.png writes frame 600 of the unmeasured warm-up play of each renderer
// (the renderer's name is put before the extension); BQ_FRAME_SLOWEST=1 prints the eight
// slowest frames of each run with their split.
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "PlayBench.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/InputInternal.h"
#include "engine/ui/UiSystem.h"

namespace {

using playbench::ThreadNs;
using playbench::WallNs;

constexpr int kHeaviest = 5;
constexpr int kShotFrame = 600;

std::int64_t ProcessNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// 0: SDL's software renderer off screen; 1: a window with the accelerated renderer.
engine::Graphics* Device(int backend) {
  static std::unique_ptr<engine::Graphics> devices[2];
  static bool tried[2] = {false, false};
  if (!tried[backend]) {
    tried[backend] = true;
    const char* display = std::getenv("DISPLAY");
    if (backend == 1 && (display == nullptr || *display == '\0')) return nullptr;
    engine::UiSystem::ConfigureSdlHints();
    engine::GraphicsDef def;  // 1280 x 720, as the game opens
    def.headless = backend == 0;
    def.vsync = false;
    devices[backend] = engine::Graphics::Create(def);
  }
  return devices[backend].get();
}

// The GL driver behind SDL's "opengl" renderer, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
std::string GlRenderer() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get == nullptr || SDL_GL_GetCurrentContext() == nullptr) return "";
  const unsigned char* s = get(0x1F01);  // GL_RENDERER
  return s ? reinterpret_cast<const char*>(s) : "";
}

// Notes the time the frame's logic ends: joins before the drawing system, so its draw step
// runs first.
class UpdateDone final : public engine::EngineSystem {
 public:
  void OnDraw() override { at = WallNs(); }
  std::int64_t at = 0;
};

struct Drawing {
  std::unique_ptr<UpdateDone> mark;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiSystem> ui;
};

std::filesystem::path ArtCache() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bq_bench_frame_art_" + std::to_string(::getpid()));
  return dir;
}

struct Samples {
  std::vector<std::int64_t> wall, cpu, update, draw, present;
  std::vector<std::uint64_t> index;  // frame of the play
  std::int64_t processCpu = 0;
  double worldCalls = 0, worldTriangles = 0, screenCalls = 0, screenTriangles = 0;  // sums over frames
};

// One play of the replay; false when the level could not be played or not won.
bool PlayOnce(engine::Graphics& gfx, const engine::Replay& replay, Samples* out, const std::string& shot,
              std::string& error) {
  Drawing d;
  auto session = std::make_unique<game::LevelSession>(replay.level, [&](engine::Engine& e) {
    // The order of the game: drawing, then the interface (a screen layer of drawing).
    d.mark = std::make_unique<UpdateDone>();
    e.AddSystem(d.mark.get());
    d.render = std::make_unique<engine::RenderSystem>(e, gfx, ArtCache());
    d.ui = std::make_unique<engine::UiSystem>(e, d.render.get());
  });
  bool ok = session->ok();
  if (!ok) error = session->error();
  if (ok) {
    engine::Engine& eng = session->engine();
    auto player = std::make_unique<engine::ReplayPlayer>(eng, session->target(), replay);
    const std::uint64_t grace = static_cast<std::uint64_t>(5.0f / eng.time().fixedDeltaTime);
    const float step = eng.time().fixedDeltaTime;
    const std::int64_t p0 = ProcessNs();
    for (std::uint64_t n = 0;
         session->Outcome() == engine::ReplayOutcome::Playing && n < replay.steps + grace; ++n) {
      if (!shot.empty() && n + 1 == kShotFrame) d.render->RequestScreenshot(shot);
      const std::int64_t w0 = WallNs(), c0 = ThreadNs();
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) d.ui->HandleEvent(engine::NativeEvent{ev});
      // One physics step a frame, as the replay was recorded.
      eng.Frame(step);
      const std::int64_t w1 = WallNs(), c1 = ThreadNs();
      if (out != nullptr) {
        const std::int64_t drawNs = static_cast<std::int64_t>(d.render->lastFrame().drawMs * 1e6);
        out->wall.push_back(w1 - w0);
        out->index.push_back(n);
        out->cpu.push_back(c1 - c0);
        out->update.push_back(d.mark->at - w0);
        out->draw.push_back(drawNs);
        out->present.push_back(w1 - d.mark->at - drawNs);
        const engine::FrameStats& fs = d.render->lastFrame();
        out->worldCalls += fs.world.drawCalls;
        out->worldTriangles += fs.world.triangles;
        out->screenCalls += fs.screen.drawCalls;
        out->screenTriangles += fs.screen.triangles;
      }
    }
    if (out != nullptr) out->processCpu += ProcessNs() - p0;
    ok = session->Outcome() == engine::ReplayOutcome::Won;
    if (!ok) error = "the replay did not win";
    player.reset();
  }
  // Systems go before the engine, as in the game.
  d.ui.reset();
  d.render.reset();
  d.mark.reset();
  session.reset();
  return ok;
}

std::string ShotName(const char* base, const std::string& renderer) {
  std::filesystem::path p(base);
  return (p.parent_path() / (p.stem().string() + "_" + renderer + p.extension().string())).string();
}

void BM_LevelFrameDrawn(benchmark::State& state) {
  playbench::SetUpGame();
  const int backend = static_cast<int>(state.range(0));
  engine::Graphics* gfx = Device(backend);
  if (gfx == nullptr) {
    state.SkipWithError(backend == 1 ? "no display (run under xvfb-run)" : "no software renderer");
    return;
  }
  engine::Replay replay;
  if (!playbench::LoadReplay(kHeaviest, replay)) {
    state.SkipWithError("cannot read the replay");
    return;
  }
  std::string error;
  // Once per renderer, untimed: the art is rasterised into the disk cache, as on any start
  // after the first. The screenshot is taken here, out of the measured plays.
  static bool warm[2] = {false, false};
  if (!warm[backend]) {
    warm[backend] = true;
    const char* shotBase = std::getenv("BQ_FRAME_SHOT");
    const std::string shot =
        shotBase != nullptr && *shotBase != '\0' ? ShotName(shotBase, gfx->rendererName()) : "";
    if (!PlayOnce(*gfx, replay, nullptr, shot, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  Samples s;
  int plays = 0;
  for (auto _ : state) {
    if (!PlayOnce(*gfx, replay, &s, "", error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    ++plays;
  }
  if (std::getenv("BQ_FRAME_SLOWEST")) {
    std::vector<std::size_t> idx(s.wall.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::partial_sort(idx.begin(), idx.begin() + std::min<std::size_t>(8, idx.size()), idx.end(),
                      [&](std::size_t a, std::size_t b) { return s.wall[a] > s.wall[b]; });
    for (std::size_t k = 0; k < std::min<std::size_t>(8, idx.size()); ++k)
      std::fprintf(stderr, "slow frame %llu: wall %.0f us cpu %.0f update %.0f draw %.0f present %.0f\n",
                   static_cast<unsigned long long>(s.index[idx[k]]), s.wall[idx[k]] / 1e3,
                   s.cpu[idx[k]] / 1e3, s.update[idx[k]] / 1e3, s.draw[idx[k]] / 1e3,
                   s.present[idx[k]] / 1e3);
  }
  playbench::Report(state, "frame", playbench::Summarise(s.wall));
  playbench::Report(state, "cpu", playbench::Summarise(s.cpu));
  state.counters["update_mean_us"] = playbench::Summarise(s.update).mean;
  state.counters["draw_mean_us"] = playbench::Summarise(s.draw).mean;
  state.counters["present_mean_us"] = playbench::Summarise(s.present).mean;
  state.counters["process_cpu_mean_us"] =
      s.wall.empty() ? 0.0 : static_cast<double>(s.processCpu) / static_cast<double>(s.wall.size()) / 1000.0;
  state.counters["frames_per_play"] = plays ? static_cast<double>(s.wall.size()) / plays : 0.0;
  const double frames = std::max<double>(1.0, static_cast<double>(s.wall.size()));
  state.counters["world_calls"] = s.worldCalls / frames;
  state.counters["world_tris"] = s.worldTriangles / frames;
  state.counters["hud_calls"] = s.screenCalls / frames;
  state.counters["hud_tris"] = s.screenTriangles / frames;
  int over = 0;
  for (std::int64_t w : s.wall) over += w > 16'667'000;
  state.counters["frames_over_16_7ms"] = over;
  std::string label = gfx->rendererName() + " " + std::to_string(gfx->pixelWidth()) + "x" +
                      std::to_string(gfx->pixelHeight());
  if (const std::string gl = GlRenderer(); !gl.empty()) label += " (" + gl + ")";
  state.SetLabel(label);
}
BENCHMARK(BM_LevelFrameDrawn)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(3)
    ->DisplayAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(ArtCache(), ec);
  return 0;
}
