// The paged scroll view on its own: a view with no content or no child does nothing at all, and
// the page count and snap target come from the first child's width, inside the scroll range.
#include <gtest/gtest.h>

#include "engine/core/HeadlessLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/ScrollViewSp.h"
#include "tests/game/GameTestSupport.h"

namespace {

class PagedView : public gametest::GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    NewEngine();
    ui = std::make_unique<engine::UiSystem>(*engine, nullptr);  // lays the rects out every frame
    ui->SetScreenSize(1920, 1080);
    loop = std::make_unique<engine::HeadlessLoop>(*engine);
    auto& canvas = engine->CreateObjectDeferred("Canvas", nullptr);
    canvas.AddComponent<engine::Canvas>();
    auto& view = Widget("View", canvas, {600, 300});
    sp = &view.AddComponent<game::ScrollViewSp>();
    sp->horizontal = true;
    sp->vertical = false;
    content = Widget("Content", view, {0, 300}).GetComponent<engine::RectTransform>();
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    sp->content = content;
    engine->FinishConstruction(canvas);
    loop->RunFrames(1);
  }
  void TearDown() override {
    loop.reset();
    ui.reset();
    GameWorld::TearDown();
  }
  engine::GameObject& Widget(const char* name, engine::GameObject& parent, engine::Vec2 size) {
    auto& go = engine->CreateObjectDeferred(name, &parent.transform());
    go.AddComponent<engine::RectTransform>().sizeDelta = size;
    return go;
  }
  /// A drag of `dx` canvas units, told to the view as the pointer path tells it.
  void Drag(float dx) {
    engine::PointerEvent e;
    e.pressPosition = {300, 150};
    e.position = {300 + dx * 0.1f, 150};
    sp->OnBeginDrag(e);
    e.position = {300 + dx, 150};
    sp->OnEndDrag(e);
    loop->RunSeconds(0.6);
  }
  float X() const { return content->transform().localPosition().x; }

  std::unique_ptr<engine::UiSystem> ui;
  std::unique_ptr<engine::HeadlessLoop> loop;
  game::ScrollViewSp* sp = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(PagedView, WithoutAChildNothingMoves) {
  const float x = X();
  EXPECT_FALSE(sp->UpdateInfo());
  Drag(-400);
  EXPECT_EQ(sp->amountPage, 0);
  EXPECT_EQ(sp->curPage, 0);
  EXPECT_FLOAT_EQ(X(), x);
  EXPECT_FALSE(sp->tween.IsPlaying());
  sp->content.Reset();
  Drag(400);  // no content at all: no crash, nothing
  EXPECT_EQ(sp->amountPage, 0);
}

TEST_F(PagedView, PagesAreTheFirstChildsWidthAndStayInsideTheRange) {
  content->sizeDelta = {1000, 0};  // five pages of 200 in a view of 600: three steps of scroll
  Widget("Page", content->gameObject(), {200, 300});
  engine->FinishConstruction(content->gameObject());
  loop->RunFrames(1);
  ASSERT_TRUE(sp->UpdateInfo());
  EXPECT_EQ(sp->amountPage, 5);
  const float start = X();
  for (int i = 1; i <= 4; ++i) Drag(-(sp->rangeChange + 1));
  EXPECT_EQ(sp->curPage, 2) << "the last page the content can scroll to";
  EXPECT_NEAR(X(), start - 400.0f, 0.5f) << "the last page is held where the content's end meets the view's";
}

}  // namespace
