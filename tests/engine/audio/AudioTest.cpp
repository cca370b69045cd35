// The sound system on the headless back end: names resolve in the clip folder, one-shots
// reuse free channels and steal the oldest when all are busy, sources hold and release
// channels, and a missing clip plays nothing and is logged once.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/Log.h"
#include "tests/support/SilentWav.h"

namespace fs = std::filesystem;

namespace {

using testsupport::WriteSilentWav;

class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_audio_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    WriteSilentWav(dir / "onClick.wav", 0.1f);
    WriteSilentWav(dir / "music_Home.wav", 2.0f);
    auto backend = std::make_unique<engine::HeadlessAudioBackend>(4);  // music + 3 pooled
    headless = backend.get();
    audio = std::make_unique<engine::AudioSystem>(e, std::move(backend));
    audio->SetClipFolder(dir);
  }
  void TearDown() override {
    audio.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  engine::Engine e;
  fs::path dir;
  engine::HeadlessAudioBackend* headless = nullptr;
  std::unique_ptr<engine::AudioSystem> audio;
};

TEST_F(AudioTest, OneShotsReuseFreeChannelsThenStealTheOldest) {
  const int a = audio->PlayOneShot("onClick");
  const int b = audio->PlayOneShot("onClick");
  const int c = audio->PlayOneShot("onClick.wav");
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(audio->PlayOneShot("onClick"), a);  // pool full: the oldest is taken
  ASSERT_EQ(headless->played().size(), 4u);
  EXPECT_EQ(headless->played()[0].file, "onClick.wav");
  // After the clip's 0.1 s every channel is free again; the first free one is reused.
  engine::HeadlessLoop(e).RunSeconds(0.2);
  for (int ch = 1; ch < 4; ++ch) EXPECT_FALSE(audio->IsPlaying(ch));
  EXPECT_EQ(audio->PlayOneShot("onClick"), 1);
}

TEST_F(AudioTest, LoopingSourceHoldsItsChannelUntilStopped) {
  auto& src = e.CreateObject("Ambient").AddComponent<engine::AudioSource>();
  src.clip = "onClick";
  src.loop = true;
  src.volume = 0.5f;
  src.Play();
  ASSERT_TRUE(src.isPlaying());
  const int held = src.channel();
  EXPECT_GT(held, 0);
  engine::HeadlessLoop(e).RunSeconds(1.0);  // far past the clip's length: still looping
  EXPECT_TRUE(src.isPlaying());
  for (int i = 0; i < 5; ++i) EXPECT_NE(audio->PlayOneShot("onClick"), held);
  audio->SetSoundVolume(0.5f);
  EXPECT_FLOAT_EQ(headless->volume(held), 0.25f);
  src.gameObject().SetActive(false);  // disabling stops and releases
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.channel(), -1);
}

TEST_F(AudioTest, MusicHasItsOwnChannelAndSwitch) {
  audio->PlayMusic("music_Home");
  EXPECT_EQ(audio->musicPlaying(), "music_Home");
  EXPECT_EQ(headless->played().back().channel, engine::AudioSystem::kMusicChannel);
  EXPECT_TRUE(headless->played().back().loop);
  audio->SetMusicOn(false);
  EXPECT_FLOAT_EQ(headless->volume(engine::AudioSystem::kMusicChannel), 0.0f);
  audio->SetSoundOn(false);
  EXPECT_EQ(audio->PlayOneShot("onClick"), -1);
}

TEST_F(AudioTest, MissingClipPlaysNothingAndLogsOnce) {
  engine::LogCapture log;
  EXPECT_EQ(audio->PlayOneShot("nope"), -1);
  EXPECT_EQ(audio->PlayOneShot("nope"), -1);
  auto& src = e.CreateObject("S").AddComponent<engine::AudioSource>();
  src.clip = "nope";
  src.Play();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_TRUE(headless->played().empty());
  const std::string& text = log.Text();
  const auto first = text.find("\"nope\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("\"nope\"", first + 1), std::string::npos);
}

TEST_F(AudioTest, TheShippedOggIsPreferredAndABrokenOneIsLoggedNotPlayed) {
  WriteSilentWav(dir / "jump.wav", 0.1f);
  std::ofstream(dir / "jump.ogg") << "OggS, then nothing a decoder can read";
  engine::LogCapture log;
  EXPECT_EQ(audio->PlayOneShot("jump"), -1);
  EXPECT_TRUE(headless->played().empty());
  EXPECT_TRUE(log.Contains("\"jump\""));
  EXPECT_TRUE(log.Contains("Ogg Vorbis"));
  EXPECT_GT(audio->PlayOneShot("jump.wav"), 0);  // named with its extension, the WAV plays
}

}  // namespace
