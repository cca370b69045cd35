// Layer settings: names and the collision matrix come from settings/physics.json; a broken
// file gives one clear error per fault and the defaults.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LayerSettings.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace {

using nlohmann::json;

// Reads bit lb of the mask of layer la. With Ball at 1 and Default at 0, the pair Ball and Default
// is bit 0 of collides[1]. Both names must be known, as Find() gives -1 for others.
bool Collide(const engine::LayerSettings& s, const char* a, const char* b) {
  const int la = s.Find(a), lb = s.Find(b);
  EXPECT_GE(la, 0) << a;
  EXPECT_GE(lb, 0) << b;
  return (s.collides[static_cast<std::size_t>(la)] >> lb) & 1u;
}

TEST(LayerSettings, NamesLayersInOrderAndPairsCollideWhenEitherRowListsThem) {
  // Ball has an empty row and Bound has none at all, so any pair they collide in must come from
  // another layer's row.
  const engine::LayerSettings s = engine::LayerSettings::Parse(json::parse(R"({
      "layers": ["Default", "Ball", "Bound", "Enemy"],
      "collisions": {"Default": ["Default", "Ball", "Enemy"], "Enemy": ["Bound", "Enemy"], "Ball": []}})"));
  ASSERT_TRUE(s.errors.empty()) << s.errors.front();
  EXPECT_EQ(s.Find("Default"), 0);
  // A layer's index is its place in the "layers" list, counted from 0.
  EXPECT_EQ(s.Find("Bound"), 2);
  EXPECT_EQ(s.Find("Nope"), -1);
  EXPECT_EQ(s.NameList(), "Default, Ball, Bound, Enemy");
  EXPECT_TRUE(Collide(s, "Ball", "Default")) << "listed by the other row";
  // Only Enemy's row names Bound, yet the question is asked from Bound's side: one listing sets
  // the bit in both masks.
  EXPECT_TRUE(Collide(s, "Bound", "Enemy"));
  EXPECT_FALSE(Collide(s, "Ball", "Bound"));
  EXPECT_FALSE(Collide(s, "Ball", "Ball"));
  EXPECT_FALSE(Collide(s, "Bound", "Bound")) << "a layer no row lists meets nothing named";
  // Unnamed layers (code only) meet everything.
  EXPECT_EQ(s.collides[20], 0xffffffffu);
  // The rule holds from the named side too: Ball's row is empty, but its bit for the unnamed layer
  // 20 is still set.
  EXPECT_TRUE((s.collides[static_cast<std::size_t>(s.Find("Ball"))] >> 20) & 1u);
}

