/*
 * Builds a canvas of sample widgets in code: translated lines in nine languages on the left, and a
 * button, a slider and a scrolling list on the right. Widget() creates a placed object, Label()
 * builds on it for text, and BuildUiDemo() adds images and controls to what they return. After
 * that call two parts stay live: the click handler, which keeps a running count, and the list,
 * which takes its row objects from the cell factory and their text from DemoRows.
 */
#include "app/UiDemo.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using engine::Vec2;

engine::GameObject& Widget(engine::Engine& e, const std::string& name, engine::Transform& parent, Vec2 anchor,
                           Vec2 pivot, Vec2 pos, Vec2 size) {
  engine::GameObject& go = e.CreateObject(name, &parent);
  auto& rt = go.AddComponent<engine::RectTransform>();
  // Both anchors share one point, so `size` is the real size; a caller that spreads the anchors
  // afterwards must set sizeDelta again, as it then counts relative to the anchor span.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return go;
}

engine::Text& Label(engine::Engine& e, engine::Transform& parent, const std::string& text, float size,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter) {
  // The anchor and the zero size are placeholders: Stretch() follows at once, so the label takes
  // its area from the parent.
  auto& go = Widget(e, "Label", parent, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  go.GetComponent<engine::RectTransform>()->Stretch();
  auto& t = go.AddComponent<engine::Text>();
  t.text = text;
  t.fontSize = size;
  t.alignment = align;
  return t;
}

// Twenty numbered rows, made only while visible; lives on the list's object.
class DemoRows : public engine::Component, public engine::IRecycledListSource {
 public:
  int GetNumberOfCells(engine::RecycledList&) override { return 20; }
  float GetCellViewSize(engine::RecycledList&, int) override { return 90; }
  engine::GameObject* GetCellView(engine::RecycledList& list, int index) override {
    // A cell may come back with another row's text, so the text is written on every call. Index 0
    // shows 1 and 50, index 19 shows 20 and 1000.
    engine::GameObject* cell = list.DequeueCell();
    if (!cell) return nullptr;
    if (auto* t = cell->GetComponentInChildren<engine::Text>())
      t->text = list.gameObject().engine().Service<engine::Localization>().Translate("level") + " " +
                std::to_string(index + 1) + "  <color=#FFD54A>" + std::to_string((index + 1) * 50) +
                "</color> <sprite=\"coin\" name=\"coin\">";
    return cell;
  }
};

}  // namespace

