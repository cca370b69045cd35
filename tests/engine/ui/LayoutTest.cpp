// Rect layout: anchors, pivots and size deltas place rects the same way at every screen
// size (1080 canvas units tall, the width following the screen), a moved transform is taken
// back into the anchored position, and the grid fills rows from the top left. Windows outside
// 4:3..21:9 lay the canvas out in a letterboxed or pillarboxed area; a safe area follows the
// screen it is given, also when it is taken away.
#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vec2;

class LayoutTest : public uitest::UiFixture {};

TEST_F(LayoutTest, AnchorsAndPivotsAtSeveralScreenSizes) {
  struct Screen {
    int w, h;
  } screens[] = {{1920, 1080}, {1280, 720}, {2400, 1080}, {1024, 768}};
  struct Case {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    // Expected bottom-left corner and size in canvas units, as fractions of canvas width
    // plus a constant (x = fx * canvasWidth + cx).
    float fx, cx, y, w_fx, w_c, h;
  } cases[] = {
      // Pinned to the top right corner, pivot top right, 20 units inside.
      {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, 1, -220, 1080 - 120, 0, 200, 100},
      // Centred, pivot at the centre.
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}, 0.5f, -150, 390, 0, 300, 300},
      // Bottom bar stretched across with 10 units of margin each side.
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-20, 80}, 0, 10, 30, 1, -20, 80},
      // Left half, full height.
      {{0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, 0, 0, 0, 0.5f, 0, 1080},
  };
  for (const Screen& s : screens) {
    ui.SetScreenSize(s.w, s.h);
    for (const Case& c : cases) {
      auto& go = Widget("W", nullptr, c.pos, c.size);
      auto* rt = go.GetComponent<engine::RectTransform>();
      rt->anchorMin = c.anchorMin;
      rt->anchorMax = c.anchorMax;
      rt->pivot = c.pivot;
      Layout();
      const float cw = canvas->size().x;
      EXPECT_FLOAT_EQ(canvas->size().y, 1080.0f);
      EXPECT_NEAR(cw, 1080.0f * static_cast<float>(s.w) / static_cast<float>(s.h), 0.01f);
      Vec2 corners[4];
      rt->GetCanvasCorners(corners);
      const std::string at = std::to_string(s.w) + "x" + std::to_string(s.h);
      EXPECT_NEAR(corners[0].x, c.fx * cw + c.cx, 0.01f) << at;
      EXPECT_NEAR(corners[0].y, c.y, 0.01f) << at;
      EXPECT_NEAR(rt->size().x, c.w_fx * cw + c.w_c, 0.01f) << at;
      EXPECT_NEAR(rt->size().y, c.h, 0.01f) << at;
      e.DestroyImmediate(go);
    }
  }
}

TEST_F(LayoutTest, WindowsOutsideTheLandscapeRangeAreLetterboxedOrPillarboxed) {
  struct Screen {
    int w, h;
    engine::Rect area;  // pixels, y down
    float canvasW;
  } screens[] = {
      {1280, 720, {0, 0, 1280, 720}, 1920},    // 16:9: the whole screen
      {400, 700, {0, 200, 400, 300}, 1440},    // portrait: a 4:3 band in the middle
      {700, 720, {0, 97.5f, 700, 525}, 1440},  // nearly square
      {1280, 360, {220, 0, 840, 360}, 2520},   // wider than 21:9: pillars at the sides
  };
  auto& full = Widget("Full", nullptr, {0, 0}, {0, 0});
  auto* rt = full.GetComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  full.AddComponent<engine::SafeArea>();
  full.AddComponent<engine::Image>();
  for (const Screen& s : screens) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    ui.SetScreenSize(s.w, s.h);
    Layout();
    const engine::Rect a = canvas->area();
    EXPECT_NEAR(a.x, s.area.x, 0.01f);
    EXPECT_NEAR(a.y, s.area.y, 0.01f);
    EXPECT_NEAR(a.w, s.area.w, 0.01f);
    EXPECT_NEAR(a.h, s.area.h, 0.01f);
    EXPECT_NEAR(canvas->size().x, s.canvasW, 0.5f);
    EXPECT_NEAR(canvas->size().y, 1080.0f, 0.01f);
    // The canvas's corners are the area's corners on screen, both ways.
    const Vec2 bl = canvas->CanvasToScreenPoint({0, 0}), tr = canvas->CanvasToScreenPoint(canvas->size());
    EXPECT_NEAR(bl.x, a.x, 0.01f);
    EXPECT_NEAR(bl.y, a.y + a.h, 0.01f);
    EXPECT_NEAR(tr.x, a.x + a.w, 0.01f);
    EXPECT_NEAR(tr.y, a.y, 0.01f);
    const Vec2 back = canvas->ScreenToCanvas({a.x + a.w * 0.25f, a.y + a.h * 0.75f});
    EXPECT_NEAR(back.x, canvas->size().x * 0.25f, 0.05f);
    EXPECT_NEAR(back.y, 270.0f, 0.05f);
    // A tap in a band reaches nothing, not even a widget that fills the canvas.
    if (a.y > 0) EXPECT_EQ(ui.Raycast({a.x + 5, a.y * 0.5f}), nullptr);
    if (a.x > 0) EXPECT_EQ(ui.Raycast({a.x * 0.5f, a.y + 5}), nullptr);
    EXPECT_NE(ui.Raycast({a.x + a.w * 0.5f, a.y + a.h * 0.5f}), nullptr);
  }
}

