// The shipped home page laid out on phones in landscape: every widget inside the safe area and
// no two buttons on top of each other at 4:3 up to 21:9, labels that fit in every language, and
// the celebration that runs on the win screen only.
#include <algorithm>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "tests/game/pages/HomeScreenSupport.h"

namespace {

using game::TypeHome;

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

bool Inside(const engine::Transform& t, const engine::GameObject& ancestor) {
  for (const engine::Transform* p = &t; p != nullptr; p = p->parent())
    if (&p->gameObject() == &ancestor) return true;
  return false;
}

class HomeLayout : public hometest::HomeScreen {
 protected:
  /// Every drawn widget of the page, except the particles (which fly where they like).
  std::vector<engine::Graphic*> Drawn() {
    std::vector<engine::Graphic*> all;
    engine->Find("Safe area")->GetComponentsInChildren<engine::Graphic>(all);
    const engine::GameObject* fx = engine->Find("Celebration");
    std::erase_if(all, [&](engine::Graphic* g) {
      return !g->isActiveAndEnabled() || dynamic_cast<engine::UiParticles*>(g) ||
             (fx && Inside(g->transform(), *fx));
    });
    return all;
  }
  static const char* Name(TypeHome t) {
    return t == TypeHome::Home ? "home" : t == TypeHome::Win ? "win" : "lose";
  }
};

TEST_F(HomeLayout, EveryWidgetInsideTheSafeAreaAndNoButtonsOverlap) {
  struct Case {
    int w, h;
    engine::Rect safe;  // pixels, y down; empty: the whole screen
  };
  const Case cases[] = {
      {1024, 768, {}},                                 // 4:3
      {1280, 720, {}},                                 // 16:9
      {1560, 720, {66, 0, 1560 - 66 - 40, 720 - 24}},  // 19.5:9 with a notch and a home bar
      {1680, 720, {}},                                 // 21:9
      {1680, 720, {80, 0, 1680 - 160, 720}},           // 21:9 with cut-outs on both sides
  };
  ASSERT_TRUE(BootHome(1280, 720));
  for (const Case& c : cases) {
    engine::Canvas::SetSafeArea(*engine, c.safe);
    ui->SetScreenSize(c.w, c.h);
    for (TypeHome type : {TypeHome::Home, TypeHome::Win, TypeHome::Lose}) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.safe.w > 0 ? " notch " : " ") +
                   Name(type));
      Present(type, 2, 30);
      loop->RunSeconds(1.0);  // pops and slides settle
      auto* canvas = engine->Find("Home")->GetComponentInParent<engine::Canvas>();
      ASSERT_NE(canvas, nullptr);
      const float s = canvas->scale();
      const engine::Rect px =
          c.safe.w > 0 ? c.safe : engine::Rect{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)};
      const Box safe{px.x / s, (c.h - px.y - px.h) / s, (px.x + px.w) / s, (c.h - px.y) / s};
      const auto drawn = Drawn();
      ASSERT_GT(drawn.size(), 20u);
      for (engine::Graphic* g : drawn) {
        auto* rt = g->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << g->gameObject().name();
        const Box b = CanvasBox(*rt);
        const float tol = 0.5f;
        EXPECT_TRUE(b.x0 >= safe.x0 - tol && b.y0 >= safe.y0 - tol && b.x1 <= safe.x1 + tol &&
                    b.y1 <= safe.y1 + tol)
            << g->gameObject().name() << " under " << g->transform().parent()->gameObject().name() << " at ["
            << b.x0 << "," << b.y0 << " .. " << b.x1 << "," << b.y1 << "], safe [" << safe.x0 << ","
            << safe.y0 << " .. " << safe.x1 << "," << safe.y1 << "]";
      }
      std::vector<engine::Button*> buttons;
      engine->Find("Safe area")->GetComponentsInChildren<engine::Button>(buttons);
      std::erase_if(buttons, [](engine::Button* b) { return !b->isActiveAndEnabled(); });
      ASSERT_GE(buttons.size(), 4u);
      for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
          EXPECT_FALSE(Overlap(CanvasBox(*buttons[i]->GetComponent<engine::RectTransform>()),
                               CanvasBox(*buttons[j]->GetComponent<engine::RectTransform>())))
              << buttons[i]->gameObject().name() << " and " << buttons[j]->gameObject().name();
    }
  }
}

TEST_F(HomeLayout, CelebrationOnlyOnTheWinScreen) {
  ASSERT_TRUE(BootHome(1280, 720));
  auto alive = [&] {
    int n = 0;
    std::vector<engine::ParticleEmitter*> emitters;
    engine->Find("Home")->GetComponentsInChildren<engine::ParticleEmitter>(emitters, true);
    for (auto* e : emitters)
      if (e->gameObject().activeInHierarchy()) n += e->aliveCount();
    return n;
  };
  EXPECT_EQ(alive(), 0) << "the plain home screen";
  Present(TypeHome::Win, 1, 0);
  auto* title = engine->Find("Win banner")->transform().children()[1];
  EXPECT_LT(title->localScale().x, 0.5f) << "the title pops in with the ribbon";
  loop->RunSeconds(0.6);
  EXPECT_GT(alive(), 40) << "confetti and sparkles fly";
  EXPECT_NEAR(title->localScale().x, 1.0f, 1e-3f);
  Present(TypeHome::Lose, 1, 0);
  loop->RunSeconds(0.6);
  EXPECT_EQ(alive(), 0) << "a loss is not celebrated";
  Present(TypeHome::Win, 1, 0);
  loop->RunSeconds(0.3);
  ASSERT_TRUE(Click("btn_Level_ComeBackHome"));
  EXPECT_EQ(alive(), 0) << "back home, the particles stop";
}

TEST_F(HomeLayout, LabelsFitInEveryLanguage) {
  // 4:3 is the narrowest screen; the columns keep their widths, so it fits everywhere.
  ASSERT_TRUE(BootHome(1024, 768));
  ASSERT_TRUE(AttachRenderer(1024, 768));
  // Below six hearts the countdown shows too.
  Data().PlayerData().AddItem(game::ItemStack{game::ItemID::Heart, -2});
  const auto languages = engine->Service<engine::Localization>().languages();
  ASSERT_EQ(languages.size(), 9u);
  for (const std::string& lang : languages) {
    ASSERT_TRUE(engine->Service<engine::Localization>().SetLanguage(lang));
    for (TypeHome type : {TypeHome::Home, TypeHome::Win, TypeHome::Lose}) {
      SCOPED_TRACE(lang + " " + Name(type));
      Present(type, 118, 1250);  // three-digit level, four-digit coins
      loop->RunFrames(3);        // drawn, so every label is laid out
      const float s = engine->Find("Home")->GetComponentInParent<engine::Canvas>()->scale();
      int checked = 0;
      for (engine::Graphic* g : Drawn()) {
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
      EXPECT_GE(checked, type == TypeHome::Home ? 9 : 7);
    }
  }
}

}  // namespace