// The click handler and the cell factory hold references to the engine and its localization, so
// both must outlive the widgets. Each call adds another canvas.
void BuildUiDemo(engine::Engine& e) {
  engine::GameObject& root = e.CreateObject("Canvas");
  root.AddComponent<engine::Canvas>();
  engine::Transform& canvas = root.transform();

  // Left panel: one label per language, each in its own script.
  auto& panel = Widget(e, "Languages", canvas, {0, 1}, {0, 1}, {40, -40}, {760, 1000});
  auto& panelImg = panel.AddComponent<engine::Image>();
  panelImg.sprite.path = "art/ui/panel.svg";
  panelImg.type = engine::ImageType::Sliced;
  panelImg.sliceBorder = 40;
  engine::Localization& loc = e.Service<engine::Localization>();
  const std::vector<std::string> languages{"ENGLISH", "VIETNAMESE", "KOREA",   "CHINESE", "INDIA",
                                           "GERMAN",  "HINDI",      "ITALIAN", "JAPANESE"};
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Rows are 90 high at a step of 100: row 0 starts at -50, row 8 at -850 and ends at -940,
    // inside the panel's 1000.
    auto& row = Widget(e, languages[i], panel.transform(), {0, 1}, {0, 1},
                       {40, -50.0f - 100.0f * static_cast<float>(i)}, {680, 90});
    // Anchored across the panel's width, the row is 760 - 80 = 680 wide, with 40 free on each
    // side.
    row.GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
    row.GetComponent<engine::RectTransform>()->sizeDelta = {-80, 90};
    engine::Text& t = Label(e, row.transform(), "", 40, engine::TextAlign::MiddleLeft);
    // The same string names the row, selects the language and is the key of the language's own
    // name.
    t.language = languages[i];
    t.color = {0.22f, 0.2f, 0.3f, 1};
    t.text = loc.TranslateIn(languages[i], languages[i]) + ": " +
             loc.TranslateIn("lucky spin", languages[i]) + " " + std::to_string(12 + i);
  }

  // Right column: a button with a sound, a slider, a scroll list.
  auto& button = Widget(e, "Button", canvas, {1, 1}, {1, 1}, {-60, -60}, {420, 140});
  auto& bImg = button.AddComponent<engine::Image>();
  bImg.sprite.path = "art/ui/button_green.svg";
  bImg.type = engine::ImageType::Sliced;
  bImg.sliceBorder = 40;
  auto& b = button.AddComponent<engine::Button>();
  b.pressedSprite.path = "art/ui/button_green_pressed.svg";
  b.clickSound = "onClick";
  b.pressedScale = 0.95f;
  engine::Text& bt = Label(e, button.transform(), loc.Translate("play"), 60);
  engine::Text* btp = &bt;
  // Shared, so copies of the handler count together; the first click shows x1.
  auto clicks = std::make_shared<int>(0);
  b.onClick.Subscribe(
      [btp, &loc, clicks] { btp->text = loc.Translate("play") + " x" + std::to_string(++*clicks); });

  // The right column runs downwards: button -60 to -200, slider -250 to -298, list -340 to -900.
  auto& slider = Widget(e, "Slider", canvas, {1, 1}, {1, 1}, {-60, -250}, {420, 48});
  auto& track = slider.AddComponent<engine::Image>();
  track.sprite.path = "art/ui/slider_track.svg";
  auto& fill = Widget(e, "Fill", slider.transform(), {0, 0}, {0, 0.5f}, {0, 0}, {0, 0});
  fill.GetComponent<engine::RectTransform>()->pivot = {0, 0.5f};
  auto& fillImg = fill.AddComponent<engine::Image>();
  fillImg.sprite.path = "art/ui/slider_fill.svg";
  // Pointer hits pass through the fill to the track.
  fillImg.raycastTarget = false;
  auto& knob = Widget(e, "Knob", slider.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72});
  knob.AddComponent<engine::Image>().sprite.path = "art/ui/slider_knob.svg";
  auto& s = slider.AddComponent<engine::Slider>();
  s.fillRect.Reset(fill.GetComponent<engine::RectTransform>());
  s.handleRect.Reset(knob.GetComponent<engine::RectTransform>());
  // Set once the fill and handle are known, so both can follow the value.
  s.SetValue(0.65f);

  auto& view = Widget(e, "List", canvas, {1, 1}, {1, 1}, {-60, -340}, {560, 560});
  auto& viewImg = view.AddComponent<engine::Image>();
  viewImg.sprite.path = "art/ui/panel_dark.svg";
  viewImg.type = engine::ImageType::Sliced;
  viewImg.sliceBorder = 40;
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  auto& content = Widget(e, "Content", view.transform(), {0, 1}, {0, 1}, {0, 0}, {0, 0});
  scroll.content.Reset(content.GetComponent<engine::RectTransform>());
  auto& list = view.AddComponent<engine::RecycledList>();
  list.paddingStart = 20;
  list.spacing = 10;
  list.SetCellFactory([&e](engine::Transform& parent) {
    engine::GameObject& cell = e.CreateObject("Row", &parent);
    cell.AddComponent<engine::RectTransform>();
    auto& bg = Widget(e, "Back", cell.transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* brt = bg.GetComponent<engine::RectTransform>();
    brt->Stretch();
    // Relative to the stretched anchors: 20 less on each side.
    brt->sizeDelta = {-40, 0};
    auto& img = bg.AddComponent<engine::Image>();
    img.sprite.path = "art/ui/cell.svg";
    img.type = engine::ImageType::Sliced;
    img.sliceBorder = 24;
    img.raycastTarget = false;
    // Starts empty; GetCellView() finds this text through the row's children.
    Label(e, bg.transform(), "", 40).color = {0.25f, 0.22f, 0.3f, 1};
    return &cell;
  });
  list.SetDataSource(&view.AddComponent<DemoRows>());
  // Comes last, since loading rows needs both the factory and the source.
  list.ReloadData();
}

}  // namespace app
