// Where a level's classes are found (the theme's folder, the top folder, then the families of
// level objects), levels outside the themes (a sandbox: checked, never numbered or offered),
// and values the components refuse once a level's fields are read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/level/LevelCatalogue.h"
#include "engine/level/LevelLoader.h"
#include "engine/level/LevelTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataPath.h"
#include "game/mechanisms/FieldChecks.h"

namespace {

namespace fs = std::filesystem;

/// A component that cannot run with a speed of 0 or less.
class Mover final : public engine::Component {
 public:
  // The default of 1 passes the check below, so a template or level that gives no speed still
  // loads; a value that is refused has to be written out.
  float speed = 1;
  // Set by the template alone and read back by FromOf, so it tells which copy of a template was
  // used.
  std::string from;
  void Fields(engine::FieldVisitor& f) override {
    f("speed", speed);
    f("from", from);
  }
  // Problems are appended to `out`. The name given must be the one used in Fields, since the tests
  // expect it back as the type, a dot and the field: "Mover.speed".
  void CheckFields(std::vector<engine::FieldProblem>& out) const override {
    game::FieldChecks::Positive(out, "speed", speed);
  }
};

// The component that options.rootComponent names; templates/Map.json carries it. Its one field has
// the name of the map property that Map() writes.
class Root final : public engine::Component {
 public:
  std::string theme;
  void Fields(engine::FieldVisitor& f) override { f("theme", theme); }
};

/// A map with one point object of class `cls` (and its properties), theme `theme`.
std::string Map(const std::string& cls, const std::string& theme, const std::string& props = "") {
  // The arguments are spliced in unescaped, so `cls` and `theme` must hold no quotes and `props`
  // must be a whole JSON array, or empty for no properties key at all. The object's id is fixed at
  // 1, which FromOf and the error checks look for.
  return R"({"type": "map", "orientation": "orthogonal", "width": 10, "height": 5, "tilewidth": 64,
    "tileheight": 64, "infinite": false, "properties": [{"name": "theme", "type": "string", "value": ")" +
         theme + R"("}],
    "layers": [{"type": "objectgroup", "name": "Objects", "visible": true, "x": 0, "y": 0, "objects": [
      {"id": 1, "name": "It", "type": ")" +
         cls + R"(", "point": true, "x": 64, "y": 64, "width": 0, "height": 0, "rotation": 0,
       "visible": true)" +
         (props.empty() ? "" : R"(, "properties": )" + props) + "}]}]}";
}

class LevelFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data root outlives the test, so the old one is kept here for TearDown to put back.
    m_old = engine::DataRoot();
    // The process id keeps parallel test runs apart and the counter keeps the tests of one run
    // apart: the first fixture's folder ends in _0, the next in _1.
    static int n = 0;
    dir = fs::temp_directory_path() /
          ("bq_level_folders_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(dir);
    Write("templates/Map.json", R"({"root": {"name": "Map", "components": [{"type": "Root"}]}})");
    // The same class in three places, each saying where it came from.
    for (const char* where : {"mechanisms", "grassfield"})
      Write(std::string("templates/") + where + "/Widget.json",
            std::string(
                R"({"root": {"name": "Widget", "components": [{"type": "Mover", "fields": {"from": ")") +
                where + R"("}}]}})");
    // Only the second family has this class, so finding it shows that the search goes on past
    // "mechanisms".
    Write("templates/props/Gadget.json",
          R"({"root": {"name": "Gadget", "components": [{"type": "Mover"}]}})");
    engine::SetDataRoot(dir);
    engine.types().add<Mover>("Mover");
    engine.types().add<Root>("Root");
    engine::RegisterLevelTypes(engine.types());
    engine::RegisterPhysicsTypes(engine.types());
    options.rootComponent = "Root";
    // The maps here hold a single object, so none of them could supply an out-of-bounds zone.
    options.requireOutOfBounds = false;
    // The order counts: Widget would be taken from "mechanisms" before "props" is looked at.
    options.classFolders = {"mechanisms", "props"};
    options.unindexedFolders = {"sandbox"};
  }
  void TearDown() override {
    engine::SetDataRoot(m_old);
    fs::remove_all(dir);
  }
  void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create folders, so they must exist before the file is opened.
    fs::create_directories((dir / path).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. An existing file is replaced.
    std::ofstream(dir / path) << text;
  }
  std::string FromOf(const engine::LevelLoadResult& r) {
    // A refused level may hold no object 1, and at() would throw, so count() is asked first.
    // "(none)" also keeps a missing Mover apart from one whose `from` is empty.
    const engine::GameObject* go = r.objects.count(1) ? r.objects.at(1) : nullptr;
    const Mover* m = go ? go->GetComponent<Mover>() : nullptr;
    return m ? m->from : std::string("(none)");
  }

  fs::path dir;
  engine::LevelOptions options;
  engine::Engine engine;
  // Declared after `engine`, which it is built on, and so destroyed before it.
  engine::PhysicsWorld world{engine};

 private:
  fs::path m_old;
};

