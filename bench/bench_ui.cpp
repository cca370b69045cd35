// Interface costs: laying out and drawing a page of 200 widgets and 50 labels on the
// software renderer, and the per-frame cost of an unchanged label.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataPath.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

struct Page {
  engine::Engine e;
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
  std::unique_ptr<engine::UiSystem> ui;
  engine::Text* label = nullptr;

  Page() {
    gfx = engine::Graphics::Create({.width = 1280, .height = 720, .headless = true});
    render = std::make_unique<engine::RenderSystem>(e, *gfx);
    ui = std::make_unique<engine::UiSystem>(e, render.get());
    auto& root = e.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    for (int i = 0; i < 200; ++i) {
      std::string name = "W";
      name += std::to_string(i);
      auto& go = e.CreateObject(name, &root.transform());
      auto& rt = go.AddComponent<engine::RectTransform>();
      rt.anchorMin = rt.anchorMax = {0, 1};
      rt.anchoredPosition = {60.0f + static_cast<float>(i % 20) * 90.0f,
                             -60.0f - static_cast<float>(i / 20) * 100.0f};
      rt.sizeDelta = {80, 80};
      auto& img = go.AddComponent<engine::Image>();
      img.sprite.path = i % 2 ? "art/ui/button_green.svg" : "art/ui/icons/coin.svg";
      if (i < 50) {
        auto& t = e.CreateObject("L", &go.transform());
        t.AddComponent<engine::RectTransform>().Stretch();
        label = &t.AddComponent<engine::Text>();
        label->text = std::to_string(i * 10);
        label->text += " <sprite=\"coin\" name=\"coin\">";
        label->fontSize = 24;
      }
    }
  }
  void Draw() {
    engine::DrawList list;
    ui->DrawScreen(list, &render->sprites(), 1280, 720);
    list.Clear();
  }
};

// Layout and the draw list of the whole page (labels unchanged after the first frame).
void BM_PageLayoutAndDraw(benchmark::State& state) {
  Page page;
  page.Draw();
  for (auto _ : state) page.Draw();
}
BENCHMARK(BM_PageLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// The same page sent to the software renderer too (what a frame costs on screen).
void BM_PageRendered(benchmark::State& state) {
  Page page;
  page.render->SetPresent(false);
  page.render->DrawFrame();
  for (auto _ : state) page.render->DrawFrame();
}
BENCHMARK(BM_PageRendered)->Unit(benchmark::kMicrosecond);

// One label whose text stays the same: a comparison, no layout, no rasterising.
void BM_UnchangedLabel(benchmark::State& state) {
  Page page;
  page.Draw();
  const int before = page.label->renderCount();
  for (auto _ : state) page.Draw();
  state.counters["rerenders"] = page.label->renderCount() - before;
}
BENCHMARK(BM_UnchangedLabel)->Unit(benchmark::kMicrosecond);

// A label that changes every frame (a count-down), for comparison.
void BM_ChangingLabel(benchmark::State& state) {
  Page page;
  page.Draw();
  int n = 0;
  for (auto _ : state) {
    page.label->text = std::to_string(++n) + " <sprite=\"coin\" name=\"coin\">";
    page.Draw();
  }
}
BENCHMARK(BM_ChangingLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
