// Templates: fields declared once load, write back and report errors by file, object, field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/LayerSettings.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DataPath.h"

namespace tt {

// Documents give these by name, through the EnumNames table further down. A number is looked up
// too: 9 matches no entry and is refused.
enum class Dir { None, Top, Bottom };

// A plain struct with no base class. Its Fields method is what lets a vector of it be read entry
// by entry, with a problem located by index, such as Probe.prices[0].cost.
struct Price {
  int amount = 0;
  Dir type = Dir::None;
  void Fields(engine::FieldVisitor& f) {
    f("amount", amount);
    f("type", type);
  }
};

class Probe : public engine::Component {
 public:
  int amount = 1;
  float speed = 2.5f;
  bool on = false;
  std::string label = "x";
  engine::Vec3 offset{};
  engine::Color tint{};
  Dir dir = Dir::None;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> point;
  engine::Ref<Probe> other;
  std::vector<int> numbers;
  std::vector<engine::Ref<engine::GameObject>> lstObj;
  std::vector<Price> prices;
  engine::AssetPath art;
  // Left out of Fields on purpose, so it is neither loaded nor described and tells only what Awake
  // saw.
  bool targetSetInAwake = false;

  // One list serves both loading and Describe. The text is the key in the document and, after the
  // type name, the name in errors and overrides: "amount" becomes Probe.amount. A field missing
  // here counts as unknown when a document gives it.
  void Fields(engine::FieldVisitor& f) override {
    f("amount", amount);
    f("speed", speed);
    f("on", on);
    f("label", label);
    f("offset", offset);
    f("tint", tint);
    f("dir", dir);
    f("target", target);
    f("point", point);
    f("other", other);
    f("numbers", numbers);
    f("lstObj", lstObj);
    f("prices", prices);
    f("art", art);
  }
  // Notes whether the reference was already bound when Awake ran. Looking at target after the load
  // could not tell the two orders apart.
  void Awake() override { targetSetInAwake = static_cast<bool>(target); }
};

// Has no fields. It serves as the component that is not a Probe when a reference asks for one, and
// as the part that Maker adds.
class Plain : public engine::Component {};

/// Refuses a duration of 0 or less, as a loop that runs on it would.
class Timer : public engine::Component {
 public:
  float seconds = 1.0f;
  void Fields(engine::FieldVisitor& f) override { f("seconds", seconds); }
  // The comparison is negated so that NaN is refused along with 0 and negative values: NaN > 0 is
  // false. The first text has to match the name in Fields, as it ends up in the reported
  // Timer.seconds.
  void CheckFields(std::vector<engine::FieldProblem>& problems) const override {
    if (!(seconds > 0.0f)) problems.push_back({"seconds", "must be more than 0 seconds"});
  }
  void Awake() override { ++woken; }
  // Shared by all Timers in the process, across tests as well, so a test sets it to 0 before it
  // counts.
  static inline int woken = 0;
};

/// Makes the part it needs when the document gave none (as a sound player adds its source).
class Maker : public engine::Component {
 public:
  engine::Ref<Plain> part;
  void Fields(engine::FieldVisitor& f) override { f("part", part); }
  // Adds a part only when the reference is empty. A tree rebuilt from a description arrives with
  // part already bound, so it keeps its one Plain and does not grow a second.
  void Awake() override {
    if (!part) part = &gameObject().AddComponent<Plain>();
  }
};

}  // namespace tt

// The texts a document may use for Dir: "Bottom" loads as Dir::Bottom, while "Sideways" is refused
// by name.
template <>
struct engine::EnumNames<tt::Dir> {
  // The size must equal the number of pairs. A larger one would still compile and fill the rest
  // with Dir::None and an empty name.
  static constexpr std::array<std::pair<tt::Dir, std::string_view>, 3> names{
      {{tt::Dir::None, "None"}, {tt::Dir::Top, "Top"}, {tt::Dir::Bottom, "Bottom"}}};
};