TEST(LayerSettings, TheShippedFileNamesTheGameLayers) {
  const engine::LayerSettings& s = engine::LayerSettings::Current();
  // Stops here on a fault, because the checks below would then run against the default layers and
  // hide the real error.
  ASSERT_TRUE(s.errors.empty()) << s.errors.front();
  EXPECT_EQ(s.Find("Default"), 0);
  EXPECT_FALSE(Collide(s, "Ball", "Bound")) << "patrol stops let the ball through";
  EXPECT_TRUE(Collide(s, "Enemy", "Bound")) << "and stop enemies";
  EXPECT_TRUE(Collide(s, "Platform", "Bound"));
  EXPECT_FALSE(Collide(s, "Bullet", "Enemy")) << "a shooter's bullet leaves its body";
  EXPECT_TRUE(Collide(s, "Bullet", "Ground"));
  EXPECT_TRUE(Collide(s, "Ball", "Ground"));
  EXPECT_TRUE(Collide(s, "Ball", "Trigger"));
  EXPECT_FALSE(Collide(s, "Trigger", "Ground"));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The expected text need only be a part of the message.
struct BadSettings {
  const char* name;
  const char* doc;
  const char* expected;
};

class BrokenLayerSettings : public ::testing::TestWithParam<BadSettings> {};

// The fallback is all or nothing: names and masks must equal those of a default-constructed
// object, so nothing read before the fault is kept.
TEST_P(BrokenLayerSettings, GiveTheErrorAndTheDefaults) {
  const engine::LayerSettings s = engine::LayerSettings::Parse(json::parse(GetParam().doc));
  ASSERT_FALSE(s.errors.empty());
  std::string all;
  // Joined so that the expected text may stand in any of the errors, whatever their order.
  for (const std::string& e : s.errors) all += e + "\n";
  EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
  const engine::LayerSettings defaults;
  EXPECT_EQ(s.names, defaults.names);
  EXPECT_EQ(s.collides, defaults.collides);
  EXPECT_EQ(s.Find("Default"), 0);
}

// TooMany lists a0 to a9, b0 to b9, c0 to c9 and d0 to d2: 10 + 10 + 10 + 3 = 33 names, one more
// than the 32 bits of a mask can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLayerSettings,
    ::testing::Values(
        BadSettings{"NotAnObject", "[1, 2]", "must be a JSON object"},
        BadSettings{"NoLayers", R"({"collisions": {}})", "\"layers\" must be a list of layer names"},
        BadSettings{"NameTwice", R"({"layers": ["Default", "Ball", "Ball"], "collisions": {}})",
                    "layer \"Ball\" is named twice"},
        BadSettings{"EmptyName", R"({"layers": ["Default", ""], "collisions": {}})",
                    "\"layers\"[1] must be a non-empty name"},
        BadSettings{
            "TooMany",
            R"({"layers": [)"
            R"("a0","a1","a2","a3","a4","a5","a6","a7","a8","a9","b0","b1","b2","b3","b4","b5",)"
            R"("b6","b7","b8","b9","c0","c1","c2","c3","c4","c5","c6","c7","c8","c9","d0","d1","d2"],)"
            R"("collisions": {}})",
            "names 33 layers; there are only 32"},
        BadSettings{"NoCollisions", R"({"layers": ["Default"]})", "\"collisions\" must be an object"},
        BadSettings{"UnknownRow", R"({"layers": ["Default"], "collisions": {"Bal": ["Default"]}})",
                    "\"collisions\": unknown layer \"Bal\""},
        BadSettings{"UnknownColumn", R"({"layers": ["Default"], "collisions": {"Default": ["Enemmy"]}})",
                    "\"collisions\".\"Default\": unknown layer \"Enemmy\""},
        BadSettings{"RowNotAList", R"({"layers": ["Default"], "collisions": {"Default": "Default"}})",
                    "must be a list of layer names"},
        BadSettings{"UnknownKey", R"({"layers": ["Default"], "collisions": {}, "layerz": 1})",
                    "unknown key \"layerz\""}),
    [](const ::testing::TestParamInfo<BadSettings>& info) { return info.param.name; });

TEST(LayerSettings, ABrokenFileIsLoggedOnceAndAMissingOneIsSilent) {
  // The process id keeps test processes that run side by side out of each other's directory.
  const auto dir =
      std::filesystem::temp_directory_path() / ("bq_layer_settings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "settings");
  const auto oldRoot = engine::DataRoot();
  engine::SetDataRoot(dir);
  {
    engine::LogCapture log;
    // An earlier test may have filled the cache; without this, Current() would hand back those
    // settings and never look under the new root.
    engine::LayerSettings::ClearCache();
    // No physics.json has been written yet: a missing file is no error and gives no log line.
    EXPECT_TRUE(engine::LayerSettings::Current().errors.empty());
    EXPECT_EQ(log.Text(), "");
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Current() reads the file.
  std::ofstream(dir / "settings" / "physics.json")
      << R"({"layers": ["Default", "Default"], "collisions": {}})";
  {
    engine::LogCapture log;
    engine::LayerSettings::ClearCache();
    const engine::LayerSettings& s = engine::LayerSettings::Current();
    // The same address means the second call did not parse again, which is also why the error is
    // logged only once.
    EXPECT_EQ(&engine::LayerSettings::Current(), &s) << "read once";
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_TRUE(log.Contains("settings/physics.json: layer \"Default\" is named twice")) << log.Text();
    EXPECT_TRUE(log.Contains("using the default layers")) << log.Text();
  }
  std::ofstream(dir / "settings" / "physics.json") << "{ not json";
  engine::LayerSettings::ClearCache();
  const std::vector<std::string>& errors = engine::LayerSettings::Current().errors;
  ASSERT_EQ(errors.size(), 1u);
  // In "{ not json" the brace is column 1 and the n column 3. An n can only begin null, so the
  // parser gives up at the o, column 4.
  EXPECT_NE(errors[0].find("line 1, column 4: not valid JSON"), std::string::npos) << errors[0];
  // The root and the cache are shared by the whole process. Both are put back so that later tests
  // read the shipped file and not this directory.
  engine::SetDataRoot(oldRoot);
  engine::LayerSettings::ClearCache();
  std::filesystem::remove_all(dir);
}

}  // namespace
