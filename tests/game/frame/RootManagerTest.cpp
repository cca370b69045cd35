// Development switches: from the scene, the settings file and the command line; what they
// do on the first frame.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "game/data/ItemID.h"
#include "game/frame/RootManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

using game::RootManager;

// Checks where the development switches get their values and what they do at launch. LaunchWith
// makes a new engine, gives it the command line's entries, applies the scene's values to a boot
// object that is still under construction, then finishes it and runs one frame. The tests launch
// repeatedly and compare the switches, the log and the player's saved record between launches.
class RootTest : public gametest::GameWorld {
 protected:
  void TearDown() override {
    // The log switch is static and outlives the engine, so a test that left it off would silence
    // the tests after it.
    engine::Log::SetEnabled(true);
    GameWorld::TearDown();
  }
  /// One launch: the command line's switches, a boot object with the scene's, then a
  /// DataManager, one frame run.
  RootManager& LaunchWith(const nlohmann::json& sceneValues, std::string settingsFile = "") {
    NewEngine();
    std::string error;
    // The entries belong to one engine, so they are set again for every launch and before the boot
    // object exists.
    EXPECT_TRUE(RootManager::SetOverrides(*engine, commandLine, &error)) << error;
    auto& go = engine->CreateObjectDeferred("Boot", nullptr);
    auto& root = go.AddComponent<RootManager>();
    root.settingsFile = std::move(settingsFile);
    std::vector<std::string> problems;
    // Applied before construction finishes, so the scene's values are in place when the settings
    // file and the command line come on top.
    root.ApplySettings(sceneValues, "scene", problems);
    EXPECT_TRUE(problems.empty());
    go.AddComponent<game::DataManager>();
    engine->FinishConstruction(go);
    engine->Frame(0.016);
    return root;
  }
  /// The `--root` entries of the next launches.
  std::vector<std::string> commandLine;
  int Coins() {
    return game::DataManager::Instance()->PlayerData().GetItemStackByID(game::ItemID::Coin).Amount;
  }
};

TEST_F(RootTest, DeleteDataStartsTheRecordFromItsDefaultsOnEveryLaunch) {
  {
    auto& dm = Launch();
    // Any amount other than the default 600 will do: it shows whether a launch kept the record or
    // started it afresh.
    dm.PlayerData().GetItemStackByID(game::ItemID::Coin).Amount = 4321;
    ASSERT_TRUE(dm.Save());
  }
  // Proves first that the record survives a launch; without this, the 600 below could simply mean
  // that nothing was saved.
  LaunchWith({{"deleteData", false}});
  EXPECT_EQ(Coins(), 4321) << "kept without the switch";
  LaunchWith({{"deleteData", true}});
  EXPECT_EQ(Coins(), 600) << "a new player's coins";
  OpenStore();
  EXPECT_FALSE(store->HasKey("PlayerData.LastGood")) << "every preference went, on disk too";
}

TEST_F(RootTest, EnableLogSwitchesTheLogOffAndItsAbsenceOn) {
  struct Case {
    bool enableLog;
    bool logOn;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    // Starts from the opposite state, so the launch itself has to switch the log. The switch works
    // in reverse: enableLog true turns the log off.
    engine::Log::SetEnabled(!c.logOn);
    LaunchWith({{"enableLog", c.enableLog}});
    EXPECT_EQ(engine::Log::Enabled(), c.logOn) << "enableLog " << c.enableLog;
  }
}

TEST_F(RootTest, TheCommandLineWinsOverTheSettingsFileWhichWinsOverTheScene) {
  const auto dir = gametest::FreshFolder();
  // The data root is shared by the whole process, so it is put back at the end of the test.
  const auto oldRoot = engine::DataRoot();
  std::filesystem::create_directories(dir / "settings");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // launch reads it.
  std::ofstream(dir / "settings" / "root.json")
      << R"({"testLevel": true, "levelTest": 7, "isTestADS": true})";
  engine::SetDataRoot(dir);
  commandLine = {"levelTest=12", "isTestADS=false"};
  // levelTest is 3 in the scene, 7 in the file and 12 on the command line, and 12 wins. testLevel
  // is in the scene and the file only, so the file's true wins.
  RootManager& r = LaunchWith({{"levelTest", 3}, {"testLevel", false}}, "settings/root.json");
  EXPECT_TRUE(r.testLevel) << "from the file";
  EXPECT_EQ(r.levelTest, 12) << "from the command line";
  EXPECT_FALSE(r.isTestADS);

  // A broken file is reported and leaves the scene's values.
  std::ofstream(dir / "settings" / "root.json") << R"({"testLevel": tru)";
  // Otherwise levelTest=12 would still win and hide whether the scene's 3 was kept.
  commandLine.clear();
  engine::LogCapture log;
  RootManager& broken = LaunchWith({{"levelTest", 3}}, "settings/root.json");
  EXPECT_EQ(broken.levelTest, 3);
  EXPECT_TRUE(log.Contains("settings/root.json is not valid JSON")) << log.Text();
  engine::SetDataRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

TEST_F(RootTest, BadSwitchesAreRefusedWithTheirReason) {
  struct Case {
    std::vector<std::string> entries;
    const char* reason;
  };
  const Case cases[] = {
      {{"levelTest=two"}, "a whole number"},
      {{"deleteData=yes"}, "true or false"},
      {{"volume=1"}, "expected key=value"},
      {{"testLevel"}, "expected key=value"},
  };
  engine::Engine& e = NewEngine();
  // The error pointer may be null. The 5 set here must outlast the four refused calls below.
  ASSERT_TRUE(RootManager::SetOverrides(e, {"levelTest=5"}, nullptr));
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RootManager::CheckOverrides(c.entries, &error)) << c.entries[0];
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Cleared so that SetOverrides has to give the reason itself instead of passing on the text
    // from CheckOverrides.
    error.clear();
    EXPECT_FALSE(RootManager::SetOverrides(e, c.entries, &error)) << c.entries[0];
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  auto& go = e.CreateObjectDeferred("Boot", nullptr);
  auto& kept = go.AddComponent<RootManager>();
  kept.settingsFile = "";
  e.FinishConstruction(go);
  EXPECT_EQ(kept.levelTest, 5) << "what was set before stays";
  std::vector<std::string> problems;
  RootManager& r = LaunchWith(nlohmann::json::object());
  // A number given as a string and an unknown name are each reported, so the first problem does
  // not stop the check, and levelTest stays at 0.
  r.ApplySettings({{"levelTest", "3"}, {"colour", 1}}, "root.json", problems);
  EXPECT_EQ(problems.size(), 2u);
  EXPECT_EQ(r.levelTest, 0);
}

}  // namespace
