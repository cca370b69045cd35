// Screens nobody touches cost little to show: the home screen redraws only round its
// breathing ball, a paused level draws nothing new at all, and both ask the window's loop
// for the menu rate while a level in play asks for the play rate.
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "game/frame/MaskPage.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

class IdleDraw : public scenario::Scenario {
 protected:
  void TearDown() override {
    ui.reset();
    render.reset();
    gfx.reset();
    Scenario::TearDown();
  }
  ::testing::AssertionResult AttachRenderer() {
    ui.reset();
    std::string err;
    gfx = engine::Graphics::Create({.width = kW, .height = kH, .headless = true}, &err);
    if (!gfx) return ::testing::AssertionFailure() << err;
    render = std::make_unique<engine::RenderSystem>(*engine, *gfx);
    render->SetPresent(false);
    ui = std::make_unique<engine::UiSystem>(*engine, render.get());
    return ::testing::AssertionSuccess();
  }
  bool MaskOpen() { return !game::SceneGame::Existing()->MaskPage()->IsBlocking(); }

  static constexpr int kW = 640, kH = 360;
  std::unique_ptr<engine::Graphics> gfx;
  std::unique_ptr<engine::RenderSystem> render;
};

TEST_F(IdleDraw, TheHomeScreenRedrawsOnlyRoundWhatMoves) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(AttachRenderer());
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(WaitFor([&] { return MaskOpen(); }, 900));
  loop->RunSeconds(2.0);  // the mask's fade and the page's entrance are over
  EXPECT_EQ(engine->FrameRate(), engine->time().menuFrameRate);
  const engine::FrameStats& st = render->lastFrame();
  int shown = 0, largest = 0;
  for (int i = 0; i < 120; ++i) {
    loop->RunFrames(1);
    if (!st.shown) continue;
    ++shown;
    largest = std::max(largest, st.drawnRect.Area());
  }
  // The ball's idle clip changes something most frames, never much of the screen.
  EXPECT_GT(shown, 0);
  EXPECT_LT(largest, kW * kH / 4);
}

TEST_F(IdleDraw, APausedLevelDrawsNothingNew) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(WaitClickable("btn_StartGame"));
  ASSERT_TRUE(Click("btn_StartGame"));
  ASSERT_TRUE(WaitForLevel());
  ASSERT_TRUE(WaitFor([&] { return MaskOpen(); }, 900));
  ASSERT_TRUE(AttachRenderer());
  loop->RunSeconds(0.5);
  EXPECT_EQ(engine->FrameRate(), engine->time().targetFrameRate);  // a level in play

  ASSERT_TRUE(WaitClickable("btn_pause"));
  ASSERT_TRUE(Click("btn_pause"));
  loop->RunSeconds(2.0);  // the page has opened
  EXPECT_EQ(engine->FrameRate(), engine->time().menuFrameRate);
  const engine::FrameStats& st = render->lastFrame();
  const std::uint64_t shown = st.framesShown, skipped = st.framesSkipped;
  loop->RunFrames(120);
  EXPECT_EQ(st.framesShown, shown);
  EXPECT_EQ(st.framesSkipped, skipped + 120);
}

}  // namespace