TEST_F(LevelFolders, AClassIsSearchedInTheThemeThenAtTheTopThenInTheFamilies) {
  Write("levels/grassfield/00.tmj", Map("Widget", "GrassField"));
  // No templates/factory folder exists, so this Widget has to come from a family, while the
  // grassfield one has its theme's own copy.
  Write("levels/factory/00.tmj", Map("Widget", "Factory"));
  Write("levels/factory/01.tmj", Map("Gadget", "Factory"));
  EXPECT_EQ(FromOf(engine::LoadLevel(engine, "levels/grassfield/00.tmj", options)), "grassfield");
  EXPECT_EQ(FromOf(engine::LoadLevel(engine, "levels/factory/00.tmj", options)), "mechanisms");
  EXPECT_TRUE(engine::LoadLevel(engine, "levels/factory/01.tmj", options).ok()) << "the second family";
  Write("templates/Widget.json",
        R"({"root": {"name": "Widget", "components": [{"type": "Mover", "fields": {"from": "top"}}]}})");
  // The factory level and its template were loaded above; both caches are emptied so that the new
  // top-level file is seen.
  engine::ClearLevelCache(engine);
  engine::Templates::ClearCache(engine);
  EXPECT_EQ(FromOf(engine::LoadLevel(engine, "levels/factory/00.tmj", options)), "top");
  // 01.tmj has not been loaded since the caches were emptied, so it is planned afresh with no
  // families to search, and Gadget becomes unknown.
  options.classFolders.clear();
  const engine::LevelLoadResult none = engine::LoadLevel(engine, "levels/factory/01.tmj", options);
  ASSERT_FALSE(none.ok());
  EXPECT_NE(none.ErrorText().find("unknown class \"Gadget\""), std::string::npos) << none.ErrorText();
}

TEST_F(LevelFolders, ASandboxLevelIsCheckedButBelongsToNoTheme) {
  Write("levels/grassfield/00.tmj", Map("Widget", "GrassField"));
  Write("levels/sandbox/movers.tmj", Map("Widget", "GrassField"));
  Write("levels/sandbox/broken.tmj", Map("Nothing", "GrassField"));
  const engine::LevelCatalogue cat = engine::LevelCatalogue::Scan(engine, options);
  int loose = 0;
  // The flag adds as 0 or 1; of the three levels written, the two in the sandbox count.
  for (const engine::LevelEntry& e : cat.entries()) loose += e.unindexed;
  EXPECT_EQ(loose, 2);
  EXPECT_EQ(cat.Themes(), std::vector<std::string>{"grassfield"});
  EXPECT_TRUE(cat.themeErrors().empty()) << "no index asked of the sandbox";
  EXPECT_EQ(cat.Find("sandbox", -1), nullptr);
  EXPECT_EQ(cat.Find("sandbox", 0), nullptr);
  const std::string errors = engine::LevelErrorText(cat.AllErrors());
  EXPECT_NE(errors.find("broken.tmj"), std::string::npos) << "a broken sandbox level is still reported";
  EXPECT_EQ(errors.find("movers.tmj"), std::string::npos) << errors;
  // Its own classes come from its folder's templates, like a theme's.
  Write("templates/sandbox/Widget.json",
        R"({"root": {"name": "Widget", "components": [{"type": "Mover", "fields": {"from": "sandbox"}}]}})");
  engine::ClearLevelCache(engine);
  engine::Templates::ClearCache(engine);
  // The map's theme property still says GrassField, and that folder has a Widget too, yet
  // "sandbox" is expected: the folder the level lies in decides.
  EXPECT_EQ(FromOf(engine::LoadLevel(engine, "levels/sandbox/movers.tmj", options)), "sandbox");
}

