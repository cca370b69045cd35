// The pages over the home page laid out on phones in landscape: every widget a player can see
// inside the safe area and no two buttons on top of each other at 4:3 up to 21:9, with and
// without cut-outs, and every label fitting its rect in all nine languages.
#include <algorithm>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffects.h"
#include "tests/game/pages/PageScreenSupport.h"

namespace {

using pagetest::Page;

// Opens each page over the booted home page and measures what is on show. Rects and masks become
// upright boxes in canvas units with y up, and a widget counts only by the part its ancestors'
// masks leave over. The first test compares those boxes with the safe area, converted from pixels
// to the same units, and then the buttons with one another; the second compares the laid-out size
// of each text with its rect. Both close the page and run frames before the next one opens.
struct Box {
  float x0, y0, x1, y1;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Starts from the first corner and grows over all four, so a rotated or mirrored rect still gives
// an enclosing box with x0 <= x1 and y0 <= y1.
Box CanvasBox(const engine::RectTransform& rt) {
  engine::Vec2 c[4];
  rt.GetCanvasCorners(c);
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const auto& p : c) {
    b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

Box Cut(Box a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The comparisons are strict, so boxes that merely share an edge, such as x 0..10 and x 10..20, do
// not overlap.
bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

class PagesLayout : public pagetest::PageScreen {
 protected:
  /// The part of `go`'s rect a player can see: cut by the scroll views' masks above it
  /// (nothing when the mask hides it all).
  std::optional<Box> Visible(engine::GameObject& go) {
    auto* rt = go.GetComponent<engine::RectTransform>();
    if (rt == nullptr) return std::nullopt;
    Box b = CanvasBox(*rt);
    // The walk begins at the parent, so a mask on `go` itself does not cut its own rect.
    for (engine::Transform* p = go.transform().parent(); p != nullptr; p = p->parent())
      if (p->gameObject().GetComponent<engine::RectMask>())
        if (auto* mrt = p->gameObject().GetComponent<engine::RectTransform>()) b = Cut(b, CanvasBox(*mrt));
    if (b.Empty()) return std::nullopt;
    return b;
  }
  /// The page's own safe-area subtree (not a page opened over it).
  engine::GameObject* SafePart(engine::GameObject& page) {
    for (engine::Transform* c : page.transform().children())
      if (c->gameObject().GetComponent<engine::SafeArea>()) return &c->gameObject();
    return nullptr;
  }
  template <class T>
  std::vector<T*> Shown(engine::GameObject& root) {
    std::vector<T*> all;
    root.GetComponentsInChildren<T>(all);
    // Whatever stays has a visible part, which is why the tests dereference Visible() on these
    // results without a check.
    std::erase_if(all, [&](T* c) { return !c->isActiveAndEnabled() || !Visible(c->gameObject()); });
    return all;
  }
};

TEST_F(PagesLayout, EveryWidgetInsideTheSafeAreaAndNoButtonsOverlap) {
  struct Case {
    int w, h;
    engine::Rect safe;  // pixels, y down; empty: the whole screen
  };
  const Case cases[] = {
      {1024, 768, {}},
      {1280, 720, {}},
      {1560, 720, {66, 0, 1560 - 66 - 40, 720 - 24}},
      {1680, 720, {}},
      {1680, 720, {80, 0, 1680 - 160, 720}},
  };
  ASSERT_TRUE(BootHome(1280, 720));
  for (const Case& c : cases) {
    engine::Canvas::SetSafeArea(*engine, c.safe);
    ui->SetScreenSize(c.w, c.h);
    for (Page p : pagetest::AllPages()) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.safe.w > 0 ? " notch " : " ") +
                   pagetest::PageName(p));
      engine::GameObject* page = Open(p);
      ASSERT_NE(page, nullptr);
      loop->RunSeconds(3.5);  // pops settle, the offer's ring runs out
      engine::GameObject* safeRoot = SafePart(*page);
      ASSERT_NE(safeRoot, nullptr);
      auto* canvas = page->GetComponentInParent<engine::Canvas>();
      const float s = canvas->scale();
      const engine::Rect px =
          c.safe.w > 0 ? c.safe : engine::Rect{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)};
      // Pixels count down from the top and canvas units up from the bottom, hence the flip: with h
      // = 720, y = 0 and a safe height of 696 the box runs from 24/s to 720/s, leaving out the
      // 24-pixel strip at the bottom.
      const Box safe{px.x / s, (c.h - px.y - px.h) / s, (px.x + px.w) / s, (c.h - px.y) / s};
      const auto drawn = Shown<engine::Graphic>(*safeRoot);
      // Guards against a page that shows next to nothing, for which the loop below would pass
      // without proving much.
      ASSERT_GT(drawn.size(), 8u);
      const float tol = 0.5f;
      for (engine::Graphic* g : drawn) {
        const Box b = *Visible(g->gameObject());
        EXPECT_TRUE(b.x0 >= safe.x0 - tol && b.y0 >= safe.y0 - tol && b.x1 <= safe.x1 + tol &&
                    b.y1 <= safe.y1 + tol)
            << g->gameObject().name() << " under " << g->transform().parent()->gameObject().name() << " at ["
            << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "], safe [" << safe.x0 << ","
            << safe.y0 << " .. " << safe.x1 << "," << safe.y1 << "]";
      }
      const auto buttons = Shown<engine::Button>(*safeRoot);
      ASSERT_GE(buttons.size(), 1u);
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(Overlap(*Visible(buttons[i]->gameObject()), *Visible(buttons[j]->gameObject())))
              << buttons[i]->gameObject().name() << " and " << buttons[j]->gameObject().name();
      CloseAll();
      loop->RunFrames(2);
    }
  }
}

TEST_F(PagesLayout, LabelsFitInEveryLanguage) {
  ASSERT_TRUE(BootHome(1024, 768));
  ASSERT_TRUE(AttachRenderer(1024, 768));
  const auto languages = engine->Service<engine::Localization>().languages();
  ASSERT_EQ(languages.size(), 9u);
  for (const std::string& lang : languages) {
    ASSERT_TRUE(engine->Service<engine::Localization>().SetLanguage(lang));
    for (Page p : pagetest::AllPages()) {
      SCOPED_TRACE(lang + " " + pagetest::PageName(p));
      engine::GameObject* page = Open(p);
      ASSERT_NE(page, nullptr);
      loop->RunFrames(3);  // drawn, so every label is laid out
      const float s = page->GetComponentInParent<engine::Canvas>()->scale();
      int checked = 0;
      for (engine::Text* t : Shown<engine::Text>(*SafePart(*page))) {
        if (t->text.empty()) continue;
        ++checked;
        // The rect is in canvas units and the layout in pixels: 200 units at scale 0.5 leave room
        // for 100 pixels, plus 1.5 for rounding.
        const engine::Vec2 size = t->GetComponent<engine::RectTransform>()->size();
        const auto& layout = t->layout();
        EXPECT_LE(layout.width, size.x * s + 1.5f) << t->gameObject().name() << ": \"" << t->text << "\"";
        EXPECT_LE(layout.height, size.y * s + 1.5f) << t->gameObject().name() << ": \"" << t->text << "\"";
        // Text can be shrunk to fit its rect, so fitting alone is not enough; this sets the
        // smallest size accepted.
        EXPECT_GE(t->shownFontSize(), 18.0f)
            << t->gameObject().name() << ": \"" << t->text << "\" shrunk too far";
      }
      EXPECT_GE(checked, 1);
      CloseAll();
      loop->RunFrames(1);
    }
  }
}

}  // namespace
