// The home page's own buttons on the shipped scene, tapped as a finger taps them: level
// selection (at home and after a win), skins and settings open their pages, and none of
// them answers "coming soon" any more.
#include "engine/ui/Button.h"
#include "game/ui/TextNotify.h"
#include "tests/game/pages/PageScreenSupport.h"

namespace {

class HomeButtons : public pagetest::PageScreen {
 protected:
  std::string Notice() { return game::TextNotify::Existing()->txt_Notify->text; }
  /// The home page's button of that field name.
  engine::Button* Button(const std::string& name) {
    game::HomeCS& h = Home();
    if (name == "btn_Level_Home") return h.btn_Level_Home.Get();
    if (name == "btn_Level_UnHome") return h.btn_Level_UnHome.Get();
    if (name == "btn_Skin") return h.btn_Skin.Get();
    if (name == "btn_Setting") return h.btn_Setting.Get();
    return nullptr;
  }
  std::string ComingSoon() { return engine->Service<engine::Localization>().Translate("coming soon"); }
};

TEST_F(HomeButtons, EachOpensItsPage) {
  enum class Opens { Level, Skins, Settings };
  struct Case {
    game::TypeHome presentation;
    const char* button;
    Opens page;
  };
  const Case cases[] = {
      {game::TypeHome::Home, "btn_Level_Home", Opens::Level},
      {game::TypeHome::Home, "btn_Skin", Opens::Skins},
      {game::TypeHome::Home, "btn_Setting", Opens::Settings},
      {game::TypeHome::Win, "btn_Level_UnHome", Opens::Level},
  };
  ASSERT_TRUE(BootHome(1280, 720));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " after " + std::to_string(static_cast<int>(c.presentation)));
    Present(c.presentation, 0, 0);
    loop->RunSeconds(0.5);
    game::TextNotify::Existing()->txt_Notify->SetText("");
    engine::Button* button = Button(c.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << "shown in this presentation";
    ASSERT_TRUE(Tap(button->gameObject()));
    loop->RunSeconds(0.6);
    game::PageBase* page = nullptr;
    switch (c.page) {
      case Opens::Level:
        page = UI().GetPageByType<game::LevelPage>();
        break;
      case Opens::Skins:
        page = UI().GetPageByType<game::SkinPage>();
        break;
      case Opens::Settings:
        page = &Settings();
        break;
    }
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->gameObject().activeInHierarchy()) << "the page is open";
    EXPECT_NE(Notice(), ComingSoon());
    CloseAll();
    loop->RunFrames(2);
  }
}

}  // namespace
