// The switches' and movers' data: every template builds, every Tiled template places its
// object with the properties it offers, and a value a component cannot run with is refused
// when the document loads, naming the object and the field.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Template.h"
#include "engine/level/LevelLoader.h"
#include "engine/platform/DataPath.h"
#include "game/play/GameManager.h"
#include "tests/game/mechanisms/SwitchesTestSupport.h"

namespace {

namespace fs = std::filesystem;

/// The templates of the mechanisms folder; with `placedOnly`, without those only spawned in
/// play (a gun's bullet), which no level places.
std::vector<std::string> MechanismTemplates(bool placedOnly = false) {
  // The list is read from the data folder at run time, so a new template file is covered by these
  // tests without being added here.
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(engine::DataRoot() / "templates/mechanisms"))
    if (f.path().extension() == ".json" && !(placedOnly && f.path().stem() == "Bullet"))
      names.push_back(f.path().stem().string());
  // A directory iterator promises no order. Sorting gives the same ids and the same order of
  // failures on each run.
  std::sort(names.begin(), names.end());
  return names;
}

class MechanismData : public switchtest::MechWorld {};

TEST_F(MechanismData, EveryTemplateBuildsAndRunsASecond) {
  const std::vector<std::string> names = MechanismTemplates();
  // With an empty folder the loop below would run zero times and the test would pass without
  // building anything.
  ASSERT_GE(names.size(), 20u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto r = engine::Templates::Instantiate(engine, "templates/mechanisms/" + name + ".json");
    // EXPECT rather than ASSERT, so one broken template does not hide the others. Whatever was
    // built then runs together in the same world for the second that follows.
    EXPECT_TRUE(r.ok()) << r.ErrorText();
  }
  Run(1.0);
}

TEST_F(MechanismData, EveryTiledTemplatePlacesItsClassWithThePropertiesItOffers) {
  // One map holding every class, each from its Tiled template, with every object property
  // left at 0 (none), as a designer drops them in.
  std::ostringstream objects;
  // The id also spaces the objects out: number 3 sits at x = 64 * 3 = 192. The fixed objects use
  // ids from 900, which stay unique while there are fewer than 900 templates.
  int id = 1;
  for (const std::string& name : MechanismTemplates(true)) {
    ASSERT_TRUE(fs::exists(engine::DataRoot() / "levels/tiled" / (name + ".tj")))
        << name << " has no Tiled template";
    // JSON allows no trailing comma, so the separator is written before each entry except the
    // first.
    if (id > 1) objects << ",";
    objects << R"({"id": )" << id << R"(, "template": "../tiled/)" << name << R"(.tj", "x": )" << 64 * id
            << R"(, "y": 128})";
    ++id;
  }
  // These entries start with a comma and so rely on at least one template having been written
  // before them. The fall zone at y = 640 lies right at the bottom of the map, 10 tiles of 64, and
  // spans -64 to 2936, wider than the map's 2560.
  objects
      << R"(,{"id": 900, "name": "Ball", "type": "Ball", "point": true, "x": 64, "y": 64, "width": 0, "height": 0})"
      << R"(,{"id": 901, "name": "Gate", "type": "Gate", "point": true, "x": 128, "y": 64, "width": 0, "height": 0})"
      << R"(,{"id": 902, "name": "Fall", "type": "OutOfBounds", "x": -64, "y": 640, "width": 3000, "height": 64})";
  const std::string map = R"({"type": "map", "orientation": "orthogonal", "width": 40, "height": 10,
    "tilewidth": 64, "tileheight": 64, "infinite": false,
    "properties": [{"name": "theme", "type": "string", "value": "GrassField"}],
    "layers": [{"type": "objectgroup", "name": "All", "visible": true, "x": 0, "y": 0, "objects": [)" +
                          objects.str() + "]}]}";
  // The name places the text in levels/sandbox, from where "../tiled/" leads to levels/tiled, the
  // folder checked above.
  const engine::LevelPlan plan =
      engine::PlanLevelText(engine, map, "levels/sandbox/every.tmj", game::GameManager::LevelLoadOptions());
  ASSERT_TRUE(plan.ok()) << engine::LevelErrorText(plan.errors);
  const engine::LevelLoadResult r = engine::InstantiateLevel(engine, plan);
  EXPECT_TRUE(r.ok()) << r.ErrorText();
}

// The value is pasted into the document as it stands, so a string has to bring its own quotes, as
// "\"Wobbly\"" does, while a number has none.
struct Refused {
  const char* type;
  const char* field;
  const char* value;  // JSON
};

class RefusedMechanismValues : public switchtest::MechWorld, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedMechanismValues, AreAnErrorNamingTheObjectAndTheField) {
  const Refused& c = GetParam();
  // The type serves both as the template's file name and as the prefix of the overridden field, so
  // a row works only where the two agree. The ElevatorCS row loads ElevatorCS.json with
  // "ElevatorCS.speed": 0.
  const std::string doc =
      std::string(
          R"({"root": {"name": "Level", "children": [{"name": "Thing", "template": "templates/mechanisms/)") +
      c.type + R"(.json", "overrides": {")" + c.type + "." + c.field + R"(": )" + c.value + "}}]}}";
  const std::size_t before = engine.ObjectCount();
  const auto r = engine::Templates::InstantiateText(engine, doc, "levels/test.json");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(engine.ObjectCount(), before) << "nothing is made";
  ASSERT_EQ(r.errors.size(), 1u) << r.ErrorText();
  // The object is named by its path from the root, the parent's name and the child's joined by a
  // slash.
  EXPECT_EQ(r.errors[0].object, "Level/Thing");
  EXPECT_EQ(r.errors[0].field, std::string(c.type) + "." + c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Mechanisms, RefusedMechanismValues,
    ::testing::Values(Refused{"MovePointSwitch", "speed", "0"}, Refused{"MovePointSwitch", "speed", "-2"},
                      Refused{"ElevatorCS", "speed", "0"}, Refused{"AutoMove", "speed", "-1"},
                      Refused{"AutoMove", "easeType", "\"Wobbly\""}, Refused{"ElevatorVelocity", "time", "0"},
                      Refused{"ElevatorVelocity", "timeDrop", "-1"}, Refused{"SwitchCS", "timeDelay", "-0.5"},
                      Refused{"SwitchBase", "timeDelay", "-1"}, Refused{"SwitchDrag", "timeDelay", "-1"}),
    [](const auto& info) {
      // Type and field alone would clash, since MovePointSwitch.speed is listed twice, and
      // GoogleTest does not accept a minus sign or quotes in a name. The value's first character
      // picks a suffix instead, giving MovePointSwitch_speedZero for "0" and
      // MovePointSwitch_speedNegative for "-2".
      std::string n = std::string(info.param.type) + "_" + info.param.field;
      return n + (info.param.value[0] == '-' ? "Negative" : info.param.value[0] == '"' ? "Unknown" : "Zero");
    });

}  // namespace
