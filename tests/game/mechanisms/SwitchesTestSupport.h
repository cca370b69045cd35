#pragma once
// A headless world for the switches and movers: the ball's world (physics, the game's types,
// the shipped ball, a level stand-in), sound types and a headless sound system over silent
// clips that keeps what played, the shipped mechanism templates, and a recording target.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Template.h"
#include "game/mechanisms/IOnOffSwitch.h"
#include "tests/game/ball/BallTestSupport.h"
#include "tests/support/SilentWav.h"

namespace switchtest {

/// A switch target that writes down every call: the game time and the value.
class RecordingSwitch final : public engine::Component, public game::IOnOffSwitch {
 public:
  std::vector<std::pair<double, bool>> calls;
  void OnOff(bool On) override { calls.emplace_back(gameObject().engine().time().time, On); }
};

/// The clips the mechanisms play, as silent files, and what the headless back end played.
class ClipLog {
 public:
  ClipLog(engine::Engine& engine, const std::vector<std::string>& clips, float seconds = 0.3f) {
    static std::atomic<int> n{0};
    m_folder = std::filesystem::temp_directory_path() /
               ("bq_mech_sounds_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::create_directories(m_folder);
    for (const std::string& clip : clips) testsupport::WriteSilentWav(m_folder / (clip + ".wav"), seconds);
    auto backend = std::make_unique<engine::HeadlessAudioBackend>();
    m_backend = backend.get();
    m_audio = std::make_unique<engine::AudioSystem>(engine, std::move(backend));
    m_audio->SetClipFolder(m_folder);
  }
  ~ClipLog() {
    m_audio.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
  }
  ClipLog(const ClipLog&) = delete;
  ClipLog& operator=(const ClipLog&) = delete;

  /// Starts of `clip` so far.
  int Count(const std::string& clip) const {
    int n = 0;
    for (const engine::PlayRecord& r : m_backend->played()) n += std::filesystem::path(r.file).stem() == clip;
    return n;
  }
  /// Sounds of `clip` playing now.
  int Playing(const std::string& clip) const {
    int n = 0;
    for (std::size_t i : m_backend->Playing())
      n += std::filesystem::path(m_backend->played()[i].file).stem() == clip;
    return n;
  }
  engine::AudioSystem& audio() { return *m_audio; }
  engine::HeadlessAudioBackend& backend() { return *m_backend; }

 private:
  std::filesystem::path m_folder;
  engine::HeadlessAudioBackend* m_backend = nullptr;
  std::unique_ptr<engine::AudioSystem> m_audio;
};

class MechWorld : public balltest::BallWorld {
 protected:
  void SetUp() override {
    BallWorld::SetUp();
    engine::RegisterAudioTypes(engine.types());
    // The ball's world has its own sound log; the mechanisms' clips need one of their own.
    sound.reset();
    clips = std::make_unique<ClipLog>(engine, std::vector<std::string>{"switch", "mech_slide", "mech_move",
                                                                       "mover", "jump", "hit", "win", "die"});
  }
  void TearDown() override {
    clips.reset();
    BallWorld::TearDown();
  }

  /// The shipped template `name` of data/templates/mechanisms/ at `at`, with its errors shown.
  engine::GameObject& Make(const std::string& name, engine::Vec2 at, engine::Transform* parent = nullptr) {
    auto r = engine::Templates::Instantiate(engine, "templates/mechanisms/" + name + ".json", parent);
    EXPECT_TRUE(r.ok()) << r.ErrorText();
    if (!r.ok()) return engine.CreateObject("failed " + name);
    r.root->transform().SetPosition({at.x, at.y, 0});
    return *r.root;
  }
  /// An empty object at `at` (an end point).
  engine::GameObject& Point(engine::Vec2 at, const char* name = "Point") {
    auto& go = engine.CreateObject(name);
    go.transform().SetPosition({at.x, at.y, 0});
    return go;
  }
  /// A target recording its calls.
  RecordingSwitch& Recorder(const char* name = "Target") {
    return engine.CreateObject(name).AddComponent<RecordingSwitch>();
  }

  std::unique_ptr<ClipLog> clips;
};

}  // namespace switchtest
