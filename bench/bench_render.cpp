// Drawing costs: one SDL_RenderCopyEx per sprite against batched SDL_RenderGeometry, on the
// software renderer and (when a display exists) the accelerated one; a 2,000-triangle mesh;
// SVG rasterising against the disk cache; a whole frame of the demo scene.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DataPath.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderInternal.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace {

constexpr const char* kArt = "art/ball/body.svg";
constexpr const char* kDetailedArt = "art/grassfield/tree.svg";  // gradients, strokes, many paths

// Device per back end, made once: 0 software off screen, 1 a hidden accelerated window.
engine::Graphics* Device(int backend) {
  static std::unique_ptr<engine::Graphics> devices[2];
  static bool tried[2] = {false, false};
  if (!tried[backend]) {
    tried[backend] = true;
    engine::GraphicsDef def;
    def.headless = backend == 0;
    def.vsync = false;
    if (backend == 1 && !std::getenv("DISPLAY")) return nullptr;
    devices[backend] = engine::Graphics::Create(def);
  }
  return devices[backend].get();
}

// Waits until the device has really drawn (reading a pixel drains the pipeline).
void Finish(SDL_Renderer* r) {
  Uint32 px = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA8888, &px, 4);
}

struct SpriteSetup {
  engine::Graphics* g;
  std::unique_ptr<engine::SpriteCache> cache;
  const engine::SpriteFrame* frame;
};

SpriteSetup Setup(benchmark::State& state, int backend) {
  SpriteSetup s{Device(backend), nullptr, nullptr};
  if (!s.g) {
    state.SkipWithError("no display for the accelerated renderer");
    return s;
  }
  s.cache = std::make_unique<engine::SpriteCache>(s.g->renderer());
  s.frame = &s.cache->Get(kArt, 1.0f);
  return s;
}

void Positions(int i, float& x, float& y, float& angle) {
  x = static_cast<float>((i * 37) % 1216);
  y = static_cast<float>((i * 53) % 656);
  angle = static_cast<float>(i * 7 % 360);
}

