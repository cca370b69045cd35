// The shipped home scene: its page system holds the home page as such, and the balls under
// the carousel that are won or watched read their price in the player's language, not as the
// raw term.
#include "engine/ui/Text.h"
#include "game/pages/UIManager.h"
#include "game/ui/UIHomeBall.h"
#include "tests/game/pages/HomeScreenSupport.h"

namespace {

class HomeScene : public hometest::HomeScreen {};

TEST_F(HomeScene, ThePageSystemAndTheCarouselHoldTheHomePage) {
  ASSERT_TRUE(BootHome(1280, 720));
  game::UIManager* ui = game::UIManager::Existing();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->Home(), &Home());
  ASSERT_FALSE(ui->lstPage.empty());
  EXPECT_EQ(ui->lstPage.front().Get(), &Home());
  game::UIHomeBall* ball = engine->FindObjectOfType<game::UIHomeBall>();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->home.Get(), &Home());
}

TEST_F(HomeScene, TheCarouselShowsEveryPriceInTheCurrentLanguage) {
  ASSERT_TRUE(BootHome(1280, 720));
  game::UIHomeBall* ball = engine->FindObjectOfType<game::UIHomeBall>();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(ball->priceShow);
  // Left from the first ball wraps to the last: Ball_23 (coins), Ball_22 (daily reward),
  // Ball_21 and Ball_20 (lucky spin), Ball_19 (video).
  const struct {
    int clicks;
    game::ItemID shown;
    const char* english;
    const char* vietnamese;
  } steps[] = {{1, game::ItemID::Ball_23, "5000 <sprite=\"coin\" name=\"coin\">", nullptr},
               {1, game::ItemID::Ball_22, "Daily reward", "Quà hằng ngày"},
               {1, game::ItemID::Ball_21, "Lucky spin", "Vòng quay may mắn"},
               {2, game::ItemID::Ball_19, "Watch ad", "Xem quảng cáo"}};
  engine::Localization& loc = engine->Service<engine::Localization>();
  for (const auto& s : steps) {
    for (int i = 0; i < s.clicks; ++i) ASSERT_TRUE(Click("btn_Left"));
    ASSERT_EQ(ball->curItemBall, s.shown);
    EXPECT_TRUE(Active("btn_Buy")) << "an unowned ball offers its price";
    EXPECT_EQ(ball->priceShow->text, s.english);
    if (s.vietnamese == nullptr) continue;
    loc.SetLanguage("VIETNAMESE");
    ball->Show(ball->curItemBall);
    EXPECT_EQ(ball->priceShow->text, s.vietnamese);
    loc.SetLanguage("ENGLISH");
    ball->Show(ball->curItemBall);
  }
}

}  // namespace
