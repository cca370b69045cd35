// The reward pages laid out on phones in landscape, 4:3 up to 21:9, with and without cut-outs:
// every drawn widget of a page inside the safe area, no two of its buttons on top of each other,
// nothing of a page that shows the banner under it; and every label fitting its rect in all nine
// languages at 4:3, the narrowest screen.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiEffects.h"
#include "tests/game/pages/RewardScreenSupport.h"

namespace {

using game::ItemID;
using game::ItemStack;

struct Box {
  float x0, y0, x1, y1;
};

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

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

/// A page of this test: how to open it, the object whose widgets are checked, and whether the
/// page shows the banner (150 units at the bottom).
struct PageCase {
  const char* name;
  const char* safe;
  bool banner;
};

const PageCase kPages[] = {
    {"spin", "Spin safe area", true}, {"reward", "Reward safe area", true},
    {"ball", "Ball safe area", true}, {"daily", "Daily reward safe area", false},
    {"shop", "Shop safe area", true},
};

class RewardLayout : public rewardtest::RewardScreen {
 protected:
  /// Opens the page and waits until it has its buttons.
  void Open(const PageCase& p, float slotSeconds = 0.5f) {
    Reward().time_RenderReward = slotSeconds;
    const auto& wheel = Data().LstWheelReward();
    if (std::string(p.name) == "spin") Ui().Show<game::SpinPage>(true);
    if (std::string(p.name) == "daily") Ui().Show<game::DailyRewardPage>(true);
    if (std::string(p.name) == "shop") Ui().Show<game::ShopCS>(true);
    if (std::string(p.name) == "reward") {
      std::vector<game::Pack> ten(10, wheel[0]);
      Reward().Show(ten, true);
    }
    if (std::string(p.name) == "ball") Ball().Show(ItemStack{ItemID::Ball_15, 1}, {});
    // The slots open, the border drains.
    Wait(std::string(p.name) == "reward" ? 10 * slotSeconds + 3.4f : 0.4f);
  }
  void CloseAll() {
    if (Ball().Waiting()) Ball().Claim();
    if (Reward().Busy()) Reward().Claim();
    for (const char* name : {"SpinPage", "DailyRewardPage", "ShopPage", "RewardPage", "RewardBall"})
      if (engine::GameObject* go = engine->Find(name)) go->SetActive(false);
    Ui().Home()->gameObject().SetActive(true);
    loop->RunFrames(2);
  }
  std::vector<engine::Graphic*> Drawn(const char* safe) {
    std::vector<engine::Graphic*> all;
    if (engine::GameObject* go = engine->Find(safe)) go->GetComponentsInChildren<engine::Graphic>(all);
    std::erase_if(all, [](engine::Graphic* g) { return !g->isActiveAndEnabled(); });
    return all;
  }
};

TEST_F(RewardLayout, EveryWidgetInsideTheSafeAreaAndNoButtonsOverlap) {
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
    for (const PageCase& p : kPages) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.safe.w > 0 ? " notch " : " ") +
                   p.name);
      Open(p);
      auto* canvas = Ui().gameObject().GetComponent<engine::Canvas>();
      ASSERT_NE(canvas, nullptr);
      const float s = canvas->scale();
      const engine::Rect px =
          c.safe.w > 0 ? c.safe : engine::Rect{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)};
      Box safe{px.x / s, (c.h - px.y - px.h) / s, (px.x + px.w) / s, (c.h - px.y) / s};
      if (p.banner) safe.y0 = std::max(safe.y0, 150.0f);  // the banner's bar along the bottom
      const auto drawn = Drawn(p.safe);
      ASSERT_GT(drawn.size(), 8u);
      for (engine::Graphic* g : drawn) {
        if (dynamic_cast<engine::UiFigure*>(g)) continue;  // figures draw round their origin
        auto* rt = g->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << g->gameObject().name();
        if (rt->transform().parent() && std::string(rt->transform().parent()->gameObject().name()) == "Wheel")
          continue;  // the slots turn with the wheel, inside it
        const Box b = CanvasBox(*rt);
        const float tol = 0.5f;
        EXPECT_TRUE(b.x0 >= safe.x0 - tol && b.y0 >= safe.y0 - tol && b.x1 <= safe.x1 + tol &&
                    b.y1 <= safe.y1 + tol)
            << g->gameObject().name() << " under " << g->transform().parent()->gameObject().name() << " at ["
            << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "], safe [" << safe.x0 << ","
            << safe.y0 << " .. " << safe.x1 << "," << safe.y1 << "]";
      }
      std::vector<engine::Button*> buttons;
      engine->Find(p.safe)->GetComponentsInChildren<engine::Button>(buttons);
      std::erase_if(buttons, [](engine::Button* b) { return !b->isActiveAndEnabled(); });
      ASSERT_GE(buttons.size(), 1u);
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(Overlap(CanvasBox(*buttons[i]->GetComponent<engine::RectTransform>()),
                               CanvasBox(*buttons[j]->GetComponent<engine::RectTransform>())))
              << buttons[i]->gameObject().name() << " and " << buttons[j]->gameObject().name();
      CloseAll();
    }
  }
}

TEST_F(RewardLayout, LabelsFitInEveryLanguage) {
  ASSERT_TRUE(BootHome(1024, 768));
  ASSERT_TRUE(AttachRenderer(1024, 768));
  Spin().LasTimeSpineFree = game::DateText::Format(clock->Now());  // the two-line cool-down face
  const auto languages = engine->Service<engine::Localization>().languages();
  ASSERT_EQ(languages.size(), 9u);
  for (const std::string& lang : languages) {
    ASSERT_TRUE(engine->Service<engine::Localization>().SetLanguage(lang));
    for (const PageCase& p : kPages) {
      SCOPED_TRACE(lang + " " + p.name);
      Open(p, 0.05f);  // drawn frames are slow: open the slots quickly
      if (std::string(p.name) == "daily") Data().PlayerData().DailyRewardSave.GetReward(0, clock->Now());
      if (std::string(p.name) == "daily") Live<game::DailyRewardPage>()->Show();  // the "come back" cover
      loop->RunFrames(3);  // drawn, so every label is laid out
      const float s = Ui().gameObject().GetComponent<engine::Canvas>()->scale();
      int checked = 0;
      for (engine::Graphic* g : Drawn(p.safe)) {
        auto* t = dynamic_cast<engine::Text*>(g);
        if (t == nullptr || t->text.empty()) continue;
        ++checked;
        const engine::Vec2 size = t->GetComponent<engine::RectTransform>()->size();
        const auto& layout = t->layout();
        EXPECT_LE(layout.width, size.x * s + 1.5f) << t->gameObject().name() << ": \"" << t->text << "\"";
        EXPECT_LE(layout.height, size.y * s + 1.5f) << t->gameObject().name() << ": \"" << t->text << "\"";
        EXPECT_GE(t->shownFontSize(), 18.0f)
            << t->gameObject().name() << ": \"" << t->text << "\" shrunk too far";
      }
      EXPECT_GE(checked, 3);
      Data().PlayerData().DailyRewardSave = game::DailyRewardSave{};
      CloseAll();
    }
  }
}

}  // namespace
