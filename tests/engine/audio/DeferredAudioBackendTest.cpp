// The deferred back end: the device opens on a worker, clips decode there, and requests
// made before either is ready wait on the headless clock and start when both are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "engine/audio/DeferredAudioBackend.h"
#include "engine/platform/Log.h"
#include "tests/support/SilentWav.h"

namespace fs = std::filesystem;

namespace {

// Stands for the device. LoadClip may come from the worker; the rest from the test.
class FakeDevice final : public engine::AudioBackend {
 public:
  struct Start {
    int channel;
    engine::ClipId clip;
    bool loop;
    float volume;
  };
  engine::ClipId LoadClip(const fs::path& file, std::string* error) override {
    if (decodeGate.valid()) decodeGate.wait();
    std::lock_guard lock(mutex);
    loadThreads.insert(std::this_thread::get_id());
    if (file.stem() == "undecodable") {
      if (error) *error = "bad data";
      return -1;
    }
    files.push_back(file.filename().string());
    return static_cast<engine::ClipId>(files.size() - 1);
  }
  float ClipLength(engine::ClipId) const override { return 0; }
  int channelCount() const override { return 4; }
  bool Play(int channel, engine::ClipId clip, bool loop, float volume, float) override {
    starts.push_back({channel, clip, loop, volume});
    playing.insert(channel);
    return true;
  }
  void Stop(int channel) override { playing.erase(channel); }
  void SetVolume(int channel, float volume) override { volumes[channel] = volume; }
  bool IsPlaying(int channel) const override { return playing.count(channel) > 0; }
  const char* name() const override { return "fake"; }

  std::shared_future<void> decodeGate;  // when valid, decoding waits for it
  std::mutex mutex;
  std::vector<std::string> files;  // by id
  std::set<std::thread::id> loadThreads;
  std::vector<Start> starts;
  std::set<int> playing;
  std::map<int, float> volumes;
};

class Deferred : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bq_deferred_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    testsupport::WriteSilentWav(dir / "click.wav", 0.1f);
    testsupport::WriteSilentWav(dir / "music.wav", 2.0f);
    testsupport::WriteSilentWav(dir / "undecodable.wav", 0.5f);
  }
  void TearDown() override {
    gate.Set(true);  // a worker still waiting to open must not hold up the destructor
    if (decodeGate.valid() && !decodesReleased) decodes.set_value();
    backend.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // The device opens when the test says so (or fails when told `false`).
  void Make() {
    backend = std::make_unique<engine::DeferredAudioBackend>(
        4,
        [this, opened = gate.get_future().share()](
            int channels, std::string* error) -> std::unique_ptr<engine::AudioBackend> {
          EXPECT_EQ(channels, 4);
          if (!opened.get()) {
            *error = "no sound card";
            return nullptr;
          }
          auto d = std::make_unique<FakeDevice>();
          d->decodeGate = decodeGate;
          device = d.get();
          return d;
        });
  }
  void Open(bool works = true) {
    gate.Set(works);
    backend->WaitUntilIdle();
  }

  struct Gate {
    std::promise<bool> promise;
    bool set = false;
    void Set(bool v) {
      if (set) return;
      set = true;
      promise.set_value(v);
    }
    std::future<bool> get_future() { return promise.get_future(); }
  } gate;
  std::promise<void> decodes;
  std::shared_future<void> decodeGate;  // left empty: decodes run freely
  bool decodesReleased = false;
  fs::path dir;
  std::unique_ptr<engine::DeferredAudioBackend> backend;
  FakeDevice* device = nullptr;  // made on the worker
};

