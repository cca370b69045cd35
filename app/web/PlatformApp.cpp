// The page's hooks (see PlatformApp.h). The page's script (tools/web/page.js) calls the two
// exported functions below and hands the safe area over; the rest runs in the frame.
#include "app/PlatformApp.h"

#include <emscripten.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/play/GameManager.h"
#include "game/play/InGameManager.h"
#include "game/play/LevelSession.h"
#include "game/play/Map.h"

namespace app {

namespace {

// The safe area's insets in canvas pixels: top, right, bottom, left.
EM_JS(void, ReadSafeArea, (float* out), {
  const insets = Module.ballquestSafeArea ? Module.ballquestSafeArea() : [ 0, 0, 0, 0 ];
  const canvas = Module.canvas;
  const scale = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets[i] * scale;
});

class WebPage final : public PlatformApp, public engine::EngineSystem {
 public:
  WebPage(engine::Engine& engine, engine::UiSystem& ui, engine::Graphics& graphics)
      : m_engine(engine), m_ui(ui), m_graphics(graphics) {
    engine.AddSystem(this);
  }
  ~WebPage() override { LeaveEngine(); }

  void OnFrameBegin() override {
    FitSafeArea();
    if (!m_ready && m_engine.scenes().activeSceneName() == "Home" && TapPoint("btn_StartGame")) {
      m_ready = true;
      std::printf("Ball Quest: ready, home shown %.0f ms after the page opened (coins %d, hearts %d)\n",
                  emscripten_get_now(), Amount(game::ItemID::Coin), Amount(game::ItemID::Heart));
    }
    std::fflush(stdout);
  }

  void OnDraw() override {
    // Drawn after the game's own systems: the first frame is on the canvas now.
    // performance.now() counts from the page's opening.
    if (m_firstFrameDrawn) return;
    m_firstFrameDrawn = true;
    std::printf("Ball Quest: first frame drawn %.0f ms after the page opened (%dx%d pixels)\n",
                emscripten_get_now(), m_graphics.pixelWidth(), m_graphics.pixelHeight());
    std::fflush(stdout);
  }

  void OnFixedStepBegin(float) override {
    game::GameManager* gm = game::GameManager::Existing();
    game::Map* map = gm ? gm->CurMap.Get() : nullptr;
    if (map != m_map.Get()) {
      m_map = map;
      m_steps = 0;
    }
    if (map) ++m_steps;
  }

  bool TakeFrame() override {
    if (m_framesLeft < 0) return true;
    if (m_framesLeft == 0) return false;
    --m_framesLeft;
    return true;
  }
  /// Lets `frames` more frames run, then holds the game (its time stands still, the canvas
  /// keeps its last picture, touches wait in the event queue); negative lets them run freely.
  void HoldAfter(int frames) { m_framesLeft = frames; }

  /// The page was hidden or shown again: the game pauses (and saves) as a phone app does.
  void Shown(bool shown) { m_engine.SendApplicationPause(!shown); }

  /// What the browser check reads: the scene, the level's steps and outcome, the counters and
  /// where a finger would press each control (0..1 of the canvas).
  std::string State() {
    nlohmann::json j;
    j["scene"] = m_engine.scenes().activeSceneName();
    j["frame"] = m_engine.time().frameCount;
    j["coins"] = Amount(game::ItemID::Coin);
    j["hearts"] = Amount(game::ItemID::Heart);
    game::GameManager* gm = game::GameManager::Existing();
    game::Map* map = gm ? gm->CurMap.Get() : nullptr;
    if (map) {
      static constexpr const char* kOutcome[] = {"won", "lost", "playing"};
      j["level"] = {{"index", map->LevelMap()},
                    {"id", map->gameObject().InstanceId()},
                    {"steps", map == m_map.Get() ? m_steps : 0},
                    {"outcome", kOutcome[static_cast<int>(game::LevelOutcome(*gm))]}};
    }
    nlohmann::json taps = nlohmann::json::object();
    for (const char* name : {"btn_StartGame", "btn_NextLevel", "btn_Retry_Win", "btn_Close"})
      if (engine::GameObject* go = m_engine.Find(name)) AddTap(taps, name, *go);
    game::InGameManager* igm = game::InGameManager::Existing();
    game::IInGameHud* hud = igm ? igm->UIInGame() : nullptr;
    nlohmann::json held = nlohmann::json::array();
    for (const char* control : {"left", "right", "jump"}) {
      engine::Button* b = hud ? hud->Control(control) : nullptr;
      if (!b) continue;
      AddTap(taps, control, b->gameObject());
      if (b->isHeld()) held.push_back(control);
    }
    j["taps"] = taps;
    j["held"] = held;
    return j.dump();
  }

 private:
  void FitSafeArea() {
    float insets[4] = {0, 0, 0, 0};
    ReadSafeArea(insets);
    const float w = static_cast<float>(m_graphics.pixelWidth());
    const float h = static_cast<float>(m_graphics.pixelHeight());
    engine::Rect area{};  // empty: the whole screen
    if (insets[0] > 0 || insets[1] > 0 || insets[2] > 0 || insets[3] > 0)
      area = {insets[3], insets[0], w - insets[1] - insets[3], h - insets[0] - insets[2]};
    engine::Canvas::SetSafeArea(m_engine, area);
  }
  bool TapPoint(const char* name) {
    engine::GameObject* go = m_engine.Find(name);
    engine::Vec2 px;
    return go && m_ui.TapPoint(*go, px);
  }
  void AddTap(nlohmann::json& taps, const char* name, engine::GameObject& go) {
    engine::Vec2 px;
    const float w = static_cast<float>(m_graphics.pixelWidth());
    const float h = static_cast<float>(m_graphics.pixelHeight());
    if (w > 0 && h > 0 && m_ui.TapPoint(go, px)) taps[name] = {px.x / w, px.y / h};
  }
  static int Amount(game::ItemID id) {
    game::DataManager* dm = game::DataManager::Existing();
    return dm ? dm->PlayerData().GetItemStackByID(id).Amount : 0;
  }

  engine::Engine& m_engine;
  engine::UiSystem& m_ui;
  engine::Graphics& m_graphics;
  engine::Ref<game::Map> m_map;
  std::uint64_t m_steps = 0;  // physics steps the current level has run
  int m_framesLeft = -1;      // frames the check lets run before it holds the game; -1: no hold
  bool m_firstFrameDrawn = false;
  bool m_ready = false;
};

// Process-wide on purpose: the page's script calls plain functions, and a page runs one game.
WebPage* g_page = nullptr;

}  // namespace

std::unique_ptr<PlatformApp> StartPlatformApp(engine::Engine& engine, engine::UiSystem& ui,
                                              engine::Graphics& graphics) {
  auto page = std::make_unique<WebPage>(engine, ui, graphics);
  g_page = page.get();
  return page;
}

}  // namespace app

extern "C" {

/// The browser check's view of the game, as JSON ("{}" before the game runs).
EMSCRIPTEN_KEEPALIVE const char* bq_check_state() {
  static std::string text;
  text = app::g_page ? app::g_page->State() : "{}";
  return text.c_str();
}

/// The browser check steps the game: `frames` more frames, then it holds (-1 to run freely).
EMSCRIPTEN_KEEPALIVE void bq_check_hold(int frames) {
  if (app::g_page) app::g_page->HoldAfter(frames);
}

/// The page's visibility changed (1 shown, 0 hidden).
EMSCRIPTEN_KEEPALIVE void bq_page_shown(int shown) {
  if (app::g_page) app::g_page->Shown(shown != 0);
}
}