namespace {

using nlohmann::json;

// The test library builds a new fixture for each test, so each one starts with an engine of its
// own that holds no objects.
class Templates : public ::testing::Test {
 protected:
  // The names given here are the "type" texts in the documents and the first half of a field's
  // name in errors. A type that is not added is refused as unknown when a document is built.
  void SetUp() override {
    e.types().add<tt::Probe>("Probe");
    e.types().add<tt::Plain>("Plain");
    e.types().add<tt::Timer>("Timer");
    e.types().add<tt::Maker>("Maker");
  }
  engine::Engine e;
};

// The references to "b" come before the object that has this id, so they can be bound only once
// the whole tree is known. The short forms are used on purpose: two numbers for the position, one
// for the rotation and one for the scale. The second price leaves out its type, and B is inactive
// with a disabled Probe.
const char* kDoc = R"({"root": {
  "id": "a", "name": "A", "tag": "Coin", "layer": "Enemy", "position": [1, 2], "rotation": 45, "scale": 2,
  "components": [{"type": "Probe", "fields": {
      "amount": 7, "speed": 0.25, "on": true, "label": "hello", "offset": [1, 2, 3],
      "tint": "#FF000080", "dir": "Bottom", "target": {"ref": "b"}, "point": {"ref": "b"},
      "other": {"ref": "b", "component": "Probe"}, "numbers": [3, 1, 2],
      "lstObj": [{"ref": "a"}, null, {"ref": "b"}],
      "prices": [{"amount": 300, "type": "Top"}, {"amount": 5}], "art": "art/ball/body.svg"}}],
  "children": [{"id": "b", "name": "B", "active": false,
                "components": [{"type": "Plain"}, {"type": "Probe", "enabled": false}]}]}})";

TEST_F(Templates, LoadsEveryKindOfFieldAndReference) {
  auto r = engine::Templates::InstantiateText(e, kDoc, "test.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  engine::GameObject& a = *r.root;
  engine::GameObject& b = a.transform().GetChild(0)->gameObject();
  auto* p = a.GetComponent<tt::Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(a.tag(), "Coin");
  EXPECT_EQ(a.layer(), engine::LayerSettings::Current().Find("Enemy"));
  // Rules out that both sides of the line above were 0, which would pass without the layer having
  // been read.
  EXPECT_GT(a.layer(), 0);
  // A single number for the rotation is the angle about z.
  EXPECT_FLOAT_EQ(a.transform().localEulerAngles().z, 45.0f);
  // A single number for the scale applies to y as well as x.
  EXPECT_FLOAT_EQ(a.transform().localScale().y, 2.0f);
  EXPECT_EQ(p->amount, 7);
  EXPECT_FLOAT_EQ(p->speed, 0.25f);
  EXPECT_TRUE(p->on);
  EXPECT_EQ(p->label, "hello");
  EXPECT_EQ(p->offset, (engine::Vec3{1, 2, 3}));
  // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(p->dir, tt::Dir::Bottom);
  EXPECT_EQ(p->target.Get(), &b);
  // The document gives the same {"ref": "b"} as for target. The type of the field decides that the
  // transform is taken here and not the object.
  EXPECT_EQ(p->point.Get(), &b.transform());
  EXPECT_EQ(p->other.Get(), b.GetComponent<tt::Probe>());
  EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));
  ASSERT_EQ(p->lstObj.size(), 3u);
  EXPECT_EQ(p->lstObj[0].Get(), &a);
  // A null entry stays in the list as an empty reference, so the entries after it keep their
  // index.
  EXPECT_FALSE(p->lstObj[1]);
  ASSERT_EQ(p->prices.size(), 2u);
  EXPECT_EQ(p->prices[0].type, tt::Dir::Top);
  EXPECT_EQ(p->prices[1].amount, 5);
  EXPECT_TRUE(p->targetSetInAwake) << "Awake must see fields and references";
  EXPECT_FALSE(b.activeSelf());
  EXPECT_FALSE(b.GetComponent<tt::Probe>()->enabled());
}

// Two builds give different objects, so the trees are compared through their descriptions. The
// pointer check at the end covers what equal text cannot show.
TEST_F(Templates, DescribeRoundTripsToAnEqualTree) {
  auto first = engine::Templates::InstantiateText(e, kDoc, "test.json");
  ASSERT_TRUE(first.ok()) << first.ErrorText();
  const json described = engine::Templates::Describe(*first.root);
  auto second = engine::Templates::InstantiateDocument(e, described, "described");
  ASSERT_TRUE(second.ok()) << second.ErrorText();
  EXPECT_EQ(engine::Templates::Describe(*second.root), described);
  auto* p = second.root->GetComponent<tt::Probe>();
  // The first tree still lives in the same engine under the same names, so this shows that the
  // reference was bound inside the new tree and not to its double in the old one.
  EXPECT_EQ(p->other.Get(), second.root->transform().GetChild(0)->gameObject().GetComponent<tt::Probe>());
}

