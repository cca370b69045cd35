// Recycled list: only visible cells exist and scrolled-out cells are reused. Labels: an
// unchanged label is laid out once, a change lays it out again, Hindi and CJK pick their
// own fonts with Latin digits falling back, long text wraps, best fit shrinks.
#include "UiFixture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;

class WidgetTest : public uitest::UiFixture {
 protected:
  // Draws the canvas without a screen (labels lay out, nothing is rasterised).
  void Draw() {
    engine::DrawList list;
    ui.DrawScreen(list, nullptr, 1920, 1080);
    list.Clear();
  }
};

struct Source : engine::IRecycledListSource {
  int count = 100;
  std::vector<int> asked;
  int GetNumberOfCells(engine::RecycledList&) override { return count; }
  float GetCellViewSize(engine::RecycledList&, int) override { return 100; }
  engine::GameObject* GetCellView(engine::RecycledList& list, int index) override {
    asked.push_back(index);
    engine::GameObject* cell = list.DequeueCell();
    if (cell) cell->SetName("Cell " + std::to_string(index));
    return cell;
  }
};

TEST_F(WidgetTest, RecycledListMakesOnlyVisibleCellsAndReusesThem) {
  auto& view = Widget("View", nullptr, {0, 0}, {600, 350});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  auto& content = Widget("Content", &view.transform(), {0, 0}, {0, 0});
  scroll.content.Reset(content.GetComponent<engine::RectTransform>());
  auto& list = view.AddComponent<engine::RecycledList>();
  list.SetCellFactory([this](engine::Transform& parent) { return &e.CreateObject("Cell", &parent); });
  Source source;
  list.SetDataSource(&source);
  Layout();
  list.ReloadData();
  EXPECT_EQ(list.visibleIndices(), (std::vector<int>{0, 1, 2, 3}));  // 350 units: 3.5 cells
  EXPECT_EQ(list.createdCells(), 4);
  engine::GameObject* first = list.CellAt(0);
  // Scroll to the end: the same four objects now show the last cells.
  scroll.SetVerticalNormalizedPosition(0.0f);
  Layout();
  list.RefreshVisible();
  EXPECT_EQ(list.visibleIndices(), (std::vector<int>{96, 97, 98, 99}));
  EXPECT_EQ(list.createdCells(), 4);
  EXPECT_FALSE(first->activeSelf() && list.CellAt(0) == first);
  Vec2 c[4];
  list.CellAt(99)->GetComponent<engine::RectTransform>()->GetCanvasCorners(c);
  EXPECT_NEAR(c[0].y, 540 - 175, 0.01f);  // the last cell's bottom meets the view's bottom
  // Reload with fewer cells: still no new objects.
  source.count = 2;
  list.ReloadData();
  EXPECT_EQ(list.visibleIndices(), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.createdCells(), 4);
}

TEST_F(WidgetTest, UnchangedLabelIsLaidOutOnceAndChangesRedo) {
  auto& go = Widget("Label", nullptr, {0, 0}, {400, 100});
  auto& t = go.AddComponent<engine::Text>();
  t.text = "300 <sprite=\"coin\" name=\"coin\">";
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(t.renderCount(), 1);
  EXPECT_EQ(t.layout().icons.size(), 1u);
  t.color.a = 0.5f;  // a fade does not re-render
  Draw();
  EXPECT_EQ(t.renderCount(), 1);
  for (auto change : {+[](engine::Text& x) { x.text = "301"; }, +[](engine::Text& x) { x.fontSize = 30; },
                      +[](engine::Text& x) { x.color.r = 0.2f; }}) {
    const int before = t.renderCount();
    change(t);
    Draw();
    Draw();
    EXPECT_EQ(t.renderCount(), before + 1);
  }
}

