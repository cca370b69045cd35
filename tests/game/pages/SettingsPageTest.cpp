// Settings, language and rating on the shipped home scene: the switches read and write the
// record's settings, a language pick switches every label at once and survives a restart, the
// pause page has its own language page, the stars light up to the chosen one, and the banner
// stays up while any page that holds it is open.
#include "engine/platform/Log.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Slider.h"
#include "game/frame/EventDispatcher.h"
#include "game/pages/LanguageView.h"
#include "game/pages/PausePage.h"
#include "game/pages/RateUsStar.h"
#include "game/play/InGameManager.h"
#include "game/ui/DisplayObjects.h"
#include "game/ui/PageBanner.h"
#include "game/ui/SliderSetting.h"
#include "game/ui/TextNotify.h"
#include "tests/game/pages/PageScreenSupport.h"

namespace {

using game::Language;
using pagetest::Page;

/// Counts `ChangeSound` events.
class SoundEars final : public engine::Component {
 public:
  int heard = 0;
  void OnEnable() override {
    // Subscribes with the same engine, receiver and method that OnDisable names, since the removal
    // has to match the subscription.
    game::EventDispatcher::AddListener(gameObject().engine(), this, &SoundEars::Hear);
  }
  void OnDisable() override {
    game::EventDispatcher::RemoveListener(gameObject().engine(), this, &SoundEars::Hear);
  }
  void Hear(const game::EventStruct::ChangeSound&) { ++heard; }
};

class SettingsScene : public pagetest::PageScreen {
 protected:
  game::SettingSave& Saved() { return Data().PlayerData().SettingSave; }
  game::LanguagePage& Languages() { return *Settings().languagePage.Get(); }
  game::LanguageView& View(Language l) {
    // Linear search through the language page's views. A miss records a failure and hands back the
    // first view, so the reference stays valid and the test runs on to report it; this needs a
    // list that is not empty.
    for (const auto& v : Languages().lstLangView)
      if (v->language == l) return *v.Get();
    ADD_FAILURE() << "no view";
    return *Languages().lstLangView.front().Get();
  }
  /// Flicks a switch to `on` as a finger would: the knob moved, then released.
  void Flick(game::SliderSetting& s, bool on) {
    // The value has to be in place before OnRelease, which is the step that ends the gesture. 0.9
    // and 0.1 lie near the ends of the track, not on them, so a flick need not reach the stop to
    // count.
    s.slider->SetNormalizedValue(on ? 0.9f : 0.1f);
    s.OnRelease();
  }
  /// Every label bound to a term that is on screen now, with its term.
  std::vector<std::pair<std::string, engine::Text*>> LocalizedLabels() {
    // An explicit target wins over the Text on the label's own object; entries with neither, or
    // inactive in the hierarchy, are dropped. The pointers belong to the running scene, so a list
    // must be collected again after each boot.
    std::vector<engine::Localize*> all;
    engine->FindObjectsOfType<engine::Localize>(all);
    std::vector<std::pair<std::string, engine::Text*>> out;
    for (engine::Localize* l : all) {
      engine::Text* t = l->target ? l->target.Get() : l->GetComponent<engine::Text>();
      if (t && t->gameObject().activeInHierarchy()) out.emplace_back(l->term, t);
    }
    return out;
  }
  // Reads whatever the last notice left behind. A test that expects no notice has to clear the
  // text first.
  std::string Notice() { return game::TextNotify::Existing()->txt_Notify->text; }
};

TEST_F(SettingsScene, SwitchesShowAndKeepTheSavedSettings) {
  ASSERT_TRUE(BootHome(1280, 720));
  // Set after the boot and before the page opens, so the opening has to pick them up. Off, on, off
  // is a mix that no page showing one state for all three could match.
  Saved().OnMusic = false;
  Saved().OnSound = true;
  Saved().OnVibration = false;
  ASSERT_TRUE(Tap(*engine->Find("btn_Setting")));
  loop->RunSeconds(0.5);
  game::SettingCS& page = Settings();
  ASSERT_TRUE(page.gameObject().activeSelf());
  EXPECT_FALSE(page.sld_Music->IsOn());
  EXPECT_TRUE(page.sld_Sound->IsOn());
  EXPECT_FALSE(page.sld_Vibration->IsOn());
  EXPECT_TRUE(page.sld_Music->bgNote->CheckActiveByIndex(0)) << "the off look";
  // Listening starts before the first flick; otherwise a count of 0 would prove nothing.
  auto& ears = engine->CreateObject("Ears").AddComponent<SoundEars>();
  Flick(*page.sld_Music, true);
  Flick(*page.sld_Sound, false);
  Flick(*page.sld_Vibration, true);
  EXPECT_TRUE(Saved().OnMusic);
  EXPECT_FALSE(Saved().OnSound);
  EXPECT_TRUE(Saved().OnVibration);
  EXPECT_EQ(ears.heard, 0) << "the settings page only stores the sound switch";
  ASSERT_TRUE(Tap(page.btn_Close));
  EXPECT_FALSE(page.gameObject().activeSelf());
  loop->RunSeconds(1.5);  // saved within a second
  ASSERT_TRUE(BootHome(1280, 720));
  // Music on and sound off are opposite values, so a record that came back with one default for
  // both would miss one of them.
  EXPECT_TRUE(Saved().OnMusic);
  EXPECT_FALSE(Saved().OnSound);
}

TEST_F(SettingsScene, GermanSwitchesEveryVisibleLabelAndSurvivesARestart) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_TRUE(AttachRenderer(1280, 720));
  ASSERT_NE(Open(Page::Language), nullptr);
  loop->RunSeconds(0.5);
  EXPECT_TRUE(View(Language::ENGLISH).border->activeSelf());
  EXPECT_EQ(View(Language::GERMAN).txt_Language->text, "Deutsch");
  ASSERT_TRUE(Tap(View(Language::GERMAN).btnCur));
  // The record keeps the language as a number while the localization service knows it by name; a
  // pick has to change both together.
  EXPECT_EQ(Saved().Language, static_cast<int>(Language::GERMAN));
  EXPECT_EQ(engine->Service<engine::Localization>().currentLanguage(), "GERMAN");
  EXPECT_TRUE(View(Language::GERMAN).border->activeSelf());
  EXPECT_FALSE(View(Language::ENGLISH).border->activeSelf());
  render->DrawFrame();
  Save("page_language_GERMAN");
  // Collected after the pick, so only labels on screen now are compared. The minimum count keeps
  // the loop below from passing on an empty list.
  const auto labels = LocalizedLabels();
  ASSERT_GT(labels.size(), 10u);
  for (const auto& [term, text] : labels)
    EXPECT_EQ(text->text, engine->Service<engine::Localization>().TranslateIn(term, "GERMAN")) << term;
  // The same pick again: saved again, nothing else changes.
  ASSERT_TRUE(Tap(View(Language::GERMAN).btnCur));
  EXPECT_EQ(Saved().Language, static_cast<int>(Language::GERMAN));
  EXPECT_TRUE(View(Language::GERMAN).border->activeSelf());
  ASSERT_TRUE(Tap(Languages().btn_Confirm));
  EXPECT_FALSE(Languages().gameObject().activeSelf());
  EXPECT_TRUE(Settings().gameObject().activeSelf()) << "back on the settings";