// Found by fuzzing: a component added in code had no name, so the description left it out
// and its reference could not be built again.
TEST_F(Templates, DescribeKeepsComponentsAddedInCode) {
  // The document gives no part, so Maker's Awake adds a Plain during this load. The description
  // has to include that Plain for the reference to be bound in the second build.
  auto first = engine::Templates::InstantiateText(
      e, R"({"root": {"name": "M", "components": [{"type": "Maker"}]}})", "maker.json");
  ASSERT_TRUE(first.ok()) << first.ErrorText();
  const json described = engine::Templates::Describe(*first.root);
  auto second = engine::Templates::InstantiateDocument(e, described, "described");
  ASSERT_TRUE(second.ok()) << second.ErrorText() << "\n" << described.dump();
  EXPECT_EQ(second.root->GetComponent<tt::Maker>()->part.Get(), second.root->GetComponent<tt::Plain>());
  // Would differ if the second Maker had added another Plain on top of the described one.
  EXPECT_EQ(engine::Templates::Describe(*second.root), described);
}

// One refused document. The pointers refer to string literals, which live as long as the program,
// so copying a case is cheap and owns nothing.
struct BadCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* doc;
  const char* expected;  // part of the error text
};

// Joins the fixture, with its registered types, to the parameter, so each case runs against a new
// engine.
class TemplateErrors : public Templates, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrors, AreReportedWithFileObjectAndFieldAndBuildNothing) {
  const BadCase& c = GetParam();
  // The text is passed in directly and "bad.json" is only the name for the errors; no such file is
  // written.
  auto r = engine::Templates::InstantiateText(e, c.doc, "bad.json");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.root, nullptr);
  EXPECT_NE(r.ErrorText().find(c.expected), std::string::npos) << r.ErrorText();
  EXPECT_NE(r.ErrorText().find("bad.json"), std::string::npos);
  // Can compare with 0 because the fixture's engine held no objects before the load.
  EXPECT_EQ(e.ObjectCount(), 0u) << "a broken document must leave no objects behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrors,
    ::testing::Values(
        BadCase{"NotJson", "{\"root\": ", "not valid JSON"},
        BadCase{"UnknownType", R"({"root": {"name": "A", "components": [{"type": "Nope"}]}})",
                "object \"A\": unknown component type \"Nope\""},
        BadCase{"UnknownField",
                R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"amuont": 1}}]}})",
                "object \"A\": field \"Probe.amuont\": unknown field"},
        BadCase{"WrongType",
                R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"amount": "ten"}}]}})",
                "field \"Probe.amount\": expected a whole number, got a text"},
        BadCase{"FractionForInt",
                R"({"root": {"components": [{"type": "Probe", "fields": {"amount": 1.5}}]}})",
                "expected a whole number"},
        BadCase{
            "MissingRef",
            R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"target": {"ref": "ghost"}}}]}})",
            "field \"Probe.target\": missing reference: no object with id \"ghost\""},
        BadCase{
            "RefToWrongComponent",
            R"({"root": {"id": "a", "name": "A", "components": [{"type": "Probe", "fields": {"other": {"ref": "b"}}}],
                 "children": [{"id": "b", "name": "B", "components": [{"type": "Plain"}]}]}})",
            "has no"},
        BadCase{"UnknownEnumName",
                R"({"root": {"components": [{"type": "Probe", "fields": {"dir": "Sideways"}}]}})",
                "unknown value \"Sideways\""},
        BadCase{"EnumNumberOutOfRange",
                R"({"root": {"components": [{"type": "Probe", "fields": {"dir": 9}}]}})", "unknown value 9"},
        BadCase{
            "NestedUnknownField",
            R"({"root": {"components": [{"type": "Probe", "fields": {"prices": [{"amount": 1, "cost": 2}]}}]}})",
            "field \"Probe.prices[0].cost\": unknown field"},
        BadCase{"PathClimbsOut",
                R"({"root": {"components": [{"type": "Probe", "fields": {"art": "../../etc/passwd"}}]}})",
                "leaves the data folder"},
        BadCase{"AbsolutePath",
                R"({"root": {"components": [{"type": "Probe", "fields": {"art": "/etc/passwd"}}]}})",
                "absolute path"},
        BadCase{"DuplicateId", R"({"root": {"id": "x", "children": [{"id": "x"}]}})", "used twice"},
        BadCase{"UnknownLayerName", R"({"root": {"name": "A", "layer": "Enemmy"}})",
                "object \"A\": field \"layer\": unknown layer \"Enemmy\" (the layers are Default, Ground"},
        BadCase{"LayerAsNumber", R"({"root": {"name": "A", "layer": 3}})",
                "object \"A\": field \"layer\": expected a layer name"},
        BadCase{"UnknownObjectKey", R"({"root": {"name": "A", "colour": 3}})", "unknown key \"colour\""},
        BadCase{"MissingTemplateFile", R"({"root": {"template": "templates/none.json"}})",
                "templates/none.json"},
        BadCase{"NoRoot", R"({"things": []})", "unknown key \"things\""},
        // Layers are named in data: a number, even one too big for an int, is refused.
        BadCase{"LayerAsANumber", R"({"root": {"name": "A", "layer": 4294967296}})",
                "object \"A\": field \"layer\": expected a layer name (Default, "},
        BadCase{"ActiveAsNumber", R"({"root": {"name": "A", "active": 1}})",
                "object \"A\": field \"active\": expected true or false"},
        BadCase{"ScaleOutOfFloatRange", R"({"root": {"name": "A", "scale": 1e300}})",
                "object \"A\": field \"scale\": expected a number"},
        BadCase{"PositionPastTheWorld", R"({"root": {"name": "A", "position": [100001, 0]}})",
                "object \"A\": field \"position\": expected [x, y] or [x, y, z], each within 100000"},
        BadCase{"RotationOfAFiniteFloatTooBig", R"({"root": {"name": "A", "rotation": 3e38}})",
                "object \"A\": field \"rotation\""},
        BadCase{"ScaleListTooBig", R"({"root": {"name": "A", "scale": [1, 2e6]}})",
                "object \"A\": field \"scale\""},
        BadCase{"FieldOutOfRange",
                R"({"root": {"name": "A", "components": [{"type": "Probe", "fields": {"speed": 2e6}}]}})",
                "field \"Probe.speed\": out of range"},
        BadCase{"SyntaxErrorLine", "{\"root\": {\n  \"name\": \"A\",,\n}}",
                "bad.json: line 2, column 15: not valid JSON"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(Templates, NestedTemplateTakesOverridesAndCycleIsRefused) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("bq_template_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // template is loaded.
  std::ofstream(dir / "templates" / "coin.json")
      << R"({"root": {"name": "Coin", "components": [{"type": "Probe", "fields": {"amount": 10, "label": "coin"}}]}})";
  // Nests itself, so loading it could never finish without a limit on depth.
  std::ofstream(dir / "templates" / "loop.json")
      << R"({"root": {"children": [{"template": "templates/loop.json"}]}})";
  // The data root belongs to the process and not to an engine, so the old one is kept and put back
  // at the end. Template paths are looked up under it.
  const auto oldRoot = engine::DataRoot();
  engine::SetDataRoot(dir);

  // Only what the entry states replaces the template's values: the name, the position and
  // Probe.amount. The label still comes from coin.json, and the second entry shows that the
  // override did not change the template itself.
  auto r = engine::Templates::InstantiateText(
      e,
      R"({"objects": [{"template": "templates/coin.json", "name": "Big", "position": [4, 0],
                       "overrides": {"Probe.amount": 100}},
                      {"template": "templates/coin.json"}]})",
      "level.json");
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  ASSERT_EQ(r.roots.size(), 2u);
  EXPECT_EQ(r.roots[0]->name(), "Big");
  EXPECT_EQ(r.roots[0]->GetComponent<tt::Probe>()->amount, 100);
  EXPECT_EQ(r.roots[0]->GetComponent<tt::Probe>()->label, "coin");
  EXPECT_EQ(r.roots[1]->GetComponent<tt::Probe>()->amount, 10);
  EXPECT_FLOAT_EQ(r.roots[0]->transform().position().x, 4.0f);

  // An override is checked by type as a field is, and reported under the same Type.field name.
  auto bad = engine::Templates::InstantiateText(
      e, R"({"root": {"template": "templates/coin.json", "overrides": {"Probe.amount": "lots"}}})",
      "level.json");
  EXPECT_NE(bad.ErrorText().find("Probe.amount"), std::string::npos) << bad.ErrorText();

  // Takes a path under the data root, where InstantiateText takes the document itself. The cycle
  // is noticed by its depth.
  auto cycle = engine::Templates::Instantiate(e, "templates/loop.json");
  EXPECT_NE(cycle.ErrorText().find("nest too deep"), std::string::npos) << cycle.ErrorText();

  engine::SetDataRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

