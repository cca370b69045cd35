// Two engines side by side in one process: each has its own scenes, physics, canvases,
// buttons, labels, time and services, and neither sees anything of the other. The worlds
// are built alike (same names, same places) so that any state still shared would show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::Vec2;

/// Counts its frames and the seconds its routine waited, on its own engine's time.
class Ticker final : public engine::Component {
 public:
  void Start() override { StartRoutine(Wait()); }
  void Update() override { ++updates; }
  engine::Routine Wait() {
    co_await engine::WaitForSeconds{1.0};
    waited = true;
  }
  int updates = 0;
  bool waited = false;
};

/// One game's worth of engine: scenes from a document, physics, and an interface with no
/// screen (1920 x 1080 pixels, one canvas unit per pixel).
struct World {
  explicit World(std::string label) : name(std::move(label)) {
    engine::RegisterPhysicsTypes(engine.types());
    engine.types().add<Ticker>("Ticker");
    ui.SetScreenSize(1920, 1080);
    engine.scenes().Register(0, "Level", [](engine::Engine& e) {
      return engine::Templates::InstantiateText(e, kLevel, "level.json").ok();
    });
  }

  /// A button of `size` centred on the canvas point `at`, under the world's canvas.
  engine::Button& MakeButton(const char* label, Vec2 at, Vec2 size) {
    if (canvas == nullptr) canvas = &engine.CreateObject("Canvas").AddComponent<engine::Canvas>();
    engine::GameObject& go = engine.CreateObject(label, &canvas->transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    go.AddComponent<engine::Image>();
    return go.AddComponent<engine::Button>();
  }
  /// The screen pixel (y down) of a canvas point.
  static Vec2 Px(Vec2 canvasPoint) { return {canvasPoint.x, 1080 - canvasPoint.y}; }
  void Tap(Vec2 canvasPoint) {
    ui.LayoutAll();
    ui.PointerDown(1, Px(canvasPoint));
    ui.PointerUp(1, Px(canvasPoint));
  }

  // A level of the same names in either engine: ground under the origin, a ball above it.
  static constexpr const char* kLevel = R"({"objects": [
      {"name": "Ground", "tag": "Ground", "position": [0, 0],
       "components": [{"type": "BoxCollider2D", "fields": {"size": [4, 1]}}]},
      {"name": "Ball", "tag": "Player", "position": [0, 3],
       "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
                      {"type": "Ticker"}]}]})";

  std::string name;
  engine::Engine engine;
  engine::PhysicsWorld physics{engine};
  engine::UiSystem ui{engine, nullptr};
  engine::HeadlessLoop loop{engine};
  engine::Canvas* canvas = nullptr;
};

class TwoEngines : public ::testing::Test {
 protected:
  // Made one after the other, so a "last one made" slot would point at b.
  World a{"a"};
  World b{"b"};
};

TEST_F(TwoEngines, ScenesFindsAndRunningComponentsStayInTheirEngine) {
  a.engine.scenes().LoadScene(0);
  b.engine.scenes().LoadScene(0);
  a.engine.CreateObject("OnlyInA").AddComponent<Ticker>();
  ASSERT_NE(a.engine.Find("Ball"), nullptr);
  ASSERT_NE(b.engine.Find("Ball"), nullptr);
  EXPECT_NE(a.engine.Find("Ball"), b.engine.Find("Ball"));
  EXPECT_EQ(&a.engine.Find("Ball")->engine(), &a.engine);
  EXPECT_EQ(&b.engine.FindWithTag("Player")->engine(), &b.engine);
  EXPECT_NE(a.engine.Find("OnlyInA"), nullptr);
  EXPECT_EQ(b.engine.Find("OnlyInA"), nullptr);

  std::vector<Ticker*> inA, inB;
  a.engine.FindObjectsOfType(inA);
  b.engine.FindObjectsOfType(inB);
  EXPECT_EQ(inA.size(), 2u);
  EXPECT_EQ(inB.size(), 1u);
  const std::size_t runningA = a.engine.RunningComponentCount();
  EXPECT_EQ(runningA, b.engine.RunningComponentCount() + 1) << "A has one Ticker more";

  // Destroying in one engine leaves the other's objects and counts alone.
  a.engine.Destroy(a.engine.Find("Ball"));
  a.loop.RunFrames(1);
  EXPECT_EQ(a.engine.Find("Ball"), nullptr);
  ASSERT_NE(b.engine.Find("Ball"), nullptr);
  EXPECT_EQ(a.engine.RunningComponentCount(), runningA - 3);
  EXPECT_EQ(b.engine.RunningComponentCount(), runningA - 1);
  EXPECT_EQ(a.engine.scenes().activeSceneName(), "Level");
  EXPECT_EQ(b.engine.scenes().activeSceneName(), "Level");
}

