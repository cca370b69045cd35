// Level load under the closed mask: read the Tiled map, check and plan it, instantiate its
// templates and build its colliders, for the largest level in data/levels, for a generated
// heavy level (300 coins, 40 terrain polygons) and for the largest level laid out ten times
// (TenfoldLevel.h); then one physics step of the loaded level (an engine frame of one
// fixed step). The game's own components are left out of the templates (this program
// links only the engine; bench_play steps the tenfold level with them).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TenfoldLevel.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/LevelTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTypes.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A data folder like the game's: art, figures and levels linked, templates copied without
/// the game's components, plus the generated heavy level.
struct BenchData {
  engine::TypeRegistry registry;
  fs::path dir;
  std::string largest;  // data-relative path of the largest real level
  std::uintmax_t largestBytes = 0;

  BenchData() {
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterLevelTypes(registry);
    const fs::path real = fs::path(__FILE__).parent_path().parent_path() / "data";
    dir = fs::temp_directory_path() / "bq_bench_level";
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "templates" && e.path().filename() != "levels")
        fs::create_directory_symlink(e.path(), dir / e.path().filename());
    fs::copy(real / "levels", dir / "levels", fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(real / "templates")) {
      const fs::path to = dir / "templates" / e.path().lexically_relative(real / "templates");
      if (e.is_directory()) fs::create_directories(to);
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path());
      json doc = json::parse(in, nullptr, false);
      if (doc.is_object() && doc.contains("root")) Strip(doc["root"]);
      fs::create_directories(to.parent_path());
      std::ofstream(to) << doc.dump();
    }
    for (const auto& e : fs::recursive_directory_iterator(real / "levels"))  // before the heavy one is added
      if (e.is_regular_file() && e.path().extension() == ".tmj" && e.file_size() > largestBytes) {
        largestBytes = e.file_size();
        largest = ("levels" / e.path().lexically_relative(real / "levels")).generic_string();
      }
    WriteHeavyLevel();
    benchlevel::WriteTenfold(real / largest, dir / "levels" / "grassfield" / "98.tmj");
    engine::SetDataRoot(dir);
  }
  ~BenchData() { fs::remove_all(dir); }

  void Strip(json& node) {
    if (node.contains("components")) {
      json kept = json::array();
      for (json& c : node["components"])
        if (registry.Has(c.value("type", std::string()))) kept.push_back(c);
      node["components"] = kept;
    }
    if (node.contains("children"))
      for (json& child : node["children"]) Strip(child);
  }

  void WriteHeavyLevel() {
    constexpr int kTile = 64, kWidth = 400, kHeight = 16;
    json objects = json::array();
    int id = 1;
    auto obj = [&](const char* cls, double x, double y) {
      return json{{"id", id++}, {"name", ""},  {"type", cls},   {"x", x},         {"y", y},
                  {"width", 0}, {"height", 0}, {"rotation", 0}, {"visible", true}};
    };
    for (int i = 0; i < 40; ++i) {  // bumpy ground pieces, 10 units wide, 2 apart
      json g = obj("Ground", i * 10.0 * kTile, 12.0 * kTile);
      json pts = json::array();
      for (int k = 0; k <= 16; ++k) pts.push_back({{"x", k * 0.5 * kTile}, {"y", -((k % 4) * 0.15) * kTile}});
      pts.push_back({{"x", 8.0 * kTile}, {"y", 3.0 * kTile}});
      pts.push_back({{"x", 0}, {"y", 3.0 * kTile}});
      g["polygon"] = pts;
      objects.push_back(g);
    }
    for (int i = 0; i < 300; ++i) {
      json c = obj("Coin", (0.5 + i * 1.3) * kTile, 10.5 * kTile);
      c["point"] = true;
      objects.push_back(c);
    }
    for (int i = 0; i < 10; ++i) {
      json c = obj("CheckPoint", (40.0 * i + 5) * kTile, 12.0 * kTile);
      c["point"] = true;
      objects.push_back(c);
    }
    json gate = obj("Gate", 395.0 * kTile, 10.5 * kTile);
    gate["point"] = true;
    objects.push_back(gate);
    json oob = obj("OutOfBounds", -2.0 * kTile, 16.5 * kTile);
    oob["width"] = (kWidth + 4) * kTile;
    oob["height"] = 2 * kTile;
    objects.push_back(oob);
    const json map = {
        {"type", "map"},
        {"version", "1.8"},
        {"orientation", "orthogonal"},
        {"width", kWidth},
        {"height", kHeight},
        {"tilewidth", kTile},
        {"tileheight", kTile},
        {"infinite", false},
        {"tilesets", json::array()},
        {"properties", json::array({json{{"name", "levelMap"}, {"type", "int"}, {"value", 99}}})},
        {"layers", json::array({json{{"type", "objectgroup"},
                                     {"id", 1},
                                     {"name", "Objects"},
                                     {"visible", true},
                                     {"objects", objects}}})}};
    fs::create_directories(dir / "levels" / "grassfield");
    std::ofstream(dir / "levels" / "grassfield" / "99.tmj") << map.dump();
  }
};