  // Leaves the save its time before the restart; without it the second boot could still read the
  // old language.
  loop->RunSeconds(1.5);
  // The checks after the restart read text only, so the second boot goes without a renderer.
  DropRenderer();
  ASSERT_TRUE(BootHome(1280, 720));
  EXPECT_EQ(engine->Service<engine::Localization>().currentLanguage(), "GERMAN");
  // Starts false and is set only by a visible label with the term "play", so a missing label fails
  // just as a wrong translation does.
  bool play = false;
  for (const auto& [term, text] : LocalizedLabels())
    if (term == "play") play = text->text == "Spielen";
  EXPECT_TRUE(play) << "the play button speaks German after the restart";
}

TEST_F(SettingsScene, ThePausePageOpensItsOwnLanguagePage) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_TRUE(Tap(*engine->Find("btn_StartGame")));
  ASSERT_TRUE(WaitForLevel());
  loop->RunSeconds(1.0);
  auto* igm = engine->FindObjectOfType<game::InGameManager>();
  ASSERT_NE(igm, nullptr);
  // The manager hands out the page under a more general type; the cast gives null for any other
  // kind of page, which the assertion below catches.
  auto* pause = dynamic_cast<game::PausePage*>(igm->PausePage());
  ASSERT_NE(pause, nullptr);
  pause->Open();
  loop->RunFrames(3);
  ASSERT_NE(pause->languagePage.Get(), nullptr);
  ASSERT_TRUE(pause->btn_Language->gameObject().activeInHierarchy()) << "the button is back";
  ASSERT_TRUE(Tap(pause->btn_Language));
  game::LanguagePage& lang = *pause->languagePage.Get();
  EXPECT_TRUE(lang.gameObject().activeInHierarchy());
  // Searched by hand because View() looks through the language page that belongs to the settings,
  // and the pause page has a separate one.
  game::LanguageView* italian = nullptr;
  for (const auto& v : lang.lstLangView)
    if (v->language == Language::ITALIAN) italian = v.Get();
  ASSERT_NE(italian, nullptr);
  loop->RunSeconds(0.5);  // the pop plays on real time while the level stands still
  ASSERT_TRUE(Tap(italian->btnCur));
  EXPECT_EQ(Saved().Language, static_cast<int>(Language::ITALIAN));
  EXPECT_EQ(engine->Service<engine::Localization>().currentLanguage(), "ITALIAN");
  ASSERT_TRUE(Tap(lang.btn_Confirm));
  // Confirming must close one layer only: the language page goes, the pause page stays open and
  // time stays at 0.
  EXPECT_FALSE(lang.gameObject().activeInHierarchy());
  EXPECT_TRUE(pause->IsOpen());
  EXPECT_EQ(engine->time().timeScale, 0.0f) << "still paused";
}

