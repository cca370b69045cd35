// Reading clip files for the device: lengths from headers, conversion to the device's
// rate and channels, and clear errors for files that are not sound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/ClipDecoder.h"

namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of the given samples.
void WriteWav(const fs::path& file, int rate, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> d;
  // Writes the lowest byte first, as WAV requires, whatever the machine's own byte order: 44100 is
  // 0xAC44 and becomes 44 AC 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    d.push_back(static_cast<std::uint8_t>(v));
    d.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  // Copies exactly four characters and no terminator, which is why the format tag below carries a
  // trailing space.
  auto tag = [&](const char* t) { d.insert(d.end(), t, t + 4); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  // The RIFF size counts everything after this field: 4 for WAVE, 24 for the format chunk with its
  // header and 8 for the data header, then the samples. For 4410 samples that is 36 + 8820 = 8856.
  u32(36 + bytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  // Format 1 is uncompressed PCM; the 1 after it is the channel count.
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of two bytes, so 44100 gives 88200. The block size and bits per
  // sample that follow must agree with it.
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(bytes);
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  // The stream is a temporary, so it is flushed and closed at the end of this statement and a test
  // can read the file as soon as the function returns.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(d.data()), static_cast<long>(d.size()));
}

class ClipDecoder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("bq_clip_decoder_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(ClipDecoder, MonoIsCopiedToEveryChannelAndRatesAreConverted) {
  std::vector<std::int16_t> ramp(4410);
  // The largest value is 4409 * 7 = 30863, which still fits in 16 bits, so the ramp never wraps.
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i * 7);
  WriteWav(dir / "ramp.wav", 44100, ramp);
  EXPECT_NEAR(*engine::ClipFileSeconds(dir / "ramp.wav"), 0.1f, 1e-6);

  std::vector<std::int16_t> out;
  ASSERT_TRUE(engine::DecodeClipFile(dir / "ramp.wav", 44100, 2, out));
  ASSERT_EQ(out.size(), ramp.size() * 2);
  // Every 441st frame is compared, ten in all. Frame f starts at sample 2 * f because left and
  // right are interleaved.
  for (size_t f = 0; f < ramp.size(); f += 441) {
    EXPECT_EQ(out[2 * f], ramp[f]) << f;
    EXPECT_EQ(out[2 * f + 1], ramp[f]) << f;
  }
  struct Case {
    int rate, channels;
  };
  for (const Case c : {Case{22050, 1}, Case{48000, 2}, Case{8000, 2}}) {
    SCOPED_TRACE(c.rate);
    // The vector still holds the previous result, so the length check below also needs the decoder
    // to replace its contents rather than append.
    ASSERT_TRUE(engine::DecodeClipFile(dir / "ramp.wav", c.rate, c.channels, out));
    const double frames = static_cast<double>(out.size()) / c.channels;
    // The tolerance is a tenth of the expected length: at 22050 Hz, 2205 frames give or take
    // 220.5, which leaves room for what a resampler adds or drops at the ends.
    EXPECT_NEAR(frames, 0.1 * c.rate, 0.01 * c.rate);  // the same 0.1 s
    EXPECT_EQ(out.size() % static_cast<size_t>(c.channels), 0u);
  }
}

TEST_F(ClipDecoder, FilesThatAreNotSoundGiveAClearError) {
  std::ofstream(dir / "text.ogg") << "not a sound at all";
  std::ofstream(dir / "fake.ogg") << "OggS but nothing after";
  std::ofstream(dir / "short.wav") << "RIFF";
  struct Case {
    const char* file;
    const char* error;
  };
  const Case cases[] = {{"text.ogg", "neither a WAV nor an Ogg Vorbis file"},
                        {"fake.ogg", "not a readable Ogg Vorbis file"},
                        {"missing.ogg", "cannot read the file"},
                        {"short.wav", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string error;
    EXPECT_FALSE(engine::ClipFileSeconds(dir / c.file, &error).has_value());
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(error.empty());
    std::vector<std::int16_t> out;
    // Cleared so that the check after decoding sees a message written by the decoder and not the
    // one left by the length call.
    error.clear();
    EXPECT_FALSE(engine::DecodeClipFile(dir / c.file, 44100, 2, out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