TEST_F(Deferred, RequestsBeforeTheDeviceOpensStartWhenItDoes) {
  Make();
  const engine::ClipId click = backend->LoadClip(dir / "click.wav", nullptr);
  const engine::ClipId music = backend->LoadClip(dir / "music.wav", nullptr);
  ASSERT_GE(click, 0);
  ASSERT_GE(music, 0);
  EXPECT_NEAR(backend->ClipLength(music), 2.0f, 1e-4);  // from the header, before any decode
  EXPECT_STREQ(backend->name(), "opening");
  ASSERT_TRUE(backend->Play(0, music, true, 0.5f, 1.0f));
  ASSERT_TRUE(backend->Play(1, click, false, 1.0f, 1.0f));
  EXPECT_TRUE(backend->IsPlaying(0));
  EXPECT_TRUE(backend->IsPlaying(1));
  backend->SetVolume(0, 0.25f);  // a change while waiting is what starts
  backend->Advance(0.05f);
  EXPECT_FALSE(backend->deviceOpen());

  Open();
  ASSERT_TRUE(backend->deviceOpen());
  EXPECT_STREQ(backend->name(), "fake");
  ASSERT_EQ(device->starts.size(), 2u);
  EXPECT_EQ(device->starts[0].channel, 0);
  EXPECT_EQ(device->files[static_cast<size_t>(device->starts[0].clip)], "music.wav");
  EXPECT_TRUE(device->starts[0].loop);
  EXPECT_FLOAT_EQ(device->starts[0].volume, 0.25f);
  EXPECT_EQ(device->files[static_cast<size_t>(device->starts[1].clip)], "click.wav");
  // Decoded on the worker, not here.
  EXPECT_EQ(device->loadThreads.count(std::this_thread::get_id()), 0u);
  // From now on the device answers.
  device->playing.erase(1);
  EXPECT_FALSE(backend->IsPlaying(1));
  backend->Stop(0);
  EXPECT_FALSE(device->IsPlaying(0));
}

TEST_F(Deferred, AOneShotThatEndedWhileWaitingAndAStoppedSoundDoNotStart) {
  Make();
  const engine::ClipId click = backend->LoadClip(dir / "click.wav", nullptr);
  const engine::ClipId music = backend->LoadClip(dir / "music.wav", nullptr);
  backend->Play(1, click, false, 1.0f, 1.0f);
  backend->Play(2, music, true, 1.0f, 1.0f);
  backend->Stop(2);
  backend->Advance(0.2f);  // past the click's 0.1 s
  EXPECT_FALSE(backend->IsPlaying(1));
  EXPECT_FALSE(backend->IsPlaying(2));
  Open();
  EXPECT_TRUE(device->starts.empty());
  // Once open, a request for a decoded clip goes straight to the device.
  ASSERT_TRUE(backend->Play(1, click, false, 1.0f, 1.0f));
  ASSERT_EQ(device->starts.size(), 1u);
  EXPECT_EQ(device->starts[0].channel, 1);
}

TEST_F(Deferred, AClipStillDecodingStartsWhenDecodedAndABrokenOneStaysSilent) {
  decodeGate = decodes.get_future().share();
  Make();
  gate.Set(true);
  engine::LogCapture log;
  const engine::ClipId music = backend->LoadClip(dir / "music.wav", nullptr);
  const engine::ClipId broken = backend->LoadClip(dir / "undecodable.wav", nullptr);
  ASSERT_GE(broken, 0);  // its header reads fine
  backend->Play(0, music, true, 1.0f, 1.0f);
  backend->Play(1, broken, true, 1.0f, 1.0f);
  backend->Advance(0.02f);
  EXPECT_TRUE(backend->IsPlaying(0));  // waiting for its decode, counted as playing
  decodes.set_value();
  decodesReleased = true;
  backend->WaitUntilIdle();
  ASSERT_TRUE(backend->deviceOpen());
  ASSERT_EQ(device->starts.size(), 1u);
  EXPECT_EQ(device->starts[0].channel, 0);
  EXPECT_TRUE(log.Contains("undecodable.wav"));
  EXPECT_TRUE(backend->IsPlaying(1));  // on the headless clock: the pool still counts it busy
}

TEST_F(Deferred, WithoutADeviceItStaysHeadlessAndSaysSoOnce) {
  engine::LogCapture log;
  Make();
  const engine::ClipId click = backend->LoadClip(dir / "click.wav", nullptr);
  Open(false);
  EXPECT_FALSE(backend->deviceOpen());
  EXPECT_STREQ(backend->name(), "headless");
  EXPECT_TRUE(log.Contains("no sound card"));
  ASSERT_TRUE(backend->Play(1, click, false, 1.0f, 1.0f));
  EXPECT_TRUE(backend->IsPlaying(1));
  backend->Advance(0.05f);
  EXPECT_TRUE(backend->IsPlaying(1));
  backend->Advance(0.06f);
  EXPECT_FALSE(backend->IsPlaying(1));
  backend->Advance(1.0f);
  const std::string& text = log.Text();
  EXPECT_EQ(text.find("no sound card"), text.rfind("no sound card"));
  EXPECT_LT(backend->LoadClip(dir / "missing.wav", nullptr), 0);
}

}  // namespace