TEST_F(TwoEngines, EachPhysicsWorldHoldsOnlyItsOwnBodies) {
  a.engine.scenes().LoadScene(0);  // ground and a ball in A only
  engine::GameObject& wall = b.engine.CreateObject("Wall");
  wall.transform().SetPosition({6, 0, 0});
  wall.AddComponent<engine::BoxCollider2D>().SetSize({1, 4});

  EXPECT_EQ(a.engine.GetSystem<engine::PhysicsWorld>(), &a.physics);
  EXPECT_EQ(b.engine.GetSystem<engine::PhysicsWorld>(), &b.physics);
  EXPECT_EQ(a.physics.ColliderCount(), 2);
  EXPECT_EQ(b.physics.ColliderCount(), 1);
  // Rays through the same places find only their own world's shapes.
  EXPECT_TRUE(a.physics.Raycast({0, 10}, {0, -1}, 20));
  EXPECT_FALSE(b.physics.Raycast({0, 10}, {0, -1}, 20));
  EXPECT_TRUE(b.physics.Raycast({6, 10}, {0, -1}, 20));
  EXPECT_FALSE(a.physics.Raycast({6, 10}, {0, -1}, 20));
  EXPECT_EQ(b.physics.OverlapCircle({0, 0}, 1.0f), nullptr);

  // Only A's frames step A's world: its ball falls onto its ground, B's wall never moves.
  engine::GameObject& ball = *a.engine.Find("Ball");
  a.loop.RunSeconds(1.5);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "resting on A's ground";
  EXPECT_EQ(b.engine.time().fixedStepCount, 0u);
  b.loop.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(wall.transform().position().x, 6.0f);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "B's steps do not move A's ball";
}

TEST_F(TwoEngines, ButtonsTapsActionsAndCanvasesStayInTheirEngine) {
  // The same button at the same place of the same screen in both engines.
  engine::Button& okA = a.MakeButton("Ok", {300, 300}, {200, 100});
  engine::Button& okB = b.MakeButton("Ok", {300, 300}, {200, 100});
  okA.actionName = okB.actionName = "jump";
  int clicksA = 0, clicksB = 0;
  okA.onClick.Subscribe([&] { ++clicksA; });
  okB.onClick.Subscribe([&] { ++clicksB; });
  ASSERT_EQ(engine::Canvas::Enabled(a.engine).size(), 1u);
  ASSERT_EQ(engine::Canvas::Enabled(b.engine).size(), 1u);
  EXPECT_NE(engine::Canvas::Enabled(a.engine)[0], engine::Canvas::Enabled(b.engine)[0]);
  EXPECT_EQ(engine::Button::Enabled(a.engine), std::vector<engine::Button*>{&okA});

  a.Tap({300, 300});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0) << "a tap on A's screen reaches only A's button";
  b.ui.LayoutAll();
  engine::Graphic* hitB = b.ui.Raycast(World::Px({300, 300}));
  ASSERT_NE(hitB, nullptr);
  EXPECT_EQ(&hitB->gameObject(), &okB.gameObject());
  EXPECT_EQ(&a.ui.Raycast(World::Px({300, 300}))->gameObject(), &okA.gameObject());

  // A key action of B presses B's buttons only; a button hidden in A is gone from A alone.
  b.ui.ActionDown("jump");
  b.ui.ActionUp("jump");
  EXPECT_EQ(clicksB, 1);
  EXPECT_EQ(clicksA, 1);
  okA.gameObject().SetActive(false);
  EXPECT_TRUE(engine::Button::Enabled(a.engine).empty());
  EXPECT_EQ(engine::Button::Enabled(b.engine).size(), 1u);
  b.Tap({300, 300});
  EXPECT_EQ(clicksB, 2);

  engine::Canvas::SetSafeArea(a.engine, {40, 0, 1840, 1080});
  EXPECT_FLOAT_EQ(engine::Canvas::safeArea(a.engine).x, 40.0f);
  EXPECT_FLOAT_EQ(engine::Canvas::safeArea(b.engine).w, 0.0f) << "B's screen has no notch";
}