// An outline reads documents and lists type names without making components. Hidden is not a
// registered type, yet the outlines that reach base.json succeed.
TEST_F(Templates, OutlineListsTheRootsComponentsThroughNestedTemplatesWithoutBuilding) {
  const auto dir = std::filesystem::temp_directory_path() / ("bq_outline_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "templates");
  // The child's component is there to show up in the list if children were wrongly counted with
  // the root.
  std::ofstream(dir / "templates" / "base.json")
      << R"({"root": {"components": [{"type": "Plain"}], "children": [{"components": [{"type": "Hidden"}]}]}})";
  // Adds its own component to those of the nested root. The expected order is the nested one
  // first: Plain, then Probe.
  std::ofstream(dir / "templates" / "probe.json")
      << R"({"root": {"template": "templates/base.json", "components": [{"type": "Probe"}]}})";
  std::ofstream(dir / "templates" / "scene.json")
      << R"({"objects": [{"components": [{"type": "Probe"}]}, {}]})";
  // Nests a document that has "objects" and no "root", so there is no single object to build on,
  // and the outline is refused.
  std::ofstream(dir / "templates" / "onscene.json") << R"({"root": {"template": "templates/scene.json"}})";
  const auto oldRoot = engine::DataRoot();
  engine::SetDataRoot(dir);
  const std::size_t before = e.ObjectCount();

  const auto probe = engine::Templates::Outline(e, "templates/probe.json");
  ASSERT_TRUE(probe.has_value());
  EXPECT_TRUE(probe->hasRoot);
  EXPECT_EQ(probe->components, (std::vector<std::string>{"Plain", "Probe"})) << "children are not the root";
  const auto scene = engine::Templates::Outline(e, "templates/scene.json");
  ASSERT_TRUE(scene.has_value());
  // A scene has no root, yet its outline can still be asked for the components of its objects.
  EXPECT_FALSE(scene->hasRoot);
  EXPECT_TRUE(scene->Has("Probe"));
  std::string why;
  EXPECT_FALSE(engine::Templates::Outline(e, "templates/none.json", &why).has_value());
  EXPECT_EQ(why, "\"templates/none.json\" does not exist");
  EXPECT_FALSE(engine::Templates::Outline(e, "templates/onscene.json", &why).has_value());
  EXPECT_NE(why.find("templates/scene.json\" is not a template document with a \"root\""), std::string::npos)
      << why;
  EXPECT_EQ(e.ObjectCount(), before) << "an outline builds nothing";

  engine::SetDataRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Values that read but cannot work are refused with the document, named by object and field,
// before anything wakes; the same document with a good value loads.
TEST_F(Templates, ValuesThatCannotWorkRefuseTheDocumentBeforeAnythingWakes) {
  // A format for snprintf, where %s takes the value of seconds. Any other percent sign added here
  // would have to be doubled.
  const char* doc = R"({"root": {"name": "A", "children": [
      {"name": "B", "components": [{"type": "Timer", "fields": {"seconds": %s}}]}]}})";
  // The filled text is about 120 characters. Past 255 it would be cut short and fail as broken
  // JSON, not for the value under test.
  char text[256];
  std::snprintf(text, sizeof text, doc, "0");
  tt::Timer::woken = 0;
  const std::size_t before = e.ObjectCount();
  auto bad = engine::Templates::InstantiateText(e, text, "t.json");
  EXPECT_FALSE(bad.ok());
  // Asserted, not just expected, because the lines below read errors[0].
  ASSERT_EQ(bad.errors.size(), 1u);
  EXPECT_EQ(bad.errors[0].file, "t.json");
  // An object inside the tree is named by its path from the root, so B under A is A/B.
  EXPECT_EQ(bad.errors[0].object, "A/B");
  EXPECT_EQ(bad.errors[0].field, "Timer.seconds");
  EXPECT_NE(bad.ErrorText().find("must be more than 0 seconds"), std::string::npos) << bad.ErrorText();
  EXPECT_EQ(e.ObjectCount(), before) << "nothing made";
  EXPECT_EQ(tt::Timer::woken, 0) << "nothing woke";

  std::snprintf(text, sizeof text, doc, "0.5");
  auto good = engine::Templates::InstantiateText(e, text, "t.json");
  EXPECT_TRUE(good.ok()) << good.ErrorText();
  // The counter was not reset after the refused load, so 1 means that only the good document woke
  // its Timer.
  EXPECT_EQ(tt::Timer::woken, 1);
}

}  // namespace
