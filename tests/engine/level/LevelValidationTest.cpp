// Every kind of level error, on a copy of the small fixture map broken one way at a time:
// each is found before anything is made and names the file, the object and the property.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "LevelFixture.h"
#include "engine/core/LayerSettings.h"
#include "engine/level/LevelCatalogue.h"
#include "engine/level/LevelTools.h"

namespace {

using nlohmann::json;

// A fresh copy for each caller, which can then be broken freely. It is read from the fixture
// folder even where a test has moved the data root elsewhere.
json BaseMap() {
  std::ifstream in(leveltest::FixtureDir() / "levels/test/00.tmj");
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

// Searches depth first through nested group layers and returns a reference into the map itself, so
// writing to it edits the map. The id must be present, as the result is dereferenced unchecked,
// and adding objects to the same layer may invalidate the reference. The lambda is held in a
// std::function so that it can call itself.
json& ObjectById(json& map, int id) {
  std::function<json*(json&)> find = [&](json& layers) -> json* {
    for (json& l : layers) {
      // A group is searched before the layers that follow it. A result of null just means that
      // this branch has no such object, and the loop goes on.
      if (l.contains("layers"))
        if (json* o = find(l["layers"])) return o;
      if (l.contains("objects"))
        for (json& o : l["objects"])
          if (o["id"] == id) return &o;
    }
    return nullptr;
  };
  return *find(map["layers"]);
}

// The three keys of a Tiled property. The type is passed separately from the value so that a case
// can make the two disagree with the field.
json Prop(const char* name, const char* type, json value) {
  return {{"name", name}, {"type", type}, {"value", value}};
}

// One way to break the level. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The function may change the map, the options or both.
struct BadLevel {
  const char* name;
  std::function<void(json&, engine::LevelOptions&)> breakIt;
  const char* expected;  // part of the error text
};

// Serves the table of cases as well as plain tests. The plain ones have no parameter, so they must
// not call GetParam.
class LevelErrors : public leveltest::LevelTest, public ::testing::WithParamInterface<BadLevel> {};

// Each case breaks a fresh map, plans it, and looks for its text and the map's file name in the
// errors. Only part of the text is compared, so further errors caused by the same damage do no
// harm.
TEST_P(LevelErrors, AreFoundBeforeAnythingIsMadeAndNameFileObjectProperty) {
  json map = BaseMap();
  GetParam().breakIt(map, options);
  const engine::LevelPlan plan = engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options);
  const std::string text = engine::LevelErrorText(plan.errors);
  EXPECT_FALSE(plan.ok());
  EXPECT_NE(text.find(GetParam().expected), std::string::npos) << text;
  EXPECT_NE(text.find("levels/test/00.tmj"), std::string::npos) << text;
  // Counted before the refused plan is handed on, so that even an object made and left behind
  // without a root would show.
  const std::size_t before = engine.ObjectCount();
  const engine::LevelLoadResult r = engine::InstantiateLevel(engine, plan);
  EXPECT_EQ(r.root, nullptr);
  EXPECT_EQ(engine.ObjectCount(), before) << "a refused level makes nothing";
}

// The baseline for the table: it shows that an error found in a case comes from that case's change
// and not from the fixture.
TEST_F(LevelErrors, TheUnbrokenFixturePlansClean) {
  const engine::LevelPlan plan =
      engine::PlanLevelText(engine, BaseMap().dump(), "levels/test/00.tmj", options);
  EXPECT_TRUE(plan.ok()) << engine::LevelErrorText(plan.errors);
}

// Works for an object without properties too: the missing key is created as null, and push_back
// turns null into a list.
void AddProp(json& map, int id, json prop) { ObjectById(map, id)["properties"].push_back(std::move(prop)); }

/// A hinge point at (5, 5) holding what `props` name, and a crate (id 20) to hold.
void AddHinge(json& map, json props) {
  // The layer that also holds the lever. Both objects stand at pixel (320, 320), but that is the
  // crate's top left corner, so with its 64 px sides the crate's centre is at (5.5, 4.5) and the
  // hinge sits on its corner.
  json& actors = map["layers"][2]["layers"][1]["objects"];
  actors.push_back({{"id", 20},
                    {"name", "Crate"},
                    {"type", "Crate"},
                    {"x", 320},
                    {"y", 320},
                    {"width", 64},
                    {"height", 64}});
  actors.push_back({{"id", 21},
                    {"name", "Pivot"},
                    {"type", "Hinge"},
                    {"point", true},
                    {"x", 320},
                    {"y", 320},
                    {"properties", std::move(props)}});
}

TEST_F(LevelErrors, ASyntaxErrorNamesTheLine) {
  // Written with line breaks, since a map on a single line would make the line number in the
  // message worthless.
  std::string text = BaseMap().dump(1);
  // A second string in front of the key leaves a name followed by another string where a colon is
  // due, so the parser stops there.
  text.insert(text.find("\"layers\""), "\"oops\" ");
  const engine::LevelPlan plan = engine::PlanLevelText(engine, text, "levels/test/00.tmj", options);
  const std::string errors = engine::LevelErrorText(plan.errors);
  EXPECT_NE(errors.find("levels/test/00.tmj: not a valid Tiled JSON map: line "), std::string::npos)
      << errors;
}

// Numbered entries of "properties" rely on the order in the fixture: for the lever, 1 is
// lstObj[1], 3 is art, 7 is price, and 8 and 9 are the two lstSwitchCode elements. In the too
// short zone, 640 px are 10 units from x = -1, which leaves 9 to 20 uncovered. The width
// 4294967296 is 2 to the power 32, which would become 0 if cut down to 32 bits, so the range has
// to be checked before the conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelErrors,
    ::testing::Values(
        BadLevel{"NotJson", [](json& m, auto&) { m = "not a map"; }, "not a valid Tiled JSON map"},
        BadLevel{"TileSize", [](json& m, auto&) { m["tilewidth"] = 32; }, "tiles must be 64 x 64"},
        BadLevel{"UnknownClass", [](json& m, auto&) { ObjectById(m, 5)["class"] = "Lever2"; },
                 "object 5 \"Lever\": property \"class\": unknown class \"Lever2\""},
        BadLevel{"NoClass", [](json& m, auto&) { ObjectById(m, 5).erase("class"); },
                 "object 5 \"Lever\": property \"class\": the object has no class"},
        BadLevel{"UnknownField", [](json& m, auto&) { AddProp(m, 5, Prop("FixtureProbe.amuont", "int", 1)); },
                 "object 5 \"Lever\": property \"FixtureProbe.amuont\": unknown property: FixtureProbe has "
                 "no field \"amuont\""},
        BadLevel{"ComponentNotInTemplate",
                 [](json& m, auto&) { AddProp(m, 4, Prop("CoinCS.amount", "int", 1)); },
                 "object 4 \"Rich coin\": property \"CoinCS.amount\": unknown property: the template "
                 "\"templates/Coin.json\" has no component CoinCS"},
        BadLevel{"BareObjectProperty", [](json& m, auto&) { AddProp(m, 5, Prop("amount", "int", 1)); },
                 "property \"amount\": unknown property: name it \"Type.field\""},
        BadLevel{"IllTyped",
                 [](json& m, auto&) { AddProp(m, 4, Prop("FixtureProbe.amount", "string", "ten")); },
                 "property \"FixtureProbe.amount\": ill-typed: expected a whole number, got a text"},
        BadLevel{"IllTypedReference",
                 [](json& m, auto&) { AddProp(m, 5, Prop("FixtureProbe.amount", "object", 3)); },
                 "property \"FixtureProbe.amount\": ill-typed"},
        BadLevel{"DanglingReference", [](json& m, auto&) { ObjectById(m, 5)["properties"][1]["value"] = 99; },
                 "object 5 \"Lever\": property \"FixtureProbe.lstObj[1]\": dangling reference: no object "
                 "with id 99"},
        BadLevel{"DanglingReferenceInAStructList",
                 [](json& m, auto&) { ObjectById(m, 5)["properties"][9]["value"]["switchBase"] = 99; },
                 "object 5 \"Lever\": property \"FixtureProbe.lstSwitchCode[1].switchBase\": dangling reference: "
                 "no object with id 99 in this level"},
        BadLevel{"IllTypedStructListMember",
                 [](json& m, auto&) { ObjectById(m, 5)["properties"][9]["value"]["status"] = 1; },
                 "object 5 \"Lever\": property \"FixtureProbe.lstSwitchCode\": ill-typed: lstSwitchCode[1].status: "
                 "expected true or false, got an integer"},
        BadLevel{"UnknownStructListMember",
                 [](json& m, auto&) { ObjectById(m, 5)["properties"][8]["value"]["swichBase"] = 3; },
                 "unknown property: FixtureProbe has no field \"lstSwitchCode[0].swichBase\""},
        BadLevel{"StructListGap",
                 [](json& m, auto&) { ObjectById(m, 5)["properties"][9]["name"] = "FixtureProbe.lstSwitchCode[2]"; },
                 "property \"FixtureProbe.lstSwitchCode[1]\": missing list element"},
        BadLevel{"MissingFileInAClassMember",
                 [](json& m, auto&) { ObjectById(m, 5)["properties"][7]["value"]["art"] = "../../art/none.svg"; },
                 "property \"FixtureProbe.price.art\": the file \"art/none.svg\" does not exist"},
        BadLevel{"ListGap",
                 [](json& m, auto&) { AddProp(m, 5, Prop("FixtureProbe.lstObj[3]", "object", 3)); },
                 "property \"FixtureProbe.lstObj[2]\": missing list element"},
        BadLevel{
            "FileOutsideData",
            [](json& m, auto&) { ObjectById(m, 5)["properties"][3]["value"] = "../../../../etc/passwd"; },
            "property \"FixtureProbe.art\": \"../../../../etc/passwd\" leaves the data folder"},
        BadLevel{"MissingFile",
                 [](json& m, auto&) { ObjectById(m, 5)["properties"][3]["value"] = "../../art/none.svg"; },
                 "the file \"art/none.svg\" does not exist"},
        BadLevel{"TemplateOutsideData",
                 [](json& m, auto&) { ObjectById(m, 3)["template"] = "../../../../../x.tj"; },
                 "object 3: property \"template\": object template \"../../../../../x.tj\" leaves the data "
                 "folder"},
        BadLevel{"MissingTiledTemplate",
                 [](json& m, auto&) { ObjectById(m, 3)["template"] = "../../tiled/None.tj"; },
                 "object template \"tiled/None.tj\" cannot be read"},
        BadLevel{"DuplicateId", [](json& m, auto&) { ObjectById(m, 6)["id"] = 5; }, "the id 5 is used twice"},
        BadLevel{"NoOutOfBounds", [](json& m, auto&) { m["layers"].erase(1); },
                 "the level has no OutOfBounds zone below it"},
        BadLevel{"OutOfBoundsNotBelow", [](json& m, auto&) { ObjectById(m, 2)["y"] = 300; },
                 "no OutOfBounds zone lies below the level from x = 0.00 to 20.00"},
        BadLevel{"OutOfBoundsTooShort", [](json& m, auto&) { ObjectById(m, 2)["width"] = 640; },
                 "lies below the level from x = 9.00 to 20.00"},
        BadLevel{"GroundTooFewPoints",
                 [](json& m, auto&) {
                   // After the first erase the next point has moved down to index 2, so the same
                   // index removes it too. Of four points two remain, which enclose nothing.
                   ObjectById(m, 1)["polygon"].erase(2);
                   ObjectById(m, 1)["polygon"].erase(2);
                 },
                 "object 1 \"Floor\": property \"polygon\""},
        BadLevel{"GroundAsRectangle",
                 [](json& m, auto&) {
                   // Without its polygon and with a size, the object reads as a rectangle. Ground
                   // needs points to build its edge from, so the shape itself is refused.
                   ObjectById(m, 1).erase("polygon");
                   ObjectById(m, 1)["width"] = 64;
                   ObjectById(m, 1)["height"] = 64;
                 },
                 "Ground must be a polygon or a polyline"},
        BadLevel{"TileObject", [](json& m, auto&) { ObjectById(m, 5)["gid"] = 3; },
                 "tile objects are not supported"},
        BadLevel{"WorldOrigin",
                 [](json& m, auto&) { m["properties"].push_back(Prop("worldOrigin", "string", "Middle")); },
                 "property \"worldOrigin\": unknown value \"Middle\""},
        BadLevel{"MapPropertyUnknownField",
                 [](json& m, auto&) { m["properties"].push_back(Prop("FixtureMap.nope", "int", 1)); },
                 "levels/test/00.tmj: property \"FixtureMap.nope\": unknown property"},
        BadLevel{"MapPropertyIllTyped",
                 [](json& m, auto&) {
                   // Value and type are changed together. The property is then a proper text in
                   // itself, and what is wrong is that the field wants a number.
                   m["properties"][2]["value"] = "far";
                   m["properties"][2]["type"] = "string";
                 },
                 "property \"rightBoundary\": ill-typed: expected a number"},
        // Tiled keys of the wrong kind are errors, never a crash of the reader.
        BadLevel{"ObjectVisibleAsNumber", [](json& m, auto&) { ObjectById(m, 5)["visible"] = 1; },
                 "object 5 \"Lever\": property \"visible\": expected true or false, got an integer"},
        BadLevel{"ObjectPointAsText", [](json& m, auto&) { ObjectById(m, 5)["point"] = "yes"; },
                 "object 5 \"Lever\": property \"point\": expected true or false, got a text"},
        BadLevel{"ObjectEllipseAsObject", [](json& m, auto&) { ObjectById(m, 5)["ellipse"] = json::object(); },
                 "object 5 \"Lever\": property \"ellipse\": expected true or false, got an object"},
        BadLevel{"TemplateInstanceVisibleAsText", [](json& m, auto&) { ObjectById(m, 3)["visible"] = "no"; },
                 "object 3 \"Coin\": property \"visible\": expected true or false, got a text"},
        BadLevel{"ObjectNameAsNumber", [](json& m, auto&) { ObjectById(m, 5)["name"] = 5; },
                 "object 5: property \"name\": expected a text, got an integer"},
        BadLevel{"ObjectClassAsBoolean", [](json& m, auto&) { ObjectById(m, 5)["class"] = true; },
                 "object 5 \"Lever\": property \"class\": expected a text, got a boolean"},
        BadLevel{"ObjectIdTooBig", [](json& m, auto&) { ObjectById(m, 5)["id"] = 1e12; },
                 "property \"id\": every object needs a positive id"},
        BadLevel{"PropertyTypeAsNumber", [](json& m, auto&) { ObjectById(m, 5)["properties"][0]["type"] = 3; },
                 "object 5 \"Lever\": property \"FixtureProbe.lstObj[0]\": its \"type\" must be a text, not an "
                 "integer"},
        BadLevel{"LayerVisibleAsText", [](json& m, auto&) { m["layers"][0]["visible"] = "no"; },
                 "property \"visible\": layer \"Terrain\": expected true or false, got a text"},
        BadLevel{"LayerNameAsNumber", [](json& m, auto&) { m["layers"][1]["name"] = 7; },
                 "property \"name\": a top-level layer: expected a text, got an integer"},
        BadLevel{"LayerTypeAsList", [](json& m, auto&) { m["layers"][1]["type"] = json::array(); },
                 "property \"type\": layer \"Zones\": expected a text, got a list"},
        BadLevel{"OrientationAsNumber", [](json& m, auto&) { m["orientation"] = 3; },
                 "levels/test/00.tmj: property \"orientation\": expected a text, got an integer"},
        BadLevel{"WidthTooBigForAnInt", [](json& m, auto&) { m["width"] = 4294967296; },
                 "property \"width\": expected a positive whole number"},
        BadLevel{"UnknownLayer", [](json& m, auto&) { AddProp(m, 4, Prop("layer", "string", "Bund")); },
                 "object 4 \"Rich coin\": property \"layer\": unknown layer \"Bund\" (the layers are "
                 "Default, Ground, Bound)"},
        BadLevel{"LayerAsNumber", [](json& m, auto&) { AddProp(m, 4, Prop("layer", "int", 2)); },
                 "object 4 \"Rich coin\": property \"layer\": the layer is a text property"},
        BadLevel{"JointHoldsABodilessObject",
                 [](json& m, auto&) { AddHinge(m, json::array({Prop("HingeJoint2D.body", "object", 4)})); },
                 "object 21 \"Pivot\": property \"HingeJoint2D.body\": object 4 \"Rich coin\" has no Rigidbody2D"},
        BadLevel{"JointConnectedToABodilessObject",
                 [](json& m, auto&) {
                   // The body held is the crate, so the message has to be about the other end of
                   // the joint, where the coin has no Rigidbody2D.
                   AddHinge(m, json::array({Prop("HingeJoint2D.body", "object", 20),
                                            Prop("HingeJoint2D.connectedBody", "object", 3)}));
                 },
                 "object 21 \"Pivot\": property \"HingeJoint2D.connectedBody\": object 3 \"Coin\" has no "
                 "Rigidbody2D"},
        BadLevel{"JointWithoutBody", [](json& m, auto&) { AddHinge(m, json::array()); },
                 "object 21 \"Pivot\": property \"HingeJoint2D.body\": the joint holds no body"},
        BadLevel{"JointToAMissingObject",
                 [](json& m, auto&) { AddHinge(m, json::array({Prop("HingeJoint2D.body", "object", 99)})); },
                 "object 21 \"Pivot\": property \"HingeJoint2D.body\": dangling reference: no object with id 99"},
        BadLevel{"ComponentWithoutItsCompanion",
                 [](json&, engine::LevelOptions& o) {
                   // The map stays intact here and the rule comes from the options: a component,
                   // the one it needs beside it, and the reason, which is repeated at the end of
                   // the message.
                   o.companions = {{"FixtureProbe", "Rigidbody2D", "a probe must be weighed"}};
                 },
                 "object 5 \"Lever\": property \"class\": the template \"templates/Switch.json\" has a "
                 "FixtureProbe but no Rigidbody2D: a probe must be weighed"},
        BadLevel{"RequiredClassMissing",
                 [](json&, engine::LevelOptions& o) {
                   // The fixture has coins but no gate, so just the second class is reported. The
                   // error belongs to the level as a whole and names no object.
                   o.requiredClasses = {"Coin", "Gate"};
                 },
                 "levels/test/00.tmj: the level has no Gate"}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return info.param.name; });

