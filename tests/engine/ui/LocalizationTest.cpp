// The term table: lookups fall back to English then to the term, switching language tells
// listeners, broken tables are refused with the line named and the old table kept, and the
// shipped table is complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/platform/Log.h"
#include "engine/ui/Localization.h"

namespace {

// The table is built to cover the awkward cells. "watch ads" has no GERMAN text and a comma inside
// its quoted HINDI cell, and "quote" doubles its inner quotes to give one literal quote each. In
// "two lines" the cell holds a backslash and an n, not a line break, and the lookup is expected to
// return a real newline. The trailing commas keep each row at the header's four fields; a row with
// a different count is refused.
constexpr const char* kTable =
    "Term,ENGLISH,GERMAN,HINDI\n"
    "play,Play,Spielen,खेलें\n"
    "\"watch ads\",\"Watch ad\",,\"विज्ञापन, देखें\"\n"
    "quote,\"say \"\"hi\"\"\",sag,\n"
    "two lines,one\\ntwo,eins\\nzwei,\n";

class LocalizationTest : public testing::Test {
 protected:
  // Every test starts from a fresh object with this table loaded, so a language set in one test
  // cannot leak into the next.
  void SetUp() override { ASSERT_TRUE(loc.LoadText(kTable, "table.csv", &error)) << error; }
  engine::Localization loc;
  std::string error;
};

TEST_F(LocalizationTest, TranslatesWithFallbacks) {
  struct Case {
    const char* language;
    const char* term;
    const char* expected;
  } cases[] = {
      {"GERMAN", "play", "Spielen"},
      {"GERMAN", "watch ads", "Watch ad"},    // empty cell: English
      {"HINDI", "watch ads", "विज्ञापन, देखें"},  // quoted comma
      {"ENGLISH", "quote", "say \"hi\""},
      {"GERMAN", "two lines", "eins\nzwei"},
      {"GERMAN", "no such term", "no such term"},  // unknown: the term itself
      {"JAPANESE", "play", "Play"},                // language without a column: English
  };
  engine::LogCapture quiet;
  for (const Case& c : cases) {
    loc.SetLanguage(c.language);
    EXPECT_EQ(loc.Translate(c.term), c.expected) << c.language << " / " << c.term;
  }
}

TEST_F(LocalizationTest, LanguageChangeNotifiesOnceAndBumpsGeneration) {
  int calls = 0;
  loc.languageChanged.Subscribe([&] { ++calls; });
  // Read before the first switch, since the last check only asks that the number has grown, not by
  // how much.
  const auto before = loc.generation();
  EXPECT_TRUE(loc.SetLanguage("HINDI"));
  // True means the language is accepted, not that it changed: the repeated call returns true while
  // the count stays at one. An empty name is refused and leaves HINDI current.
  EXPECT_TRUE(loc.SetLanguage("HINDI"));  // same language: no second notice
  EXPECT_FALSE(loc.SetLanguage(""));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(loc.currentLanguage(), "HINDI");
  EXPECT_GT(loc.generation(), before);
}

TEST_F(LocalizationTest, BrokenTablesAreRefusedAndTheOldOneStays) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "empty"},
      {"Term\n", "header needs"},
      {"Term,ENGLISH\nplay,Play,extra\n", "line 2: has 3 fields"},
      {"Term,ENGLISH\nplay,\"open\n", "never closed"},
      {"Term,ENGLISH\nplay,\"a\"b\n", "after a closing quote"},
      {"Term,ENGLISH\nplay,A\nplay,B\n", "line 3: term \"play\" appears twice"},
      {"Term,ENGLISH,ENGLISH\n", "appears twice"},
      {"Term,ENGLISH\n,x\n", "term is empty"},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by an earlier case cannot satisfy this one.
    std::string why;
    EXPECT_FALSE(loc.LoadText(c.text, "bad.csv", &why)) << c.text;
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
    EXPECT_NE(why.find("bad.csv"), std::string::npos) << why;
  }
  EXPECT_EQ(loc.Translate("play"), "Play");
  EXPECT_FALSE(loc.LoadFile("/nonexistent/terms.csv", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(LocalizationTable, ShippedTableHasNineLanguagesAndEveryCell) {
  engine::Localization loc;
  std::string error;
  // The path climbs three folders from this source file to the root, so the source tree must still
  // be where it was at build time. Without the table the remaining checks mean nothing, hence the
  // assert.
  ASSERT_TRUE(
      loc.LoadFile((std::filesystem::path(__FILE__).parent_path() / "../../../data/loc/terms.csv"), &error))
      << error;
  const std::vector<std::string> expected{"ENGLISH", "VIETNAMESE", "KOREA",   "CHINESE", "INDIA",
                                          "GERMAN",  "HINDI",      "ITALIAN", "JAPANESE"};
  // Vectors compare in order, so moving a column in the shipped table fails here just as a missing
  // one does.
  EXPECT_EQ(loc.languages(), expected);
  for (const char* term : {"watch ads", "lucky spin", "daily reward", "level", "not enough", "free on",
                           "congratulations ball", "can't buy", "is spinning", "day"}) {
    std::set<std::string> seen;
    for (const std::string& lang : expected) {
      loc.SetLanguage(lang);
      std::string out;
      ASSERT_TRUE(loc.TryTranslate(term, out)) << term;
      // The set drops equal texts: with nine languages and a minimum of six, up to three may
      // repeat a text already seen.
      seen.insert(out);
    }
    // Translated, not copied: most languages differ from each other.
    EXPECT_GE(seen.size(), 6u) << term;
  }
}

}  // namespace