TEST_F(SettingsScene, StarsLightUpToTheChosenOneAndARatingEndsThePrompts) {
  ASSERT_TRUE(BootHome(1280, 720));
  ASSERT_NE(Open(Page::RateUs), nullptr);
  loop->RunSeconds(0.5);
  game::RateUsPage& rate = *UI().GetPageByType<game::RateUsPage>();
  // Draws the row as text, one character per star in list order. Choosing index 2 lights 0, 1 and
  // 2 and gives "***.."; choosing index 0 afterwards must also put stars out, giving "*....".
  auto lit = [&] {
    std::string s;
    for (const auto& star : rate.lstRateUsStart) s += star->bg_Active->activeSelf() ? '*' : '.';
    return s;
  };
  EXPECT_EQ(lit(), ".....");
  ASSERT_TRUE(Tap(rate.lstRateUsStart[2]->btn_Select));
  EXPECT_EQ(lit(), "***..");
  ASSERT_TRUE(Tap(rate.lstRateUsStart[0]->btn_Select));
  EXPECT_EQ(lit(), "*....");
  ASSERT_TRUE(Tap(rate.btn_Rateus));
  EXPECT_EQ(Notice(), engine->Service<engine::Localization>().Translate("thanks for your support"));
  EXPECT_TRUE(Data().PlayerData().HasRate);

  // Reset so that the five-star send has to set the flag itself rather than inherit it from the
  // one-star send above.
  Data().PlayerData().HasRate = false;
  ASSERT_TRUE(Tap(rate.lstRateUsStart[4]->btn_Select));
  EXPECT_EQ(lit(), "*****");
  engine::LogCapture log;
  // The thanks from the one-star send would otherwise still stand here, and the check for an empty
  // notice could not pass.
  game::TextNotify::Existing()->txt_Notify->text.clear();
  ASSERT_TRUE(Tap(rate.btn_Rateus));
  EXPECT_TRUE(log.Contains("Link to app"));
  EXPECT_EQ(Notice(), "") << "five stars go to the store, not to the thanks";
  EXPECT_TRUE(Data().PlayerData().HasRate);
  EXPECT_TRUE(rate.gameObject().activeSelf()) << "sending leaves the page open";

  // Sending without a star thanks as well.
  rate.OnSelect(nullptr);
  // Selecting null takes the choice back and puts every star out, which is the state the next send
  // starts from.
  EXPECT_EQ(lit(), ".....");
  ASSERT_TRUE(Tap(rate.btn_Rateus));
  EXPECT_EQ(Notice(), engine->Service<engine::Localization>().Translate("thanks for your support"));

  int closed = 0;
  // The callback counts how often closing is carried through. The tap makes it 1, and the direct
  // OnClose on the page already closed must leave it there.
  rate.SetCallback([&] { ++closed; });
  ASSERT_TRUE(Tap(rate.btn_Close));
  rate.OnClose();  // a second close (a double tap) must not run the queue twice
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(rate.gameObject().activeSelf());
}

TEST_F(SettingsScene, TheBannerStaysWhileAnyPageHoldingItIsOpen) {
  UseVideos();
  ASSERT_TRUE(BootHome(1280, 720));
  loop->RunSeconds(0.5);  // the banner loads
  // A loaded banner alone is not shown; it waits for a page to hold it.
  ASSERT_FALSE(house->bannerVisible());
  ASSERT_NE(Open(Page::Settings), nullptr);
  EXPECT_TRUE(house->bannerVisible());
  EXPECT_EQ(game::PageBanner::Holders(*engine), 1);
  // The language page opens while the settings page is still open, so the holders go 1, 2, then 1
  // after the confirm and 0 after the close. The banner may hide only at 0, not at the first page
  // that closes.
  ASSERT_NE(Open(Page::Language), nullptr);
  EXPECT_EQ(game::PageBanner::Holders(*engine), 2);
  loop->RunSeconds(0.5);
  ASSERT_TRUE(Tap(Languages().btn_Confirm));
  EXPECT_EQ(game::PageBanner::Holders(*engine), 1);
  EXPECT_TRUE(house->bannerVisible()) << "the settings page is still open";
  ASSERT_TRUE(Tap(Settings().btn_Close));
  EXPECT_EQ(game::PageBanner::Holders(*engine), 0);
  EXPECT_FALSE(house->bannerVisible());
}

}  // namespace