/// A data folder of its own with a theme of several maps.
class Catalogue : public leveltest::LevelTest {
 protected:
  // The data root is moved to a copy, so the tests can write levels and settings without touching
  // the fixture that other tests read.
  void SetUp() override {
    LevelTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("bq_level_catalogue_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, as stale levels would
    // show up in the scan.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(leveltest::FixtureDir(), dir, std::filesystem::copy_options::recursive);
    // The fixture's own level goes too, so that a scan finds just the maps a test has written and
    // the entry counts hold.
    std::filesystem::remove_all(dir / "levels" / "test");
    // As deep in the tree as the folder the map was made for, so its relative paths such as
    // ../../art still lead to the right files.
    std::filesystem::create_directories(dir / "levels" / "alpha");
    engine::SetDataRoot(dir);
  }
  void TearDown() override {
    // The base class shuts down first, while the folder its engine was pointed at still exists.
    LevelTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Writes the fixture map into the theme alpha with the given level index. The index is
  // independent of the file name, and a broken map has an unknown class on the lever.
  void Write(const char* file, int levelMap, bool broken = false) {
    json m = BaseMap();
    for (json& p : m["properties"])
      if (p["name"] == "levelMap") p["value"] = levelMap;
    if (broken) ObjectById(m, 5)["class"] = "Nope";
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before anything scans it.
    std::ofstream(dir / "levels" / "alpha" / file) << m.dump();
  }
  std::filesystem::path dir;
};

// The five files carry the indices 0, 1, 1, 4 and 5. Index 1 is taken twice, 2 and 3 are missing
// and 5 is broken, which leaves 0 and 4 to be found.
TEST_F(Catalogue, RefusesDuplicatesAndBrokenLevelsAndReportsGaps) {
  Write("00.tmj", 0);
  Write("01.tmj", 1);
  Write("02.tmj", 1);  // the index repeats
  Write("04.tmj", 4);  // 3 is missing
  Write("05.tmj", 5, true);
  const engine::LevelCatalogue cat = engine::LevelCatalogue::Scan(engine, options);
  // Refused levels are still listed, since their errors have to be reported. It is Find that
  // withholds them.
  ASSERT_EQ(cat.entries().size(), 5u);
  EXPECT_NE(cat.Find("alpha", 0), nullptr);
  EXPECT_NE(cat.Find("alpha", 4), nullptr);
  // Neither of the two files is preferred: with a repeated index there is no telling which level
  // was meant.
  EXPECT_EQ(cat.Find("alpha", 1), nullptr) << "duplicate levelMap";
  EXPECT_EQ(cat.Find("alpha", 5), nullptr) << "broken level";
  const std::string all = engine::LevelErrorText(cat.AllErrors());
  EXPECT_NE(all.find("levels/alpha/01.tmj: property \"levelMap\": duplicate levelMap 1 in theme alpha: "
                     "levels/alpha/02.tmj has it too"),
            std::string::npos)
      << all;
  // Index 2 is a gap although a file 02.tmj exists, because it is the property inside the map that
  // counts.
  EXPECT_NE(all.find("levels/alpha: property \"levelMap\": gap in the level indices: no level 2"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("no level 3"), std::string::npos) << all;
  EXPECT_NE(all.find("levels/alpha/05.tmj: object 5 \"Lever\": property \"class\": unknown class \"Nope\""),
            std::string::npos)
      << all;

  const std::size_t before = engine.ObjectCount();
  // Loading a refused level gives its errors back and leaves the engine as it was.
  const engine::LevelLoadResult refused = cat.Load(engine, "alpha", 5);
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(refused.errors.empty());
  EXPECT_EQ(engine.ObjectCount(), before);
  // Errors in neighbouring levels of the theme and the gap before it do not keep an intact level
  // from loading.
  const engine::LevelLoadResult good = cat.Load(engine, "alpha", 4);
  EXPECT_TRUE(good.ok()) << good.ErrorText();
}

// A folder of test levels: planned and checked like a theme, but found by file, with no
// index and none of the index rules.
TEST_F(Catalogue, TestLevelsNeedNoIndex) {
  Write("00.tmj", 0);
  std::filesystem::create_directories(dir / "levels" / "sandbox");
  for (const char* name : {"gadgets.tmj", "more.tmj"}) {
    json m = BaseMap();
    json kept = json::array();
    // The list is rebuilt without the index, leaving the other map properties in their order.
    for (const json& p : m["properties"])
      if (p["name"] != "levelMap") kept.push_back(p);
    m["properties"] = kept;
    std::ofstream(dir / "levels" / "sandbox" / name) << m.dump();
  }
  // The same folder under the usual rules first: the missing index is an error until the options
  // name the folder as unindexed.
  const engine::LevelCatalogue strict = engine::LevelCatalogue::Scan(engine, options);
  EXPECT_NE(engine::LevelErrorText(strict.AllErrors())
                .find("levels/sandbox/gadgets.tmj: property \"levelMap\": no level index"),
            std::string::npos);
  options.unindexedFolders = {"sandbox"};
  const engine::LevelCatalogue cat = engine::LevelCatalogue::Scan(engine, options);
  EXPECT_TRUE(cat.AllErrors().empty()) << engine::LevelErrorText(cat.AllErrors());
  // One level of the theme and two from the folder. The entries come in order of their paths,
  // which puts gadgets.tmj second.
  ASSERT_EQ(cat.entries().size(), 3u);
  EXPECT_EQ(cat.entries()[1].file, "levels/sandbox/gadgets.tmj");
  EXPECT_TRUE(cat.entries()[1].ok());
  EXPECT_NE(cat.Find("alpha", 0), nullptr);

  // Still checked: a broken test level is refused.
  json m = BaseMap();
  ObjectById(m, 5)["class"] = "Nope";
  // Replaces the intact more.tmj. The scan after it starts from the files again, so it sees the
  // change that the earlier catalogue does not.
  std::ofstream(dir / "levels" / "sandbox" / "more.tmj") << m.dump();
  const engine::LevelCatalogue again = engine::LevelCatalogue::Scan(engine, options);
  EXPECT_NE(engine::LevelErrorText(again.AllErrors()).find("levels/sandbox/more.tmj: object 5 \"Lever\""),
            std::string::npos);
}

// The return value is what a command line would pass on: 0 without errors, 1 otherwise. The texts
// go to standard output, which is captured around each call.
TEST_F(Catalogue, LintPrintsEveryErrorAndFailsOnAny) {
  Write("00.tmj", 0);
  testing::internal::CaptureStdout();
  const int clean = engine::LintLevels(dir.string(), engine.types(), options);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(clean, 0) << out;
  EXPECT_NE(out.find("1 level(s), 0 error(s)"), std::string::npos) << out;

  // The intact level stays beside the broken one, so a single bad file must be enough to fail the
  // whole run.
  Write("01.tmj", 1, true);
  testing::internal::CaptureStdout();
  const int broken = engine::LintLevels(dir.string(), engine.types(), options);
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(broken, 1);
  EXPECT_NE(out.find("levels/alpha/01.tmj: object 5 \"Lever\": property \"class\": unknown class \"Nope\""),
            std::string::npos)
      << out;
}

// Two keys of the wrong kind in one map, one on an object and one on a layer. Both must be
// reported, so reading has to carry on after the first instead of stopping at it.
TEST_F(Catalogue, LintReportsTiledKeysOfTheWrongKindInsteadOfAborting) {
  // Once an uncaught library exception that ended lint, render, replay and the game.
  json m = BaseMap();
  ObjectById(m, 5)["visible"] = 1;
  m["layers"][1]["visible"] = "no";
  std::ofstream(dir / "levels" / "alpha" / "00.tmj") << m.dump();
  testing::internal::CaptureStdout();
  const int result = engine::LintLevels(dir.string(), engine.types(), options);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(result, 1);
  EXPECT_NE(
      out.find("levels/alpha/00.tmj: object 5 \"Lever\": property \"visible\": expected true or false, got "
               "an integer"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("property \"visible\": layer \"Zones\": expected true or false, got a text"),
            std::string::npos)
      << out;
}

TEST_F(Catalogue, LintFailsOnBrokenLayerSettings) {
  Write("00.tmj", 0);
  // Replaces the copied settings with a collision rule that names a layer missing from the list
  // above it. The level itself is in order, so the failure comes from the settings.
  std::ofstream(dir / "settings" / "physics.json")
      << R"({"layers": ["Default"], "collisions": {"Default": ["Wall"]}})";
  testing::internal::CaptureStdout();
  const int result = engine::LintLevels(dir.string(), engine.types(), options);
  const std::string out = testing::internal::GetCapturedStdout();
  // The settings are cached, and the broken ones must not be handed to a later test in the same
  // process. It comes before the checks so that it happens whatever they find.
  engine::LayerSettings::ClearCache();
  EXPECT_EQ(result, 1);
  EXPECT_NE(out.find("settings/physics.json: \"collisions\".\"Default\": unknown layer \"Wall\""),
            std::string::npos)
      << out;
}

}  // namespace
