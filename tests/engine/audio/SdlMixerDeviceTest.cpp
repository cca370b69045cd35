// The real mixer on SDL's dummy audio driver (a device that plays into nothing at real
// speed), reached the way the game reaches it: through the deferred back end.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/DeferredAudioBackend.h"
#include "tests/support/SilentWav.h"

namespace fs = std::filesystem;

namespace {

class SdlMixerDevice : public testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir = fs::temp_directory_path() / ("bq_sdl_mixer_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    testsupport::WriteSilentWav(dir / "hum.wav", 0.5f);  // 8 kHz mono: converted for the device
    std::ofstream(dir / "broken.ogg") << "OggS and nothing more";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(SdlMixerDevice, OpensOnTheWorkerDecodesThereAndPlays) {
  engine::DeferredAudioBackend audio(
      4, [](int channels, std::string* error) { return engine::CreateSdlMixerBackend(channels, error); });
  const engine::ClipId hum = audio.LoadClip(dir / "hum.wav", nullptr);
  ASSERT_GE(hum, 0);
  ASSERT_TRUE(audio.Play(1, hum, true, 0.5f, 1.0f));  // asked before the device is known to be open
  audio.WaitUntilIdle();
  ASSERT_TRUE(audio.deviceOpen()) << "the dummy driver should always open";
  EXPECT_STREQ(audio.name(), "sdl_mixer");
  EXPECT_NEAR(audio.ClipLength(hum), 0.5f, 1e-3);
  EXPECT_TRUE(audio.IsPlaying(1));                     // started on the device, looping
  ASSERT_TRUE(audio.Play(2, hum, false, 1.0f, 1.5f));  // a pitched copy
  EXPECT_TRUE(audio.IsPlaying(2));
  audio.Stop(1);
  EXPECT_FALSE(audio.IsPlaying(1));
  std::string error;
  EXPECT_LT(audio.LoadClip(dir / "broken.ogg", &error), 0);
  EXPECT_FALSE(error.empty());
}

}  // namespace
