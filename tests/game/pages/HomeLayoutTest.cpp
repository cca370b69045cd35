// The shipped home page laid out on phones in landscape: every widget inside the safe area,
// no two buttons on top of each other and none over the ball at 4:3 up to 21:9 and in windows
// of any other shape (letterboxed or pillarboxed), also right after a live resize; labels that
// fit in every language, and the celebration that runs on the win screen only.
#include <algorithm>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEffects.h"
#include "tests/game/pages/HomeScreenSupport.h"
#include "tests/game/pages/LayoutSupport.h"

namespace {

using game::TypeHome;
using layouttest::Box;
using layouttest::CanvasBox;
using layouttest::Overlap;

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
  void Resize(const layouttest::Screen& screen) {
    engine::Canvas::SetSafeArea(*engine, screen.safe);
    ui->SetScreenSize(screen.w, screen.h);
  }
  /// Every drawn widget inside the safe part of the game's area, no two buttons on top of
  /// each other, and the ball on the stage covered by none.
  void CheckLayout(const layouttest::Screen& screen) {
    auto* canvas = engine->Find("Home")->GetComponentInParent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float aspect = canvas->area().w / canvas->area().h;
    EXPECT_GE(aspect, 4.0f / 3.0f - 1e-3f) << "the pages are laid out in landscape only";
    EXPECT_LE(aspect, 21.0f / 9.0f + 1e-3f);
    const Box safe = layouttest::SafeBox(*canvas, screen);
    const auto drawn = Drawn();
    ASSERT_GT(drawn.size(), 20u);
    for (engine::Graphic* g : drawn) {
      auto* rt = g->GetComponent<engine::RectTransform>();
      ASSERT_NE(rt, nullptr) << g->gameObject().name();
      const Box b = CanvasBox(*rt);
      EXPECT_TRUE(layouttest::Inside(b, safe))
          << g->gameObject().name() << " under " << g->transform().parent()->gameObject().name() << " at "
          << layouttest::Describe(b) << ", safe " << layouttest::Describe(safe);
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
    // The ball's disc (the middle of its figure's box) stays clear of every button.
    engine::GameObject* carousel = engine->Find("uiBall");
    ASSERT_NE(carousel, nullptr);
    engine::GameObject* ball = nullptr;
    for (engine::Transform* t : carousel->transform().children())
      if (t->gameObject().name() == "Ball") ball = &t->gameObject();
    ASSERT_NE(ball, nullptr);
    const Box fig = CanvasBox(*ball->GetComponent<engine::RectTransform>());
    const Box disc{fig.x0 + fig.w() * 0.2f, fig.y0 + fig.h() * 0.2f, fig.x1 - fig.w() * 0.2f,
                   fig.y1 - fig.h() * 0.2f};
    for (engine::Button* b : buttons)
      EXPECT_FALSE(Overlap(disc, CanvasBox(*b->GetComponent<engine::RectTransform>())))
          << b->gameObject().name() << " covers the ball";
  }
};

TEST_F(HomeLayout, EveryWidgetInsideTheSafeAreaAndNoButtonsOverlap) {
  ASSERT_TRUE(BootHome(1280, 720));
  for (const layouttest::Screen& screen : layouttest::kScreens) {
    Resize(screen);
    for (TypeHome type : {TypeHome::Home, TypeHome::Win, TypeHome::Lose}) {
      SCOPED_TRACE(screen.Name() + " " + Name(type));
      Present(type, 2, 30);
      loop->RunSeconds(1.0);  // pops and slides settle
      CheckLayout(screen);
    }
  }
}

TEST_F(HomeLayout, AResizedWindowReLaysThePageAtOnce) {
  ASSERT_TRUE(BootHome(1280, 720));
  for (TypeHome type : {TypeHome::Home, TypeHome::Win}) {
    Present(type, 2, 30);
    loop->RunSeconds(1.0);
    // Dragged into each shape while the page is up: no new presentation, one frame.
    for (const layouttest::Screen& screen : layouttest::kScreens) {
      SCOPED_TRACE(screen.Name() + " " + Name(type) + " resized live");
      Resize(screen);
      loop->RunFrames(1);
      CheckLayout(screen);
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