BenchData& Data() {
  static BenchData data;
  return data;
}

engine::LevelOptions Options() { return {}; }

/// An engine with the bench's component types.
void Equip(engine::Engine& e) { e.types() = Data().registry; }

// Everything the load does, with the templates already read once (the usual case: the
// previous level used the same templates).
void LoadWarm(benchmark::State& state, const std::string& path) {
  engine::Engine e;
  Equip(e);
  engine::PhysicsWorld world(e);
  const engine::LevelOptions options = Options();
  std::size_t objects = 0;
  for (auto _ : state) {
    engine::LevelLoadResult r = engine::InstantiateLevel(e, engine::PlanLevel(e, path, options));
    if (!r.ok()) {
      state.SkipWithError(r.ErrorText().c_str());
      break;
    }
    objects = r.objects.size();
    state.PauseTiming();
    e.DestroyImmediate(*r.root);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}

// The same with every cache emptied first (the first level after start).
void LoadCold(benchmark::State& state, const std::string& path) {
  engine::Engine e;
  Equip(e);
  engine::PhysicsWorld world(e);
  const engine::LevelOptions options = Options();
  for (auto _ : state) {
    engine::Templates::ClearCache(e);
    engine::ClearLevelCache(e);
    engine::LevelLoadResult r = engine::InstantiateLevel(e, engine::PlanLevel(e, path, options));
    if (!r.ok()) {
      state.SkipWithError(r.ErrorText().c_str());
      break;
    }
    state.PauseTiming();
    e.DestroyImmediate(*r.root);
    state.ResumeTiming();
  }
}

// Reading and checking only: what the catalogue and lint do per level.
void PlanOnly(benchmark::State& state, const std::string& path) {
  engine::Engine e;
  Equip(e);
  const engine::LevelOptions options = Options();
  for (auto _ : state) benchmark::DoNotOptimize(engine::PlanLevel(e, path, options).ok());
}

// One engine frame of one fixed step on the loaded level, after its bodies have settled: the
// passes over the running components, the physics step and its hooks.
void Step(benchmark::State& state, const std::string& path) {
  engine::Engine e;
  Equip(e);
  engine::PhysicsWorld world(e);
  engine::LevelLoadResult r = engine::InstantiateLevel(e, engine::PlanLevel(e, path, Options()));
  if (!r.ok()) {
    state.SkipWithError(r.ErrorText().c_str());
    return;
  }
  const double step = e.time().fixedDeltaTime;
  for (int i = 0; i < 100; ++i) e.Frame(step);
  for (auto _ : state) e.Frame(step);
  state.counters["objects"] = static_cast<double>(e.ObjectCount());
  state.counters["components"] = static_cast<double>(e.RunningComponentCount());
  state.counters["bodies"] = world.BodyCount();
  state.counters["colliders"] = world.ColliderCount();
}

constexpr const char* kTenfold = "levels/grassfield/98.tmj";

void BM_LoadLargestLevel(benchmark::State& s) { LoadWarm(s, Data().largest); }
void BM_LoadLargestLevelCold(benchmark::State& s) { LoadCold(s, Data().largest); }
void BM_PlanLargestLevel(benchmark::State& s) { PlanOnly(s, Data().largest); }
void BM_LoadHeavyLevel(benchmark::State& s) { LoadWarm(s, "levels/grassfield/99.tmj"); }
void BM_LoadHeavyLevelCold(benchmark::State& s) { LoadCold(s, "levels/grassfield/99.tmj"); }
void BM_PlanHeavyLevel(benchmark::State& s) { PlanOnly(s, "levels/grassfield/99.tmj"); }
void BM_LoadTenfoldLevel(benchmark::State& s) { LoadWarm(s, kTenfold); }
void BM_LoadTenfoldLevelCold(benchmark::State& s) { LoadCold(s, kTenfold); }
void BM_PlanTenfoldLevel(benchmark::State& s) { PlanOnly(s, kTenfold); }
void BM_StepLargestLevel(benchmark::State& s) { Step(s, Data().largest); }
void BM_StepTenfoldLevel(benchmark::State& s) { Step(s, kTenfold); }

BENCHMARK(BM_LoadLargestLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestLevelCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanLargestLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHeavyLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHeavyLevelCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanHeavyLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTenfoldLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTenfoldLevelCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlanTenfoldLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepLargestLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepTenfoldLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