TEST_F(LayoutTest, ASafeAreaTakenAwayGivesTheWholeAreaBack) {
  auto& safe = Widget("Safe", nullptr, {0, 0}, {0, 0});
  safe.AddComponent<engine::SafeArea>();
  ui.SetScreenSize(1920, 1080);
  engine::Canvas::SetSafeArea(e, {120, 0, 1920 - 240, 1080 - 40});
  Layout();
  const engine::Rect cut = safe.GetComponent<engine::RectTransform>()->rect();
  EXPECT_NEAR(cut.w, 1920 - 240, 0.01f);
  EXPECT_NEAR(cut.h, 1080 - 40, 0.01f);
  engine::Canvas::SetSafeArea(e, {});  // another screen, without cut-outs
  Layout();
  const engine::Rect whole = safe.GetComponent<engine::RectTransform>()->rect();
  EXPECT_NEAR(whole.w, 1920, 0.01f);
  EXPECT_NEAR(whole.h, 1080, 0.01f);
}

TEST_F(LayoutTest, ChildRectsFollowTheParentAndMovedTransformsStick) {
  auto& panel = Widget("Panel", nullptr, {100, 50}, {400, 200});
  auto& child = Widget("Child", &panel.transform(), {0, 0}, {50, 50}, {0, 0});
  child.GetComponent<engine::RectTransform>()->pivot = {0, 0};
  Layout();
  Vec2 c[4];
  child.GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
  // Panel's bottom left: canvas centre + (100, 50) - half its size.
  EXPECT_NEAR(c[0].x, 960 + 100 - 200, 0.01f);
  EXPECT_NEAR(c[0].y, 540 + 50 - 100, 0.01f);
  // A tween moves the transform: the layout keeps it and the rect's position follows.
  const engine::Vec3 p = child.transform().localPosition();
  child.transform().SetLocalPosition({p.x + 30, p.y - 10, 0});
  Layout();
  EXPECT_EQ(child.GetComponent<engine::RectTransform>()->anchoredPosition, (Vec2{30, -10}));
  // The canvas scale turns canvas units into pixels: at 1280x720, 2/3 px per unit.
  ui.SetScreenSize(1280, 720);
  Layout();
  EXPECT_NEAR(canvas->scale(), 720.0f / 1080.0f, 1e-5f);
  EXPECT_NEAR(canvas->CanvasToScreenPoint({0, 1080}).y, 0.0f, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
  auto& grid = Widget("Grid", nullptr, {0, 0}, {350, 400});
  auto& g = grid.AddComponent<engine::GridLayoutGroup>();
  g.paddingLeft = 10;
  g.paddingTop = 20;
  g.cellSize = {100, 80};
  g.spacing = {10, 5};
  for (int i = 0; i < 5; ++i) Widget("Cell", &grid.transform(), {0, 0}, {1, 1});
  Layout();
  EXPECT_EQ(g.columns(), 3);  // (350 - 10 + 10) / 110
  const Vec2 gridTopLeft{960 - 175, 540 + 200};
  const Vec2 expected[5] = {{10, -20}, {120, -20}, {230, -20}, {10, -105}, {120, -105}};
  for (int i = 0; i < 5; ++i) {
    Vec2 c[4];
    grid.transform().GetChild(i)->gameObject().GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
    EXPECT_NEAR(c[1].x, gridTopLeft.x + expected[i].x, 0.01f) << i;  // top left corner
    EXPECT_NEAR(c[1].y, gridTopLeft.y + expected[i].y, 0.01f) << i;
    EXPECT_NEAR(c[2].x - c[1].x, 100, 0.01f);
  }
}

}  // namespace
