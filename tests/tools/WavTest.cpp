/*
 * Checks the WAV writer and the header parser against each other: EncodeWav's output must parse
 * back to the same format, hold the expected 16-bit values, and be refused once a header byte or
 * the length is wrong.
 */
#include <gtest/gtest.h>

#include "Wav.h"

using namespace bq::synth;

namespace {

// Samples are little-endian pairs after a 44-byte header, counted interleaved: index 1 reads bytes
// 46 and 47. The cast restores the sign.
int16_t SampleAt(const std::vector<uint8_t>& b, size_t index) {
  return static_cast<int16_t>(b[44 + 2 * index] | (b[45 + 2 * index] << 8));
}

TEST(Wav, HeaderDescribesTheData) {
  Audio a;
  a.sampleRate = 44100;
  a.channels = 2;
  a.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};  // 3 frames; 2.0 must clamp
  const auto bytes = EncodeWav(a);
  ASSERT_EQ(bytes.size(), 44u + 12u);
  const auto info = ParseWavHeader(bytes);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->channels, 2);
  EXPECT_EQ(info->sampleRate, 44100);
  EXPECT_EQ(info->bitsPerSample, 16);
  EXPECT_EQ(info->dataBytes, 12u);
  // Full scale is 32767 in both directions, so -1.0 gives -32767, and 0.5 (16383.5) rounds to
  // 16384.
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(SampleAt(bytes, i), expected[i]) << i;
}

TEST(Wav, DamagedHeadersAreRejected) {
  Audio a;
  a.samples.assign(100, 0.25f);
  const auto good = EncodeWav(a);
  ASSERT_TRUE(ParseWavHeader(good).has_value());
  struct Damage {
    const char* what;
    size_t at;
    uint8_t value;
  };
  const Damage damages[] = {{"RIFF tag", 0, 'X'}, {"WAVE tag", 8, 'X'}, {"format is not PCM", 20, 3},
                            {"bits", 34, 8},      {"data size", 40, 0}, {"byte rate", 28, 0}};
  for (const auto& d : damages) {
    // A fresh copy each time, so a rejection is down to this one byte.
    auto bad = good;
    bad[d.at] = d.value;
    EXPECT_FALSE(ParseWavHeader(bad).has_value()) << d.what;
  }
  auto truncated = good;
  // The header still announces 200 data bytes, but only 198 follow.
  truncated.resize(good.size() - 2);
  EXPECT_FALSE(ParseWavHeader(truncated).has_value());
}

}  // namespace
