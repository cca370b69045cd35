// Rect layout: anchors, pivots and size deltas place rects the same way at every screen
// size (1080 canvas units tall, the width following the screen), a moved transform is taken
// back into the anchored position, and the grid fills rows from the top left.
#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"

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
