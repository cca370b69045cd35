#pragma once
// A small world for game tests: an engine with the game's types, a clock that only moves
// when told, a device with a fixed language, a preference store in a fresh folder and a
// DataManager.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Registry.h"
#include "game/data/DataManager.h"
#include "game/frame/EventDispatcher.h"

namespace gametest {

class FixedDevice final : public engine::Device {
 public:
  explicit FixedDevice(std::string lang) : m_lang(std::move(lang)) {}
  void Vibrate(int) override {}
  engine::Reachability InternetReachability() const override { return engine::Reachability::NotReachable; }
  std::string SystemLanguage() const override { return m_lang; }

 private:
  std::string m_lang;
};

inline std::filesystem::path FreshFolder() {
  static std::atomic<int> n{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("bq_game_test_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

class GameWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 3, 14, 10, 0, 0});
    device = std::make_shared<FixedDevice>("en");
    folder = FreshFolder();
    OpenStore();
  }
  void TearDown() override {
    engine.reset();
    store.reset();
    std::filesystem::remove_all(folder);
  }
  /// (Re)opens the store from disk, as a new launch would.
  void OpenStore() {
    store.reset();  // the old one lets go of the folder's lock first
    store = std::make_unique<engine::PreferenceStore>(folder);
    if (engine) game::DataManager::SetPreferenceStore(*engine, store.get());
  }
  /// What a launch hands to an engine: every component type of the game, the test's clock
  /// and device, the store.
  virtual void Install(engine::Engine& e) {
    if (!e.types().Has("Ball")) game::RegisterAllTypes(e.types());
    e.SetService<engine::Clock>(clock);
    e.SetService<engine::Device>(device);
    game::DataManager::SetPreferenceStore(e, store.get());
  }
  /// A fresh engine set up by `Install` (the previous one goes first).
  engine::Engine& NewEngine() {
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    Install(*engine);
    return *engine;
  }
  /// A new engine with a DataManager on a persistent object: one launch of the game.
  game::DataManager& Launch() {
    auto& go = NewEngine().CreateObject("Data");
    return go.AddComponent<game::DataManager>();
  }
  /// Runs frames of `dt` real seconds for `seconds`, moving the clock along.
  void Run(double seconds, double dt = 0.25) {
    double carry = 0.0;
    for (double t = 0; t + 1e-9 < seconds; t += dt) {
      carry += dt;
      while (carry + 1e-9 >= 1.0) {
        clock->Advance(1);
        carry -= 1.0;
      }
      engine->Frame(dt);
    }
  }
  std::string Stored(const char* key = "PlayerData") const {
    engine::PreferenceStore reread(folder);
    return reread.GetString(key);
  }

  std::shared_ptr<engine::ManualClock> clock;
  /// The device of the engines made from now on (a test may swap it before a launch).
  std::shared_ptr<engine::Device> device;
  std::filesystem::path folder;
  std::unique_ptr<engine::PreferenceStore> store;
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace gametest
