/*
 * Round-trips synthesised chords through EncodeVorbis and libvorbisfile to check what a player
 * would hear. Chord makes the source, Decode reads the encoded bytes back through ReadMemory, and
 * Snr measures how far the copy strayed. The tests hold length, channels, rate and timing to the
 * source, compare the two quality settings, and pin down that encoding is repeatable and that
 * unusable input yields an empty result.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "Vorbis.h"

using namespace bq::synth;

namespace {

// libvorbisfile reading an encoded image from memory.
struct MemoryFile {
  // Borrowed, not owned: the encoded vector must outlive the decoding.
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

// Read callback with fread's contract: it copies at most what is left, moves the position on and
// returns whole items. At the end n is 0, which libvorbisfile takes as end of file.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<MemoryFile*>(source);
  const size_t n = std::min(size * count, m->bytes->size() - m->at);
  std::memcpy(out, m->bytes->data() + m->at, n);
  m->at += n;
  return size ? n / size : 0;
}

// What Decode hands back. Frames() is 0 while channels is still 0, which avoids a division by
// zero.
struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Returns false when the stream does not open or a read reports an error, so a gap in the data
// fails the test instead of shortening the clip. Samples are appended, so `out` should start
// empty.
bool Decode(const std::vector<uint8_t>& bytes, Decoded& out) {
  MemoryFile source{&bytes};
  const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};  // not seekable: read straight through
  OggVorbis_File vf;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0) return false;
  const vorbis_info* info = ov_info(&vf, -1);
  out.channels = info->channels;
  out.rate = info->rate;
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long n = ov_read_float(&vf, &pcm, 1024, &section);
    if (n < 0) {
      ov_clear(&vf);
      return false;
    }
    if (n == 0) break;
    // libvorbisfile gives one array per channel and counts n in frames; this interleaves them to
    // match Audio's layout.
    for (long f = 0; f < n; ++f)
      for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][f]);
  }
  ov_clear(&vf);
  return true;
}

// Signal-to-error ratio of a decoded copy, dB.
double Snr(const std::vector<float>& source, const std::vector<float>& copy) {
  // Walks the source's length, so the copy must be at least as long. An error energy of a
  // hundredth of the signal's gives 20 dB; the 1e-30 floor keeps an exact copy from dividing by
  // zero.
  double signal = 0, error = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    signal += static_cast<double>(source[i]) * source[i];
    const double d = static_cast<double>(source[i]) - copy[i];
    error += d * d;
  }
  return 10.0 * std::log10(signal / std::max(error, 1e-30));
}

// Channel 0 carries 220 Hz and channel 1 330 Hz, over a shared 660 Hz, so swapped channels would
// show up as error. The amplitudes sum to 0.6, well short of clipping.
Audio Chord(int channels, size_t frames) {
  Audio a;
  a.channels = channels;
  a.samples.resize(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const double t = static_cast<double>(f) / a.sampleRate;
      a.samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * (220.0 + 110.0 * c) * t) +
                             0.2 * std::sin(2 * std::numbers::pi * 660.0 * t));
    }
  return a;
}

TEST(Vorbis, DecodesToTheSameLengthChannelsAndRate) {
  // Lengths around the encoder's block sizes and pages: the lead-in and the padding of the
  // last block must both be gone after decoding.
  struct Case {
    int channels;
    size_t frames;
    float quality;
  };
  const Case cases[] = {{1, 2646, kEffectQuality},
                        {1, 22050, kEffectQuality},
                        {2, 44101, kMusicQuality},
                        {2, 100000, kMusicQuality},
                        {1, 127, kEffectQuality}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.frames << " frames");
    const Audio a = Chord(c.channels, c.frames);
    const auto bytes = EncodeVorbis(a, c.quality);
    ASSERT_FALSE(bytes.empty());
    Decoded d;
    ASSERT_TRUE(Decode(bytes, d));
    EXPECT_EQ(d.channels, c.channels);
    EXPECT_EQ(d.rate, 44100);
    // Must stop the test on a mismatch, because Snr indexes the decoded samples by the source's
    // length.
    ASSERT_EQ(d.Frames(), c.frames);
    // In time with the source from the first sample on: a shift of even a few samples
    // would bring the error up to the signal's level.
    EXPECT_GT(Snr(a.samples, d.samples), 20.0);
    // Counts interleaved samples: 512 are 256 stereo frames, and the 127-frame clip is compared
    // whole. Checking the head alone keeps a bad start from being averaged away by a long, good
    // remainder.
    const size_t head = std::min<size_t>(a.samples.size(), 512);
    EXPECT_GT(Snr({a.samples.begin(), a.samples.begin() + static_cast<long>(head)},
                  {d.samples.begin(), d.samples.begin() + static_cast<long>(head)}),
              15.0);
  }
}

// More quality has to cost bytes and also buy a closer copy; size alone would not prove the
// second.
TEST(Vorbis, MusicQualityKeepsMoreThanEffectQuality) {
  const Audio a = Chord(2, 88200);
  const auto low = EncodeVorbis(a, kEffectQuality);
  const auto high = EncodeVorbis(a, kMusicQuality);
  EXPECT_LT(low.size(), high.size());
  Decoded dl, dh;
  ASSERT_TRUE(Decode(low, dl));
  ASSERT_TRUE(Decode(high, dh));
  EXPECT_GT(Snr(a.samples, dh.samples), Snr(a.samples, dl.samples));
}

// Encoding must be repeatable for equal arguments, while changing only the third one, 5 to 6, must
// change the bytes.
TEST(Vorbis, SameAudioSameBytes) {
  const Audio a = Chord(1, 30000);
  EXPECT_EQ(EncodeVorbis(a, kEffectQuality, 5), EncodeVorbis(a, kEffectQuality, 5));
  EXPECT_NE(EncodeVorbis(a, kEffectQuality, 5), EncodeVorbis(a, kEffectQuality, 6));
}

TEST(Vorbis, ImpossibleFormatsGiveNoFile) {
  Audio empty;
  EXPECT_TRUE(EncodeVorbis(empty, kEffectQuality).empty());
  Audio fast = Chord(1, 1000);
  fast.sampleRate = 1000000;  // no libvorbis mode goes this high
  EXPECT_TRUE(EncodeVorbis(fast, kEffectQuality).empty());
}

}  // namespace