void BM_SpritesCopyEx(benchmark::State& state) {
  SpriteSetup s = Setup(state, static_cast<int>(state.range(1)));
  if (!s.g) return;
  const int n = static_cast<int>(state.range(0));
  SDL_Renderer* r = engine::ToSdl(s.g->renderer());
  const int tw = engine::SpriteCache::kPageSize;
  const SDL_Rect src{static_cast<int>(s.frame->u0 * tw), static_cast<int>(s.frame->v0 * tw),
                     s.frame->pixelWidth, s.frame->pixelHeight};
  for (auto _ : state) {
    SDL_RenderClear(r);
    for (int i = 0; i < n; ++i) {
      float x, y, a;
      Positions(i, x, y, a);
      const SDL_FRect dst{x, y, 64, 64};
      SDL_RenderCopyExF(r, engine::ToSdl(s.frame->texture), &src, &dst, a, nullptr, SDL_FLIP_NONE);
    }
    Finish(r);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_SpritesBatched(benchmark::State& state) {
  SpriteSetup s = Setup(state, static_cast<int>(state.range(1)));
  if (!s.g) return;
  const int n = static_cast<int>(state.range(0));
  SDL_Renderer* r = engine::ToSdl(s.g->renderer());
  engine::DrawList list;
  int calls = 0;
  for (auto _ : state) {
    SDL_RenderClear(r);
    for (int i = 0; i < n; ++i) {
      float x, y, a;
      Positions(i, x, y, a);
      const float c = std::cos(a * engine::kDegToRad), sn = std::sin(a * engine::kDegToRad);
      // 64 px sprites as 1 x 1 unit quads, y down like the screen.
      const engine::Affine2 m{64 * c, 64 * sn, -64 * sn, 64 * c, x + 32, y + 32};
      engine::DrawSpriteQuad(list, {}, *s.frame, m, {1, 1}, {0.5f, 0.5f}, engine::Color::White());
    }
    calls = list.Flush(engine::ToNative(r)).drawCalls;
    Finish(r);
  }
  state.counters["drawCalls"] = calls;
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Mesh2000Triangles(benchmark::State& state) {
  engine::Graphics* g = Device(static_cast<int>(state.range(0)));
  if (!g) {
    state.SkipWithError("no display for the accelerated renderer");
    return;
  }
  SDL_Renderer* r = engine::ToSdl(g->renderer());
  engine::DrawList list;
  for (auto _ : state) {
    SDL_RenderClear(r);
    list.Begin({}, nullptr);
    // A 50 x 20 grid of quads: 2,000 triangles over the screen.
    for (int y = 0; y <= 20; ++y)
      for (int x = 0; x <= 50; ++x)
        list.Vertex(engine::MakeVertex({x * 25.6f, y * 36.0f}, {0.3f, 0.6f, 0.2f, 1}));
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 50; ++x) {
        const int a = y * 51 + x;
        list.Triangle(a, a + 1, a + 52);
        list.Triangle(a, a + 52, a + 51);
      }
    list.Flush(engine::ToNative(r));
    Finish(r);
  }
}

void BM_RasteriseSvg256(benchmark::State& state) {
  const auto path = engine::ResolveDataPath(kDetailedArt);
  for (auto _ : state) {
    SDL_RWops* rw = SDL_RWFromFile(path->string().c_str(), "rb");
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 256, 256);
    SDL_RWclose(rw);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}

// A cache (its atlas page already made) asks for one ~256 px raster of detailed art: cold
// rasterises the SVG, warm reads the raster back from the disk cache.
void BM_SpriteCacheGet256(benchmark::State& state) {
  const bool warm = state.range(0) != 0;
  engine::Graphics* g = Device(0);
  const auto dir = std::filesystem::temp_directory_path() / "bq_bench_art_cache";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  const float scale = 256.0f / 224.0f;  // the tree is 160 x 224 art px
  if (warm) engine::SpriteCache(g->renderer(), dir).Get(kDetailedArt, scale);
  for (auto _ : state) {
    state.PauseTiming();
    auto cache = std::make_unique<engine::SpriteCache>(g->renderer(), warm ? dir : std::filesystem::path());
    cache->White();  // makes the atlas page outside the timing
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache->Get(kDetailedArt, scale).texture);
    state.PauseTiming();
    cache.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir, ec);
}

// One engine frame of the demo scene drawn by the software renderer at 1280 x 720.
void BM_DemoSceneFrame(benchmark::State& state) {
  engine::Engine e;
  engine::RegisterRenderTypes(e.types());
  std::unique_ptr<engine::Graphics> g = engine::Graphics::Create({.headless = true});
  engine::RenderSystem rs(e, *g);
  rs.SetPresent(false);
  // The demo's app-only movers are not linked here: drop them, the drawing work is the same.
  std::ifstream in(*engine::ResolveDataPath("scenes/demo.json"));
  nlohmann::json doc = nlohmann::json::parse(in);
  for (auto& o : doc["objects"]) {
    auto& comps = o["components"];
    for (auto it = comps.begin(); it != comps.end();)
      it = (*it)["type"].get<std::string>().rfind("Demo", 0) == 0 ? comps.erase(it) : it + 1;
  }
  auto res = engine::Templates::InstantiateDocument(e, doc, "scenes/demo.json");
  if (!res.ok()) {
    state.SkipWithError(res.ErrorText().c_str());
    return;
  }
  engine::HeadlessLoop loop(e);
  loop.RunFrames(5);
  for (auto _ : state) loop.RunFrames(1);
  state.counters["drawCalls"] = rs.lastFrame().world.drawCalls;
  state.counters["triangles"] = rs.lastFrame().world.triangles;
}

}  // namespace

// Args: sprite count, back end (0 software, 1 accelerated window).
BENCHMARK(BM_SpritesCopyEx)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpritesBatched)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mesh2000Triangles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasteriseSvg256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteCacheGet256)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
