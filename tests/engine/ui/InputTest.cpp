// The pointer path: the top-most target in sibling order is hit and blockers hide what is
// below; held buttons report down, a hold every physics step and up, also with two fingers
// at once; a release without a press still reports up; focus loss lets go of everything;
// a drag taken by a scroll view cancels the press of the button under it; key actions
// press the button bound to them; canvases are hit in their current order.
#include <SDL.h>

#include "UiFixture.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputInternal.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Vec2;

class InputTest : public uitest::UiFixture {
 protected:
  engine::Button& MakeButton(const char* name, Vec2 pos, Vec2 size, engine::Transform* parent = nullptr) {
    auto& go = Widget(name, parent, pos, size);
    go.AddComponent<engine::Image>();
    return go.AddComponent<engine::Button>();
  }
  // Screen pixels of a canvas point at 1920x1080 (1 unit = 1 px, y down).
  static Vec2 Px(Vec2 canvasPoint) { return {canvasPoint.x, 1080 - canvasPoint.y}; }
  struct Counts {
    int down = 0, up = 0, click = 0, hold = 0;
  };
  static void Count(engine::Button& b, Counts& c) {
    b.onPointerDown.Subscribe([&c] { ++c.down; });
    b.onPointerUp.Subscribe([&c] { ++c.up; });
    b.onClick.Subscribe([&c] { ++c.click; });
    b.onHold.Subscribe([&c](float) { ++c.hold; });
  }
};

TEST_F(InputTest, HitsTheTopMostTargetAndBlockersHideWhatIsBelow) {
  auto& back = MakeButton("Back", {0, 0}, {400, 400});
  auto& front = MakeButton("Front", {100, 0}, {200, 200});
  auto& blocker = Widget("Blocker", nullptr, {-150, 0}, {100, 100}).AddComponent<engine::InputBlocker>();
  auto& label = Widget("Label", &back.transform(), {-100, 100}, {50, 50});
  label.AddComponent<engine::Image>().raycastTarget = false;  // not a target: clicks go through
  Layout();
  const Vec2 centre{960, 540};
  struct Case {
    Vec2 offset;
    engine::Component* expected;
  } cases[] = {
      {{100, 0}, &front},                           // overlap: the later sibling is on top
      {{-50, 0}, &back},                            // outside the front button
      {{-150, 0}, &blocker}, {{-100, 100}, &back},  // through the non-target image
      {{600, 0}, nullptr},
  };
  for (const Case& c : cases) {
    engine::Graphic* hit = ui.Raycast(Px(centre + c.offset));
    engine::GameObject* got = hit ? &hit->gameObject() : nullptr;
    engine::GameObject* want = c.expected ? &c.expected->gameObject() : nullptr;
    EXPECT_EQ(got, want) << c.offset.x << "," << c.offset.y;
  }
  // Moving the back button last puts it on top.
  back.transform().SetAsLastSibling();
  Layout();
  EXPECT_EQ(&ui.Raycast(Px(centre + Vec2{100, 0}))->gameObject(), &back.gameObject());
  // An inactive widget neither draws nor catches.
  back.gameObject().SetActive(false);
  EXPECT_EQ(&ui.Raycast(Px(centre + Vec2{100, 0}))->gameObject(), &front.gameObject());
}

TEST_F(InputTest, ACanvasOrderedAfterItWasEnabledIsHitInThatOrder) {
  // A canvas made in code takes its order after `AddComponent` enabled it (the ads' spot).
  MakeButton("Game", {0, 0}, {400, 400});
  canvas->sortOrder = 5;
  engine::GameObject& top = e.CreateObject("Spot canvas");
  top.AddComponent<engine::Canvas>().sortOrder = 500;
  engine::GameObject& spot = e.CreateObject("Spot", &top.transform());
  auto& rt = spot.AddComponent<engine::RectTransform>();
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  spot.AddComponent<engine::Image>();
  Layout();
  engine::Graphic* hit = ui.Raycast(Px({960, 540}));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), &spot) << "the canvas drawn on top takes the tap";
  top.GetComponent<engine::Canvas>()->sortOrder = 1;
  EXPECT_EQ(ui.Raycast(Px({960, 540}))->gameObject().name(), "Game") << "and follows a new order";
}

TEST_F(InputTest, HeldButtonsReportDownEveryStepAndUpWithTwoFingers) {
  auto& right = MakeButton("Right", {-300, 0}, {200, 200});
  auto& jump = MakeButton("Jump", {300, 0}, {200, 200});
  Counts r, j;
  Count(right, r);
  Count(jump, j);
  engine::HeadlessLoop loop(e);
  loop.RunFrames(1);
  const std::uint64_t steps0 = e.time().fixedStepCount;
  ui.PointerDown(1, Px({660, 540}));
  loop.RunSeconds(0.5);
  ui.PointerDown(2, Px({1260, 540}));  // second finger while the first holds
  loop.RunSeconds(0.5);
  ui.PointerUp(2, Px({1260, 540}));
  ui.PointerUp(1, Px({660, 540}));
  const int steps = static_cast<int>(e.time().fixedStepCount - steps0);
  EXPECT_EQ(r.down, 1);
  EXPECT_EQ(r.up, 1);
  EXPECT_EQ(r.click, 1);
  EXPECT_EQ(r.hold, steps);  // once per physics step of the whole hold
  EXPECT_GE(steps, 49);
  EXPECT_EQ(j.down, 1);
  EXPECT_EQ(j.up, 1);
  EXPECT_GT(j.hold, 20);
  EXPECT_LT(j.hold, r.hold);
  loop.RunSeconds(0.2);
  EXPECT_EQ(r.hold, steps);  // nothing after the release
}

