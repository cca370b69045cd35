#include <gtest/gtest.h>

#include <cmath>

#include "Recipe.h"
#include "Synth.h"

using namespace bq::synth;

namespace {

TEST(Oscillator, ValuesAtKnownPhases) {
  struct Case {
    Wave wave;
    double phase, duty, expected;
  };
  const Case cases[] = {
      {Wave::Sine, 0.0, 0.5, 0.0},       {Wave::Sine, 0.25, 0.5, 1.0},       {Wave::Sine, 0.75, 0.5, -1.0},
      {Wave::Square, 0.1, 0.5, 1.0},     {Wave::Square, 0.6, 0.5, -1.0},     {Wave::Square, 0.3, 0.25, -1.0},
      {Wave::Saw, 0.0, 0.5, 0.0},        {Wave::Saw, 0.25, 0.5, 0.5},        {Wave::Saw, 0.75, 0.5, -0.5},
      {Wave::Triangle, 0.0, 0.5, 0.0},   {Wave::Triangle, 0.25, 0.5, 1.0},   {Wave::Triangle, 0.5, 0.5, 0.0},
      {Wave::Triangle, 0.75, 0.5, -1.0}, {Wave::Triangle, 0.875, 0.5, -0.5},
  };
  for (const auto& c : cases) EXPECT_NEAR(Oscillator(c.wave, c.phase, c.duty), c.expected, 1e-12) << c.phase;
}

TEST(Envelope, ValuesAtExactTimes) {
  const Adsr env{0.1, 0.2, 0.5, 0.4};
  struct Case {
    double t, gate, expected;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0},
      {0.05, 1.0, 0.5},
      {0.1, 1.0, 1.0},
      {0.2, 1.0, 0.75},
      {0.3, 1.0, 0.5},
      {0.9, 1.0, 0.5},
      {1.2, 1.0, 0.25},
      {1.4, 1.0, 0.0},
      {2.0, 1.0, 0.0},
      // Gate closing mid-attack releases from the level reached, not from sustain.
      {0.05, 0.05, 0.5},
      {0.25, 0.05, 0.25},
      {-0.1, 1.0, 0.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(EnvelopeAt(env, c.t, c.gate), c.expected, 1e-12) << c.t;
}

TEST(Render, SineVoiceLandsOnExactSamplesAndIsNormalised) {
  // 441 Hz at 44.1 kHz is exactly 100 samples a period; the voice starts 10 ms in.
  const Recipe r = ParseRecipe(
      "peak -6\nvoice\n  wave sine\n  freq 441\n  start 0.01\n  dur 0.5\n  adsr 0 0 1 0\nend\n", "t");
  const Audio a = Render(r);
  ASSERT_EQ(a.channels, 1);
  EXPECT_EQ(a.Frames(), 441u + 22050u);
  const double target = std::pow(10.0, -6.0 / 20.0);
  for (size_t i = 0; i < 441; ++i) ASSERT_EQ(a.samples[i], 0.0f) << i;
  EXPECT_NEAR(a.samples[441 + 25], target, 1e-6);
  EXPECT_NEAR(a.samples[441 + 75], -target, 1e-6);
  EXPECT_NEAR(a.samples[441 + 50], 0.0, 1e-6);
  EXPECT_NEAR(a.samples[441 + 12025], target, 1e-6);
  EXPECT_NEAR(PeakDb(a), -6.0, 1e-4);
}

// Counts upward zero crossings of a mono clip between two times.
int Crossings(const Audio& a, double from, double to) {
  int n = 0;
  for (size_t i = static_cast<size_t>(from * a.sampleRate) + 1; i < static_cast<size_t>(to * a.sampleRate);
       ++i)
    if (a.samples[i - 1] < 0 && a.samples[i] >= 0) ++n;
  return n;
}

TEST(Render, PitchSlideReachesItsTarget) {
  const Recipe r =
      ParseRecipe("voice\n  wave square\n  freq 200 800 0.5 exp\n  dur 1\n  adsr 0 0 1 0\nend\n", "t");
  const Audio a = Render(r);
  EXPECT_NEAR(Crossings(a, 0.0, 0.05), 10, 1);  // ~200 Hz at the start
  EXPECT_NEAR(Crossings(a, 0.6, 0.9), 240, 2);  // 800 Hz once the slide is over
}

TEST(Render, ArpeggioStepsThroughOffsets) {
  const Recipe r =
      ParseRecipe("voice\n  wave square\n  freq 220\n  arp 0.25 0 12\n  dur 1\n  adsr 0 0 1 0\nend\n", "t");
  const Audio a = Render(r);
  EXPECT_NEAR(Crossings(a, 0.0, 0.2), 44, 1);
  EXPECT_NEAR(Crossings(a, 0.25, 0.45), 88, 1);  // one octave up in the second step
}

TEST(Render, LoopIsExactlyOneLoopLongAndTailsWrapToTheStart) {
  // 120 bpm, four steps a beat: 0.125 s a step, eight steps = 1 s.
  const char* body =
      "tempo 120\ninstrument pad\n  wave sine\n  adsr 0 0 1 0.5\n  gate 1\nend\n"
      "track pad : . . . . . . . C5\n";
  const Audio looped = Render(ParseRecipe(body, "t"));
  EXPECT_EQ(looped.Frames(), 44100u);
  double early = 0;
  for (size_t i = 0; i < 4410; ++i) early = std::max(early, std::abs(static_cast<double>(looped.samples[i])));
  EXPECT_GT(early, 0.3);  // the last note's release rings on at the top of the loop

  const Audio open = Render(ParseRecipe(std::string("loop off\n") + body, "t"));
  EXPECT_GT(open.Frames(), 44100u);  // without the loop the release extends the clip
  for (size_t i = 0; i < 4410; ++i) ASSERT_EQ(open.samples[i], 0.0f);
}

TEST(Render, EchoRepeatsAfterItsDelay) {
  const Recipe r = ParseRecipe(
      "echo 0.2 0.5 0.5\nvoice\n  wave sine\n  freq 1000\n  dur 0.02\n  adsr 0 0 1 0\nend\n", "t");
  const Audio a = Render(r);
  auto level = [&](double from, double to) {
    double m = 0;
    for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
      m = std::max(m, std::abs(static_cast<double>(a.samples[i])));
    return m;
  };
  const double dry = level(0.0, 0.02);
  EXPECT_LT(level(0.05, 0.19), 1e-6);               // silence between the hit and its echo
  EXPECT_NEAR(level(0.2, 0.22) / dry, 0.5, 0.02);   // first echo at the mix level
  EXPECT_NEAR(level(0.4, 0.42) / dry, 0.25, 0.02);  // then the feedback halves it
}

TEST(Render, StereoPanFavoursOneSide) {
  const Recipe r = ParseRecipe(
      "channels 2\nvoice\n  wave sine\n  freq 441\n  pan -1\n  dur 0.1\n  adsr 0 0 1 0\nend\n", "t");
  const Audio a = Render(r);
  ASSERT_EQ(a.channels, 2);
  double l = 0, rr = 0;
  for (size_t i = 0; i < a.Frames(); ++i) {
    l = std::max(l, std::abs(static_cast<double>(a.samples[2 * i])));
    rr = std::max(rr, std::abs(static_cast<double>(a.samples[2 * i + 1])));
  }
  EXPECT_GT(l, 0.5);
  EXPECT_LT(rr, 1e-6);
}

TEST(Render, NoiseRepeatsForTheSameSeedOnly) {
  const char* body = "voice\n  wave noise\n  freq 22050\n  dur 0.05\nend\n";
  const Audio a = Render(ParseRecipe(body, "t"));
  const Audio b = Render(ParseRecipe(body, "t"));
  const Audio c = Render(ParseRecipe(std::string("seed 7\n") + body, "t"));
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
}

}  // namespace

namespace {

TEST(Render, LoopingTextureHasNoSeam) {
  struct Case {
    const char* what;
    const char* voice;
  };
  const Case cases[] = {
      // Without settling, the filter's warm-up would show as a step at the seam.
      {"a filtered hum", "  wave saw\n  freq 100\n  lowpass 300\n"},
      // Noise never repeats: the end of the loop must lead into its start.
      {"a filtered rumble", "  wave noise\n  freq 700\n  lowpass 400\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Audio a = Render(ParseRecipe(
        std::string("loop on\nlength 0.5\nvoice\n") + c.voice + "  dur 0.5\n  adsr 0 0 1 0\nend\n", "t"));
    ASSERT_EQ(a.Frames(), 22050u);
    double largestStep = 0;
    for (size_t i = 1; i < a.Frames(); ++i)
      largestStep = std::max(largestStep, std::abs(static_cast<double>(a.samples[i] - a.samples[i - 1])));
    const double seam = std::abs(static_cast<double>(a.samples.front() - a.samples.back()));
    EXPECT_LE(seam, largestStep * 1.01);
    EXPECT_GT(std::abs(static_cast<double>(a.samples.front())), 0.05);  // already sounding at the top
  }
}

TEST(Render, LoopingNoiseTextureHasNoSeam) {
  // A low rumble of filtered noise, and a short noise burst whose tail folds over the seam:
  // fresh noise after the seam would jump by about the rumble's whole swing.
  const char* cases[] = {
      "loop on\nlength 0.5\nvoice\n  wave noise\n  freq 500\n  dur 0.5\n  adsr 0 0 1 0\n  lowpass 300\nend\n",
      "loop on\nlength 0.5\nvoice\n  wave noise\n  freq 800\n  start 0.4\n  dur 0.2\n  adsr 0 0 1 0.05\n"
      "  lowpass 400\nend\n",
  };
  for (const char* body : cases) {
    SCOPED_TRACE(body);
    const Audio a = Render(ParseRecipe(body, "t"));
    ASSERT_EQ(a.Frames(), 22050u);
    double largestStep = 0;
    for (size_t i = 1; i < a.Frames(); ++i)
      largestStep = std::max(largestStep, std::abs(static_cast<double>(a.samples[i] - a.samples[i - 1])));
    const double seam = std::abs(static_cast<double>(a.samples.front() - a.samples.back()));
    EXPECT_LE(seam, largestStep * 1.01);
  }
}

}  // namespace