TEST_F(WidgetTest, EachLanguageUsesItsFontAndDigitsFallBack) {
  struct Case {
    const char* language;
    const char* text;
    const char* family;  // face of the first run
  } cases[] = {
      {"HINDI", "लेवल 12", "Noto Sans Devanagari"},        {"KOREA", "행운의 룰렛", "Noto Sans CJK KR"},
      {"JAPANESE", "ラッキースピン", "Noto Sans CJK JP"}, {"CHINESE", "幸运转盘", "Noto Sans CJK SC"},
      {"VIETNAMESE", "Vòng quay may mắn", "Noto Sans"},
  };
  engine::FontLibrary& fonts = e.Service<engine::FontLibrary>();
  for (const Case& c : cases) {
    const auto layout =
        engine::LayoutRichText(fonts, engine::ParseRichText(c.text), c.language, 32, false, 0, 1, {});
    ASSERT_FALSE(layout.runs.empty()) << c.language;
    ASSERT_NE(layout.runs[0].face, nullptr) << c.language << ": font not installed";
    EXPECT_EQ(layout.runs[0].face->family, c.family) << c.language;
    EXPECT_GT(layout.width, 32.0f) << c.language;
  }
  // Every character of every run has a glyph in the run's face: no boxes.
  const auto hindi = engine::LayoutRichText(fonts, engine::ParseRichText("लेवल 12 <color=#FFCC00>OK</color>"),
                                            "HINDI", 32, false, 0, 1, {});
  for (const auto& run : hindi.runs) {
    std::size_t i = 0;
    while (i < run.text.size()) {
      const std::uint32_t cp = engine::NextCodepoint(run.text, i);
      if (cp != ' ') {
        EXPECT_TRUE(fonts.HasGlyph(*run.face, cp)) << run.text;
      }
    }
  }
}

TEST_F(WidgetTest, WrapAndBestFitKeepTextInsideTheRect) {
  auto& go = Widget("Label", nullptr, {0, 0}, {300, 200});
  auto& t = go.AddComponent<engine::Text>();
  t.fontSize = 32;  // the longest word fits the width; the whole text does not
  t.text = "Congratulations! You got a new ball";
  Draw();
  EXPECT_GE(t.layout().lines.size(), 2u);
  EXPECT_LE(t.layout().width, 300.0f);
  t.wrap = false;
  t.bestFit = true;
  t.minFontSize = 10;
  Draw();
  EXPECT_EQ(t.layout().lines.size(), 1u);
  EXPECT_LT(t.shownFontSize(), 32.0f)
      << t.layout().width << " " << t.layout().height << " " << t.renderCount();
  EXPECT_LE(t.layout().width, 300.0f) << t.shownFontSize();
}

TEST_F(WidgetTest, LocalizedLabelsFollowTheLanguageAndHooksEditThem) {
  engine::Localization& loc = e.Service<engine::Localization>();
  ASSERT_TRUE(loc.LoadText(
      "Term,ENGLISH,GERMAN\nlevel map,Level {MAP_LEVEL},Level {MAP_LEVEL}\nplay,Play,Spielen\n", "t.csv"));
  loc.SetLanguage("ENGLISH");
  auto& a = Widget("A", nullptr, {0, 0}, {300, 100});
  auto& ta = a.AddComponent<engine::Text>();
  a.AddComponent<engine::Localize>().SetTerm("play");
  auto& b = Widget("B", nullptr, {0, 200}, {300, 100});
  auto& tb = b.AddComponent<engine::Text>();
  auto& lb = b.AddComponent<engine::Localize>();
  lb.onTranslate.Subscribe([](std::string& s) {
    const auto at = s.find("{MAP_LEVEL}");
    if (at != std::string::npos) s.replace(at, 11, "7");
  });
  lb.SetTerm("level map");
  EXPECT_EQ(ta.text, "Play");
  EXPECT_EQ(tb.text, "Level 7");
  loc.SetLanguage("GERMAN");
  EXPECT_EQ(ta.text, "Spielen");
  EXPECT_EQ(tb.text, "Level 7");
  a.SetActive(false);  // a hidden label catches up when shown again
  loc.SetLanguage("ENGLISH");
  a.SetActive(true);
  EXPECT_EQ(ta.text, "Play");
}

}  // namespace
