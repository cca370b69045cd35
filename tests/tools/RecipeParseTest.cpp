/*
 * Feeds recipe texts to the parser as string literals and checks what it refuses and what it
 * builds from them. The error table pins the line number and wording of each message; the other
 * tests read the parsed voices, tracks and steps field by field. Note names are also tested alone
 * through NoteToMidi, and LoadRecipe only for a file that cannot be found.
 */
#include <gtest/gtest.h>

#include <string>

#include "Recipe.h"

using namespace bq::synth;

namespace {

// `line` counts from 1 and is the line the error must name; `fragment` is a part of the message,
// so the rest of its wording may change.
struct BadCase {
  const char* text;
  int line;
  const char* fragment;
};

TEST(RecipeParse, ErrorsNameTheFileAndLine) {
  const BadCase cases[] = {
      {"voice\n  wave sine\n  freq abc\nend\n", 3, "`abc` is not a number"},
      {"voice\n  wave organ\nend\n", 2, "unknown wave `organ`"},
      {"# header\n\nvolume 3\n", 3, "unknown key `volume`"},
      {"voice\n  adsr 0.1 0.2 0.3\nend\n", 2, "`adsr` takes 4 values, got 3"},
      {"voice\n  freq 440\n", 2, "block opened on line 1 has no `end`"},
      {"end\n", 1, "`end` without an open block"},
      {"voice\n  vol 9\nend\n", 2, "outside 0 .. 4"},
      {"instrument a\nend\ntrack a : C4 - Q9\n", 3, "`Q9` is not a note"},
      {"instrument a\nend\ntrack a : - C4\n", 3, "no note comes before it"},
      {"track b : C4\n", 1, "unknown instrument `b`"},
      {"instrument a\nend\npattern p C4 .\ntrack a p q\n", 4, "unknown pattern `q`"},
      {"instrument a\nend\ninstrument b\nend\ntrack a : C4 . .\ntrack b : C4 .\n", 6, "does not divide"},
      {"instrument a\nend\ninstrument a\nend\n", 3, "defined twice"},
      {"instrument a\n  start 1\nend\n", 2, "unknown key `start` inside a instrument block"},
      {"# nothing\n", 1, "makes no sound"},
      {"loop on\nvoice\nend\n", 3, "needs a `length`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseRecipe(c.text, "sfx/bad.recipe");
      ADD_FAILURE() << "parsed without error";
    } catch (const RecipeError& e) {
      EXPECT_EQ(e.line(), c.line);
      EXPECT_EQ(e.file(), "sfx/bad.recipe");
      const std::string what = e.what();
      // rfind with position 0 can match only at the start, so the message has to begin with file
      // and line.
      EXPECT_EQ(what.rfind("sfx/bad.recipe:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    }
  }
}

TEST(RecipeParse, ReadsAVoiceWithEveryShapingKey) {
  const Recipe r = ParseRecipe(
      "channels 2\npeak -3\necho 0.2 0.4 0.3\n"
      "voice   # the chirp\n"
      "  wave square 0.25\n  start 0.05\n  dur 0.2\n  freq 300 900 0.1 lin\n"
      "  adsr 0.01 0.02 0.5 0.3\n  vol 0.6\n  pan -0.5\n  bend 12 0.05\n"
      "  vibrato 5 0.3\n  lowpass 5000 800\n  highpass 120\n  arp 0.04 0 4 7\n  detune 8\n"
      "end\n",
      "x");
  ASSERT_EQ(r.voices.size(), 1u);
  const Voice& v = r.voices[0];
  EXPECT_EQ(r.channels, 2);
  EXPECT_DOUBLE_EQ(r.peakDb, -3.0);
  EXPECT_DOUBLE_EQ(r.echo.mix, 0.3);
  EXPECT_EQ(v.tone.wave, Wave::Square);
  EXPECT_DOUBLE_EQ(v.tone.duty, 0.25);
  EXPECT_DOUBLE_EQ(v.start, 0.05);
  // Keys that take a range keep their second value as the target: `freq 300 900` ends at 900,
  // `lowpass 5000 800` at 800.
  EXPECT_DOUBLE_EQ(v.freqTo, 900.0);
  EXPECT_EQ(v.slideCurve, Curve::Linear);
  EXPECT_DOUBLE_EQ(v.tone.env.release, 0.3);
  EXPECT_DOUBLE_EQ(v.tone.lowpassTo, 800.0);
  EXPECT_EQ(v.tone.arp, (std::vector<double>{0, 4, 7}));
  EXPECT_DOUBLE_EQ(v.tone.detuneCents, 8.0);
  EXPECT_FALSE(r.loop);
}

TEST(RecipeParse, SequencerStepsHoldsChordsAndRepeats) {
  const Recipe r = ParseRecipe(
      "instrument lead\n  gate 0.5\nend\n"
      "instrument kick\n  note C2\nend\n"
      "pattern a C4 - - . | E4+G4@0.5 . x .\n"
      "track lead a a\n"
      "track kick : x . x .\n",
      "m");
  ASSERT_EQ(r.tracks.size(), 2u);
  const Track& lead = r.tracks[0];
  // The pattern has 8 steps, as `|` takes none, and the track plays it twice.
  ASSERT_EQ(lead.steps.size(), 16u);
  EXPECT_EQ(lead.steps[0].length, 3);  // C4 held over two `-`
  EXPECT_EQ(lead.steps[1].length, 0);  // a held step starts nothing
  EXPECT_EQ(lead.steps[4].midi, (std::vector<double>{64, 67}));
  EXPECT_DOUBLE_EQ(lead.steps[4].velocity, 0.5);
  EXPECT_DOUBLE_EQ(lead.steps[6].midi[0], 60.0);  // `x` without a base note is C4
  // Here `x` takes the instrument's own note: C2 is 12 * (2 + 1) = 36.
  EXPECT_DOUBLE_EQ(r.tracks[1].steps[0].midi[0], 36.0);
  const Recipe sharp =
      ParseRecipe("instrument a  # lead\nend\ntrack a : F#4 C#5 # sharps are not comments\n", "m");
  EXPECT_EQ(sharp.tracks[0].steps.size(), 2u);
  EXPECT_DOUBLE_EQ(sharp.tracks[0].steps[0].midi[0], 66.0);
  EXPECT_EQ(r.loopSteps, 16);  // the kick's 4 steps repeat four times
  // The text has no `loop` line, yet this recipe with tracks loops.
  EXPECT_TRUE(r.loop);
}

TEST(RecipeParse, NoteNames) {
  // 12 * (octave + 1) plus the semitone: Bb5 is 72 + 10 = 82, and E#4 is 60 + 5 = 65.
  const std::pair<const char*, double> good[] = {{"C4", 60}, {"A4", 69},  {"c#3", 49}, {"Bb5", 82},
                                                 {"C-1", 0}, {"G9", 127}, {"E#4", 65}};
  for (const auto& [name, midi] : good) EXPECT_DOUBLE_EQ(NoteToMidi(name), midi) << name;
  for (const char* bad : {"H4", "C", "C10", "4C", "C4x", "#4"})
    EXPECT_THROW(NoteToMidi(bad), std::invalid_argument) << bad;
}

TEST(RecipeParse, MissingFileIsAnError) {
  EXPECT_THROW(LoadRecipe("/nonexistent/nothing.recipe"), RecipeError);
}

}  // namespace
