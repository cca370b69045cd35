// The clips the build wrote into the audio folder, decoded the way the game decodes them
// (engine::DecodeClipFile into the device's 44.1 kHz stereo), against their recipes.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "Recipe.h"
#include "Synth.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipDecoder.h"

using namespace bq::synth;
namespace fs = std::filesystem;

namespace {

struct Seam {
  int across = 0;   // largest jump from the last frame to the first, any channel
  int largest = 0;  // largest jump between neighbouring frames inside the clip
};

Seam MeasureSeam(const std::vector<std::int16_t>& s, size_t frames) {
  Seam m;
  for (size_t f = 1; f < frames; ++f)
    for (size_t c = 0; c < 2; ++c)
      m.largest = std::max(m.largest, std::abs(s[2 * f + c] - s[2 * (f - 1) + c]));
  for (size_t c = 0; c < 2; ++c) m.across = std::max(m.across, std::abs(s[c] - s[2 * (frames - 1) + c]));
  return m;
}

TEST(ShippedClips, DecodeToTheirRecipesLengthInTimeAndLoopsWithoutASeam) {
  int clips = 0, loops = 0;
  for (const auto& entry : fs::directory_iterator(BQ_SOUND_DIR)) {
    if (entry.path().extension() != ".recipe") continue;
    const Recipe r = LoadRecipe(entry.path().string());
    const fs::path file = fs::path(BQ_AUDIO_DIR) / (r.name + ".ogg");
    SCOPED_TRACE(file.string());
    ASSERT_TRUE(fs::is_regular_file(file));
    ++clips;

    OggVorbis_File vf;
    ASSERT_EQ(ov_fopen(file.string().c_str(), &vf), 0);
    EXPECT_EQ(ov_info(&vf, -1)->channels, r.channels);  // a mono clip stays mono
    ov_clear(&vf);

    const Audio source = Render(r);
    const double seconds = static_cast<double>(source.Frames()) / source.sampleRate;
    // What the headless back end (and the stand-in of the deferred one) counts on.
    engine::HeadlessAudioBackend headless(1);
    const engine::ClipId id = headless.LoadClip(file, nullptr);
    ASSERT_GE(id, 0);
    EXPECT_NEAR(headless.ClipLength(id), seconds, 1e-4);

    std::vector<std::int16_t> decoded;
    std::string error;
    ASSERT_TRUE(engine::DecodeClipFile(file, 44100, 2, decoded, &error)) << error;
    const size_t frames = decoded.size() / 2;
    EXPECT_EQ(frames, source.Frames());
    if (frames == source.Frames()) {
      // In time with the source: a shifted copy would err as much as it sounds. Noisy clips at
      // effect quality come out about 9 dB, tonal ones 15-28 dB.
      double signal = 0, noise = 0;
      for (size_t f = 0; f < frames; ++f)
        for (size_t c = 0; c < 2; ++c) {
          const size_t from = f * static_cast<size_t>(source.channels) + (source.channels == 2 ? c : 0);
          const double want = static_cast<double>(source.samples[from]) * 32767.0;
          signal += want * want;
          noise += (want - decoded[2 * f + c]) * (want - decoded[2 * f + c]);
        }
      EXPECT_GT(10.0 * std::log10(signal / noise), 6.0);
    }
    if (r.loop) {
      ++loops;
      const Seam seam = MeasureSeam(decoded, frames);
      EXPECT_LE(seam.across, seam.largest) << "the loop clicks where it starts again";
    }
  }
  EXPECT_GT(clips, 40);
  EXPECT_GE(loops, 7);  // four music loops and three textures
}

}  // namespace