TEST_F(LevelFolders, AValueTheComponentCannotRunWithRefusesTheLevelNamingObjectAndField) {
  for (const char* bad : {"0", "-2"}) {
    SCOPED_TRACE(bad);
    // `bad` goes in without quotes and so reads as a JSON number. The property name picks the
    // component and its field, overriding the default speed of 1.
    Write("levels/grassfield/00.tmj",
          Map("Widget", "GrassField",
              std::string(R"([{"name": "Mover.speed", "type": "float", "value": )") + bad + "}]"));
    // Both passes write the same path, so the plan of the first must not answer for the second.
    // The templates do not change and may stay cached.
    engine::ClearLevelCache(engine);
    const engine::LevelLoadResult r = engine::LoadLevel(engine, "levels/grassfield/00.tmj", options);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.root, nullptr) << "nothing is made";
    ASSERT_EQ(r.errors.size(), 1u) << r.ErrorText();
    EXPECT_EQ(r.errors[0].objectId, 1);
    EXPECT_EQ(r.errors[0].objectName, "It");
    EXPECT_EQ(r.errors[0].property, "Mover.speed");
    EXPECT_NE(r.errors[0].message.find("more than 0"), std::string::npos) << r.errors[0].message;
  }
}

TEST(ValueChecks, ATemplateWithARefusedValueBuildsNothingAndSaysWhere) {
  engine::Engine engine;
  engine.types().add<Mover>("Mover");
  // The text is passed in directly; the path is only a name for it, as no such file is written.
  // The bad value sits in a child, so the test also covers the parent: Lift must not be left
  // behind when Deck is refused.
  const auto r = engine::Templates::InstantiateText(engine, R"({"root": {"name": "Lift", "children": [
      {"name": "Deck", "components": [{"type": "Mover", "fields": {"speed": 0}}]}]}})",
                                                    "templates/Lift.json");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.root, nullptr);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].object, "Lift/Deck");
  EXPECT_EQ(r.errors[0].field, "Mover.speed");
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

/// Gathers the problems the checks report, by field.
struct Collect {
  // Grows over all calls and is never emptied; Keep picks out what each call added.
  std::vector<engine::FieldProblem> out;
  std::vector<std::string> fields;
  void Positive(const char* f, float v) {
    Keep(f, [&] { game::FieldChecks::Positive(out, f, v); });
  }
  void NotNegative(const char* f, float v) {
    Keep(f, [&] { game::FieldChecks::NotNegative(out, f, v); });
  }
  template <class V>
  void Finite(const char* f, V v) {
    Keep(f, [&] { game::FieldChecks::Finite(out, f, v); });
  }
  template <class Fn>
  void Keep(const char*, Fn check) {
    // Only entries from this index on belong to the check just run. With one problem already held,
    // `before` is 1 and a new one is read from out[1]. The name copied is the one the check
    // reported, so a check that reports a wrong name fails the counts below.
    const std::size_t before = out.size();
    check();
    for (std::size_t i = before; i < out.size(); ++i) fields.push_back(out[i].field);
  }
};

TEST(ValueChecks, DurationsAndSpeedsMustBeFiniteAndAboveZeroWaitsNotNegative) {
  const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float v;
    bool positive, notNegative, finite;
  };
  // Zero parts the first two checks: it is no speed but a valid wait. NaN compares false with
  // everything, so a plain `v <= 0` test would let it through. 1e-30 shows that there is no
  // smallest allowed value above zero.
  const Case cases[] = {{1, true, true, true},      {0, false, true, true},     {-1, false, false, true},
                        {nan, false, false, false}, {inf, false, false, false}, {-inf, false, false, false},
                        {1e-30f, true, true, true}};
  for (const Case& c : cases) {
    Collect check;
    check.Positive("p", c.v);
    check.NotNegative("n", c.v);
    check.Finite("f", c.v);
    SCOPED_TRACE(std::to_string(c.v));
    // An exact count, so a check that reports the same value twice fails as well.
    EXPECT_EQ(std::count(check.fields.begin(), check.fields.end(), "p"), c.positive ? 0 : 1);
    EXPECT_EQ(std::count(check.fields.begin(), check.fields.end(), "n"), c.notNegative ? 0 : 1);
    EXPECT_EQ(std::count(check.fields.begin(), check.fields.end(), "f"), c.finite ? 0 : 1);
  }
  Collect vectors;
  vectors.Finite("v2", engine::Vec2{1, nan});
  vectors.Finite("v3", engine::Vec3{0, 0, inf});
  vectors.Finite("ok", engine::Vec3{1, 2, 3});
  // One bad part refuses the whole vector, reported once under the vector's name.
  EXPECT_EQ(vectors.fields, (std::vector<std::string>{"v2", "v3"}));
}

}  // namespace
