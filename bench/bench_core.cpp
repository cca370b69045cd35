// Engine core hot paths: a frame of many components, many tweens, a big template.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

/// The least a game component does: touch its own state each hook.
class Ticker : public engine::Component {
 public:
  int amount = 0;
  float speed = 1.0f;
  void Fields(engine::FieldVisitor& f) override {
    f("amount", amount);
    f("speed", speed);
  }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  int updates = 0;
  int fixedUpdates = 0;
};

// One 60 fps frame of 2,000 running components (1,000 objects with two each, in a tree).
void BM_Frame2000Components(benchmark::State& state) {
  engine::Engine e;
  auto& root = e.CreateObject("Root");
  for (int i = 0; i < 1000; ++i) {
    auto& go = e.CreateObject("Obj", &root.transform());
    go.AddComponent<Ticker>();
    go.AddComponent<Ticker>();
  }
  e.Frame(1.0 / 60);  // Start runs once
  for (auto _ : state) e.Frame(1.0 / 60);
  state.counters["components"] = static_cast<double>(e.RunningComponentCount());
}
BENCHMARK(BM_Frame2000Components)->Unit(benchmark::kMicrosecond);

// 1,000 running tweens of positions, colours and floats, advanced by one frame.
void BM_Frame1000Tweens(benchmark::State& state) {
  engine::Engine e;
  std::vector<float> values(500);
  std::vector<engine::Color> colours(250);
  for (int i = 0; i < 250; ++i) {
    auto& go = e.CreateObject("T");
    engine::Tweens::Move(go.transform(), {10, 5, 0}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (auto& v : values)
    engine::Tweens::To<float>(
        e, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 2.0f)
        .SetEase(engine::Ease::InOutQuint)
        .SetLoops(-1, engine::LoopType::Yoyo);
  for (auto& c : colours)
    engine::Tweens::To<engine::Color>(
        e, [&c] { return c; }, [&c](engine::Color x) { c = x; }, {0, 1, 0, 1}, 0.5f)
        .SetLoops(-1);
  for (auto _ : state) e.Service<engine::TweenManager>().Update(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = static_cast<double>(e.Service<engine::TweenManager>().ActiveCount());
}
BENCHMARK(BM_Frame1000Tweens)->Unit(benchmark::kMicrosecond);

nlohmann::json BigTemplate(int objects) {
  nlohmann::json children = nlohmann::json::array();
  for (int i = 1; i < objects; ++i)
    children.push_back({{"id", "o" + std::to_string(i)},
                        {"name", "Piece"},
                        {"position", {i * 0.5, 0}},
                        {"components", {{{"type", "Ticker"}, {"fields", {{"amount", i}, {"speed", 0.5}}}}}}});
  return {{"root", {{"id", "root"}, {"name", "Level"}, {"children", children}}}};
}

// Instantiating (and destroying) a 200-object template with a component on each.
void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
  engine::Engine e;
  e.types().add<Ticker>("Ticker");
  const nlohmann::json doc = BigTemplate(200);
  for (auto _ : state) {
    auto r = engine::Templates::InstantiateDocument(e, doc, "bench");
    if (!r.ok()) state.SkipWithError(r.ErrorText().c_str());
    state.PauseTiming();
    e.DestroyImmediate(*r.root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
