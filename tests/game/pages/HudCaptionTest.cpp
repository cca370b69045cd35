// The HUD's level caption on the shipped scene: the term "level map" with the map's number
// filled in by the HUD's translation hook, in the player's language and after a change of it.
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/pages/InGame.h"
#include "game/play/InGameManager.h"
#include "tests/game/play/ScenarioSupport.h"

namespace {

// Loads maps directly with Play, finds the HUD through the running InGameManager and compares its
// caption with literal strings. SetUp turns shippedTexts on before a test body calls Play. One
// test reads the caption the scene shows, and the other calls TrainLocalize itself, with and
// without a map.
class HudCaption : public scenario::Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    shippedTexts = true;
  }
  // Call it only after Play has succeeded, since the manager is dereferenced directly; a page of
  // another type gives null, which the tests assert on.
  game::InGame* Hud() { return dynamic_cast<game::InGame*>(game::InGameManager::Existing()->UIInGame()); }
};

TEST_F(HudCaption, ShowsTheMapsNumberInEveryLanguage) {
  struct Case {
    const char* level;
    const char* english;
    const char* vietnamese;
  };
  // Map files count from 0 and captions from 1, so 02.tmj reads 3.
  for (const Case& c : {Case{"levels/grassfield/00.tmj", "Level 1", "Màn 1"},
                        Case{"levels/grassfield/02.tmj", "Level 3", "Màn 3"}}) {
    SCOPED_TRACE(c.level);
    Play(c.level);
    ASSERT_TRUE(session->ok());
    Steps(2);
    game::InGame* hud = Hud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->txtLevel);
    engine::Localization& loc = session->engine().Service<engine::Localization>();
    EXPECT_EQ(hud->txtLevel->text, c.english);
    loc.SetLanguage("VIETNAMESE");
    Steps(1);
    EXPECT_EQ(hud->txtLevel->text, c.vietnamese) << "the caption follows a change of language";
    // The next case expects the English caption first.
    loc.SetLanguage("ENGLISH");
  }
}

TEST_F(HudCaption, TheHookFillsEveryPlaceholderOnlyWithAMapLoaded) {
  Play("levels/grassfield/01.tmj");
  ASSERT_TRUE(session->ok());
  game::InGame* hud = Hud();
  ASSERT_NE(hud, nullptr);
  struct Case {
    std::string in, out;
  };
  // 01.tmj is the second map, so both placeholders become 2; text without a placeholder, even
  // empty, comes back unchanged.
  for (const Case& c :
       {Case{"{MAP_LEVEL}/{MAP_LEVEL}", "2/2"}, Case{"no number", "no number"}, Case{"", ""}}) {
    std::string text = c.in;
    hud->TrainLocalize(text);
    EXPECT_EQ(text, c.out);
  }
  // Only the map goes: the same HUD object is called again and must leave the placeholder
  // standing.
  session->manager().ClearMap();
  std::string text = "Level {MAP_LEVEL}";
  hud->TrainLocalize(text);
  EXPECT_EQ(text, "Level {MAP_LEVEL}") << "no map, nothing to fill in";
}

}  // namespace
