#pragma once
// The whole game headless as a player meets it: the shipped scenes from boot, the interface
// system's pointer path for clicks on named widgets, the HUD controls held by replays, and a
// clock that only moves when the test says so.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/HeadlessLoop.h"
#include "engine/level/Replay.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataManager.h"
#include "game/data/RecordJson.h"
#include "game/frame/GameScenes.h"
#include "game/frame/SceneGame.h"
#include "game/play/GameManager.h"
#include "game/play/LevelSession.h"
#include "tests/game/play/PlayTestSupport.h"

namespace scenario {

/// A device with a network, so the ads manager really loads and shows ads.
class OnlineDevice final : public engine::Device {
 public:
  void Vibrate(int) override {}
  engine::Reachability InternetReachability() const override {
    return engine::Reachability::ViaLocalAreaNetwork;
  }
  std::string SystemLanguage() const override { return "en"; }
};

class Scenario : public playtest::PlayWorld {
 protected:
  void TearDown() override {
    Close();
    PlayWorld::TearDown();
  }
  /// Set: each engine made gets the shipped texts, as the app loads them.
  bool shippedTexts = false;
  void Install(engine::Engine& e) override {
    PlayWorld::Install(e);
    if (shippedTexts) {
      EXPECT_TRUE(e.Service<engine::Localization>().LoadFile(engine::DataRoot() / "loc/terms.csv"));
    }
  }

  /// Starts the game as the app does and runs it to the home scene.
  ::testing::AssertionResult Boot() {
    Close();
    NewEngine().random().Seed(1);
    engine->time().targetFrameRate = 60;
    physics = std::make_unique<engine::PhysicsWorld>(*engine);
    ui = std::make_unique<engine::UiSystem>(*engine, nullptr);
    game::RegisterGameScenes(engine->scenes());
    engine->scenes().LoadScene(0);
    loop = std::make_unique<engine::HeadlessLoop>(*engine);
    if (!loop->RunUntil([&] { return Scene() == "Home"; }, 2000))
      return ::testing::AssertionFailure() << "never reached Home, stuck in " << Scene();
    return ::testing::AssertionSuccess();
  }
  /// The game closed: every object and system gone, the save folder kept.
  void Close() {
    loop.reset();
    ui.reset();
    physics.reset();
    engine.reset();
  }

  std::string Scene() const { return std::string(engine->scenes().activeSceneName()); }
  game::GameManager& Manager() { return *game::GameManager::Existing(); }
  game::DataManager& Data() { return *game::DataManager::Existing(); }
  int Amount(game::ItemID id) { return Data().PlayerData().GetItemStackByID(id).Amount; }
  bool Active(const char* name) const { return engine->Find(name) != nullptr; }

  /// Screen pixel at the centre of the named active widget, checked to be what a finger
  /// there would hit.
  ::testing::AssertionResult CentreOf(const char* name, engine::Vec2& px) {
    engine::GameObject* go = engine->Find(name);
    if (go == nullptr) return ::testing::AssertionFailure() << name << " is not on screen";
    std::string why;
    if (!ui->TapPoint(*go, px, &why)) return ::testing::AssertionFailure() << why;
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult Click(const char* name) {
    engine::Vec2 px;
    if (auto r = CentreOf(name, px); !r) return r;
    ui->PointerDown(++m_pointer, px);
    loop->RunFrames(1);
    ui->PointerUp(m_pointer, px);
    loop->RunFrames(1);
    return ::testing::AssertionSuccess();
  }
  bool WaitFor(const std::function<bool()>& done, std::uint64_t frames) {
    return loop->RunUntil(done, frames);
  }
  /// Waits for the named widget to be on screen and tappable (masks and tweens done).
  ::testing::AssertionResult WaitClickable(const char* name, std::uint64_t frames = 900) {
    engine::Vec2 px;
    if (loop->RunUntil([&] { return static_cast<bool>(CentreOf(name, px)); }, frames))
      return ::testing::AssertionSuccess();
    return CentreOf(name, px);
  }

  /// Waits until the level of the in-game scene is built.
  ::testing::AssertionResult WaitForLevel() {
    if (!loop->RunUntil([&] { return Scene() == "InGame" && Manager().CurMap.Get() != nullptr; }, 1200))
      return ::testing::AssertionFailure() << "no level built; scene " << Scene();
    return ::testing::AssertionSuccess();
  }

  static engine::Replay ReadReplay(const char* dataPath) {
    std::ifstream in(engine::DataRoot() / dataPath);
    std::stringstream text;
    text << in.rdbuf();
    engine::Replay replay;
    std::vector<engine::ReplayParseError> errors;
    EXPECT_TRUE(engine::ParseReplay(text.str(), replay, errors)) << dataPath;
    return replay;
  }
  /// Plays a replay on the HUD's controls from the next physics step, until the level ends
  /// (or a grace of five seconds after the recording's last step).
  void PlayReplay(const engine::Replay& replay) {
    game::ReplayTarget target;
    engine::ReplayPlayer player(*engine, target, replay);
    const std::uint64_t limit =
        replay.steps + static_cast<std::uint64_t>(5.0f / engine->time().fixedDeltaTime);
    loop->RunUntil([&] { return Manager().HomeType != game::TypeHome::Home || player.step() > limit; },
                   100000);
  }

  /// The record as saved in the store now, read back as a new launch would.
  ::testing::AssertionResult SavedRecord(game::PlayerData& out) {
    std::vector<std::string> problems;
    if (!game::RecordJson::Read(Stored(), out, problems))
      return ::testing::AssertionFailure() << "the saved record does not read: " << Stored();
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::UiSystem> ui;
  std::unique_ptr<engine::HeadlessLoop> loop;

 private:
  std::int64_t m_pointer = 0;
};

}  // namespace scenario