TEST_F(InputTest, ReleaseWithoutPressStillReportsUp) {
  auto& b = MakeButton("Jump", {0, 0}, {200, 200});
  b.actionName = "Jump";
  Counts c;
  Count(b, c);
  b.Release(42, true);
  EXPECT_EQ(c.up, 1);
  EXPECT_EQ(c.click, 0);
  // A key let go whose press was never seen (held before the window had focus).
  ui.actions().OnKey(SDLK_SPACE, false);
  EXPECT_EQ(c.up, 2);
  EXPECT_EQ(c.down, 0);
}

TEST_F(InputTest, FocusLossReleasesEveryPointerAndAction) {
  auto& left = MakeButton("Left", {-300, 0}, {200, 200});
  left.actionName = "Left";
  auto& jump = MakeButton("Jump", {300, 0}, {200, 200});
  Counts l, j;
  Count(left, l);
  Count(jump, j);
  Layout();
  ui.PointerDown(7, Px({1260, 540}));
  ui.actions().OnKey(SDLK_a, true);
  EXPECT_TRUE(left.isHeld());
  EXPECT_TRUE(jump.isHeld());
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ui.HandleEvent(engine::NativeEvent{ev});
  ui.OnFrameBegin();
  EXPECT_FALSE(left.isHeld());
  EXPECT_FALSE(jump.isHeld());
  EXPECT_EQ(ui.pointerCount(), 0);
  EXPECT_EQ(l.up, 1);
  EXPECT_EQ(j.up, 1);
  EXPECT_EQ(j.click, 0);  // letting go by focus loss is no click
  EXPECT_EQ(l.click, 1);  // an action's up clicks its button
}

TEST_F(InputTest, DragTakenByScrollViewCancelsTheButtonPress) {
  auto& view = Widget("View", nullptr, {0, 0}, {600, 400});
  view.AddComponent<engine::Image>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  auto& content = Widget("Content", &view.transform(), {0, 0}, {600, 1200}, {0.5f, 1});
  content.GetComponent<engine::RectTransform>()->pivot = {0.5f, 1};
  scroll.content.Reset(content.GetComponent<engine::RectTransform>());
  auto& b = MakeButton("Cell", {0, -100}, {300, 100}, &content.transform());
  b.GetComponent<engine::RectTransform>()->anchorMin =
      b.GetComponent<engine::RectTransform>()->anchorMax = {0.5f, 1};
  Counts c;
  Count(b, c);
  int begins = 0, ends = 0;
  scroll.onBeginDrag.Subscribe([&] { ++begins; });
  scroll.onEndDrag.Subscribe([&] { ++ends; });
  Layout();
  const Vec2 at = Px({960, 540 + 200 - 100});
  // A tap clicks the button.
  ui.PointerDown(1, at);
  ui.PointerUp(1, at);
  EXPECT_EQ(c.click, 1);
  // A drag scrolls instead (from where it passed the threshold): the button is let go
  // without a click.
  ui.PointerDown(1, at);
  EXPECT_TRUE(b.isHeld());
  ui.PointerMove(1, at + Vec2{0, -5});  // under the threshold: still a press
  EXPECT_TRUE(b.isHeld());
  ui.PointerMove(1, at + Vec2{0, -150});
  EXPECT_FALSE(b.isHeld());
  ui.PointerUp(1, at + Vec2{0, -150});
  EXPECT_EQ(c.click, 1);
  EXPECT_EQ(c.up, 2);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  Layout();
  EXPECT_NEAR(content.GetComponent<engine::RectTransform>()->anchoredPosition.y, 145.0f, 0.01f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 145.0f / 800.0f, 1e-4f);
}

TEST_F(InputTest, KeyActionsPressTheirButtonsAndSettingsRemapThem) {
  auto& jump = MakeButton("Jump", {0, 0}, {100, 100});
  jump.actionName = "Jump";
  Counts c;
  Count(jump, c);
  ui.actions().OnKey(SDLK_SPACE, true);
  ui.actions().OnKey(SDLK_SPACE, true);  // key repeat: one press
  ui.actions().OnKey(SDLK_SPACE, false);
  EXPECT_EQ(c.down, 1);
  EXPECT_EQ(c.click, 1);
  ui.actions().OnPad("a", true);
  ui.actions().OnPad("a", false);
  EXPECT_EQ(c.down, 2);
  std::string error;
  EXPECT_TRUE(ui.actions().LoadText(R"({"actions":{"Jump":{"keys":["K"]}}})", "input.json", &error)) << error;
  ui.actions().OnKey(SDLK_SPACE, true);
  EXPECT_EQ(c.down, 2);
  ui.actions().OnKey(SDLK_k, true);
  EXPECT_EQ(c.down, 3);
  // Broken files keep what could not be read and say why.
  for (const char* bad :
       {"{", R"({"actions":{"Jump":{"keys":["NoSuchKey"]}}})", R"({"actions":{"Fly":{}}})"}) {
    EXPECT_FALSE(ui.actions().LoadText(bad, "input.json", &error)) << bad;
    EXPECT_NE(error.find("input.json"), std::string::npos);
  }
  EXPECT_FALSE(ui.actions().ActionForKey(SDLK_k).empty());
  // Let go before the counters go out of scope: a button still held at teardown reports up.
  ui.actions().OnKey(SDLK_k, false);
  EXPECT_EQ(c.up, 3);
}

}  // namespace