TEST_F(TwoEngines, LabelsFollowTheLanguageOfTheirOwnEngine) {
  for (World* w : {&a, &b}) {
    ASSERT_TRUE(w->engine.Service<engine::Localization>().LoadText("Term,ENGLISH,GERMAN\nplay,Play,Spielen\n",
                                                                   "terms.csv"));
  }
  auto label = [](World& w) -> engine::Text& {
    engine::GameObject& go = w.MakeButton("Play", {960, 540}, {400, 100}).gameObject();
    auto& text = go.AddComponent<engine::Text>();
    go.AddComponent<engine::Localize>().SetTerm("play");
    return text;
  };
  engine::Text& inA = label(a);
  engine::Text& inB = label(b);
  a.engine.Service<engine::Localization>().SetLanguage("GERMAN");
  EXPECT_EQ(inA.text, "Spielen");
  EXPECT_EQ(inB.text, "Play") << "B's table is still in English";
  EXPECT_EQ(b.engine.Service<engine::Localization>().currentLanguage(), "ENGLISH");
}

TEST_F(TwoEngines, TimeRoutinesCamerasAndServicesAreTheirOwn) {
  a.engine.scenes().LoadScene(0);
  b.engine.scenes().LoadScene(0);
  b.engine.time().timeScale = 0.5f;
  a.loop.RunSeconds(1.2);
  b.loop.RunSeconds(1.2);
  EXPECT_NEAR(a.engine.time().time, 1.2, 0.02);
  EXPECT_NEAR(b.engine.time().time, 0.6, 0.02) << "B runs at half speed";
  auto* tickerA = a.engine.Find("Ball")->GetComponent<Ticker>();
  auto* tickerB = b.engine.Find("Ball")->GetComponent<Ticker>();
  EXPECT_TRUE(tickerA->waited) << "one second of A's game time went by";
  EXPECT_FALSE(tickerB->waited) << "B has had 0.6 s of game time";
  EXPECT_EQ(tickerA->updates, tickerB->updates) << "as many frames each";
  a.loop.RunSeconds(1.0);
  EXPECT_GT(tickerA->updates, tickerB->updates);

  // Each engine's main camera is its own; the last made elsewhere does not win.
  auto& camA = a.engine.CreateObject("Camera").AddComponent<engine::Camera>();
  auto& camB = b.engine.CreateObject("Camera").AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(a.engine), &camA);
  EXPECT_EQ(engine::Camera::main(b.engine), &camB);
  camB.gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(b.engine), nullptr);
  EXPECT_EQ(engine::Camera::main(a.engine), &camA);

  // A clock installed in A is A's alone.
  auto clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 1, 2, 3, 4, 5});
  a.engine.SetService<engine::Clock>(clock);
  EXPECT_EQ(&a.engine.Service<engine::Clock>(), clock.get());
  EXPECT_NE(&b.engine.Service<engine::Clock>(), clock.get());
  EXPECT_NE(dynamic_cast<engine::SystemClock*>(&b.engine.Service<engine::Clock>()), nullptr);
}

TEST(TwoEnginesLifetime, OneEndsAndTheOtherPlaysOn) {
  auto first = std::make_unique<World>("first");
  World second("second");
  first->engine.scenes().LoadScene(0);
  second.engine.scenes().LoadScene(0);
  engine::Button& button = second.MakeButton("Ok", {300, 300}, {200, 100});
  int clicks = 0;
  button.onClick.Subscribe([&] { ++clicks; });
  first.reset();  // its objects, systems and services go; the other's stay

  engine::GameObject& ball = *second.engine.Find("Ball");
  second.loop.RunSeconds(1.5);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f) << "the survivor's physics still runs";
  second.Tap({300, 300});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(second.engine.GetSystem<engine::PhysicsWorld>(), &second.physics);
  EXPECT_TRUE(second.engine.Find("Ball")->GetComponent<Ticker>()->waited);
}

}  // namespace
