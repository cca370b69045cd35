// A trap or shooter whose numbers cannot work (a pass of 0 s, a speed of 0, a negative
// delay, a NaN) is refused when its level or template is loaded, with the object and the
// field named, instead of looping on nothing or dividing by zero in play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/level/LevelLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Registry.h"
#include "game/mechanisms/AddForceAuto.h"
#include "game/mechanisms/AutoRotation.h"
#include "game/mechanisms/BulletCS.h"
#include "game/mechanisms/DropItem.h"
#include "game/mechanisms/DropWooden.h"
#include "game/mechanisms/GunCS.h"
#include "game/mechanisms/MushRoom.h"
#include "game/mechanisms/MushroomCS.h"
#include "game/mechanisms/Sawblade.h"
#include "game/mechanisms/SpearCS.h"
#include "game/mechanisms/stamping.h"
#include "game/play/GameManager.h"

namespace {

using nlohmann::json;

// Numeric fields are checked by three routes. MapWith writes a whole Tiled map as text with one
// trap property set, and RefusedValues plans that text and then instantiates it: planning must
// accept the map, and instantiation must refuse the bad value. The NaN test goes without any
// document and calls CheckFields on components built in code. The last test sends a bad override
// through a template document. The two loading routes register the game's types before they load.
constexpr int kH = 12;  // map height, tiles

// Turns tile units with y pointing up into Tiled's pixels with y pointing down: x * 64 and (12 -
// y) * 64. The trap at tile (10, 6) therefore lands at pixel (640, 384). The properties key is
// left out when there are none.
json Point(int id, const char* name, const char* tmpl, float x, float y, json props = json::array()) {
  json o = {{"id", id},
            {"name", name},
            {"template", std::string("../tiled/") + tmpl + ".tj"},
            {"x", x * 64},
            {"y", (kH - y) * 64}};
  if (!props.empty()) o["properties"] = std::move(props);
  return o;
}

/// A small level of the game's classes with one trap whose property `property` is `value`.
std::string MapWith(const char* trapTemplate, const char* property, json value) {
  json objects = json::array();
  // The floor's top is at pixel (12 - 3) * 64 = 576, and its depth of 192 reaches the map's bottom
  // edge at 768. Its width of 1280 is the full 20 tiles.
  objects.push_back(
      {{"id", 1},
       {"name", "Floor"},
       {"type", "Ground"},
       {"x", 0},
       {"y", (kH - 3) * 64},
       {"polygon",
        {{{"x", 0}, {"y", 0}}, {{"x", 1280}, {"y", 0}}, {{"x", 1280}, {"y", 192}}, {{"x", 0}, {"y", 192}}}}});
  // The fall zone begins half a tile below the map, at 12.5 * 64 = 800, and runs from -256 to
  // 1536, which is 256 pixels beyond the map on either side.
  objects.push_back({{"id", 2},
                     {"name", "Fall"},
                     {"type", "OutOfBounds"},
                     {"x", -256},
                     {"y", (kH + 0.5) * 64},
                     {"width", 1792},
                     {"height", 128}});
  objects.push_back(
      {{"id", 3}, {"name", "Ball"}, {"type", "Ball"}, {"point", true}, {"x", 128}, {"y", (kH - 3.5) * 64}});
  objects.push_back(
      {{"id", 4}, {"name", "Gate"}, {"type", "Gate"}, {"point", true}, {"x", 1152}, {"y", (kH - 4.5) * 64}});
  // The id 5 and the name "The trap" are quoted in the message that NameTheObjectAndTheField
  // expects, so they have to change together.
  objects.push_back(Point(5, "The trap", trapTemplate, 10, 6,
                          json::array({{{"name", property}, {"type", "float"}, {"value", value}}})));
  json map = {
      {"type", "map"},
      {"orientation", "orthogonal"},
      {"width", 20},
      {"height", kH},
      {"tilewidth", 64},
      {"tileheight", 64},
      {"infinite", false},
      {"properties", json::array({{{"name", "theme"}, {"type", "string"}, {"value", "Factory"}}})},
      {"layers",
       json::array({{{"type", "objectgroup"}, {"name", "Objects"}, {"id", 1}, {"objects", objects}}})}};
  return map.dump();
}

// The message must match the loader's wording to the letter, including how the number is printed:
// -0.5f appears as "got -0.5" and 0.0f as "got 0".
struct BadValue {
  const char* tmpl;
  const char* property;
  float value;
  const char* message;
};

class RefusedValues : public ::testing::TestWithParam<BadValue> {
 protected:
  void SetUp() override { game::RegisterAllTypes(e.types()); }
  engine::Engine e;
  // Declared after the engine because it is built from it; members are destroyed in reverse order,
  // so the world also goes first.
  engine::PhysicsWorld world{e};
};

TEST_P(RefusedValues, NameTheObjectAndTheField) {
  const BadValue& c = GetParam();
  const std::string text = MapWith(c.tmpl, c.property, c.value);
  const engine::LevelPlan plan =
      engine::PlanLevelText(e, text, "levels/sandbox/check.tmj", game::GameManager::LevelLoadOptions());
  // The bad value has to get through planning. A failure here means the map itself is wrong, and
  // the refusal below would then prove nothing about the field.
  ASSERT_TRUE(plan.ok()) << engine::LevelErrorText(plan.errors);
  const std::size_t before = e.ObjectCount();
  const engine::LevelLoadResult r = engine::InstantiateLevel(e, plan);
  EXPECT_FALSE(r.ok());
  const std::string errors = r.ErrorText();
  // For the first row this gives: object 5 "The trap": property "Sawblade.time": must be more than
  // 0 seconds, got 0. It is searched for as a substring, so the error text may hold more around
  // it.
  const std::string expected = std::string("levels/sandbox/check.tmj: object 5 \"The trap\": property \"") +
                               c.property + "\": " + c.message;
  EXPECT_NE(errors.find(expected), std::string::npos) << errors;
  EXPECT_EQ(e.ObjectCount(), before) << "a refused level makes nothing";

  // The same level with a value that works loads.
  const engine::LevelLoadResult good = engine::InstantiateLevel(
      e, engine::PlanLevelText(e, MapWith(c.tmpl, c.property, 1.5f), "levels/sandbox/check.tmj",
                               game::GameManager::LevelLoadOptions()));
  // 1.5 meets both rules used in the table, "more than 0" and "0 or more". Loading it shows that
  // the value caused the refusal, not the rest of the map.
  EXPECT_TRUE(good.ok()) << good.ErrorText();
}

// The template name becomes the name of the test case, and GoogleTest needs those to be unique, so
// a second row for the same template would need a longer name.
INSTANTIATE_TEST_SUITE_P(
    Traps, RefusedValues,
    ::testing::Values(BadValue{"Sawblade", "Sawblade.time", 0.0f, "must be more than 0 seconds, got 0"},
                      BadValue{"Gun", "GunCS.timeNextTurn", -1.0f, "must be more than 0 seconds, got -1"},
                      BadValue{"SpearCS", "SpearCS.delay", -0.5f, "must be 0 seconds or more, got -0.5"},
                      BadValue{"DropItem", "DropItem.timeDelay", -2.0f, "must be 0 seconds or more, got -2"},
                      BadValue{"Press", "stamping.timeMoveTop", -1.0f, "must be 0 seconds or more, got -1"}),
    [](const auto& info) { return std::string(info.param.tmpl); });

// JSON has no NaN, but code and remote values can make one: each check refuses it too.
TEST(RefusedNaN, EveryCheckedNumberRefusesNaN) {
  // Ordered comparisons with NaN are false, so a check written as "value <= 0 is bad" would let it
  // through. The check has to ask whether the value is good and refuse it otherwise.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<std::unique_ptr<engine::Component>()> make;
  };
  const Case cases[] = {
      {"Sawblade.time",
       [&] {
         auto c = std::make_unique<game::Sawblade>();
         c->time = nan;
         return c;
       }},
      {"BulletCS.speed",
       [&] {
         auto c = std::make_unique<game::BulletCS>();
         c->speed = nan;
         return c;
       }},
      {"BulletCS.timeDestroy",
       [&] {
         auto c = std::make_unique<game::BulletCS>();
         c->timeDestroy = nan;
         return c;
       }},
      {"GunCS.timeNextTurn",
       [&] {
         auto c = std::make_unique<game::GunCS>();
         // Exactly one problem is expected per case, so the gun also gets a bullet path, leaving
         // the NaN as the one thing meant to be wrong with it.
         c->prefBullet.path = "x.json";
         c->timeNextTurn = nan;
         return c;
       }},
      {"SpearCS.delay",
       [&] {
         auto c = std::make_unique<game::SpearCS>();
         c->delay = nan;
         return c;
       }},
      {"SpearCS.dir",
       [&] {
         auto c = std::make_unique<game::SpearCS>();
         // One NaN axis is enough to spoil a vector. This case puts it in x, and
         // AddForceAuto.direction below puts it in y.
         c->dir = {nan, 0};
         return c;
       }},
      {"stamping.timeMoveTop",
       [&] {
         auto c = std::make_unique<game::stamping>();
         c->timeMoveTop = nan;
         return c;
       }},
      {"DropWooden.timeDrop",
       [&] {
         auto c = std::make_unique<game::DropWooden>();
         c->timeDrop = nan;
         return c;
       }},
      {"DropItem.timeDelay",
       [&] {
         auto c = std::make_unique<game::DropItem>();
         c->timeDelay = nan;
         return c;
       }},
      {"MushRoom.mutiJump",
       [&] {
         auto c = std::make_unique<game::MushRoom>();
         c->mutiJump = nan;
         return c;
       }},
      {"MushroomCS.impulse",
       [&] {
         auto c = std::make_unique<game::MushroomCS>();
         c->impulse = nan;
         return c;
       }},
      {"AddForceAuto.direction",
       [&] {
         auto c = std::make_unique<game::AddForceAuto>();
         c->direction = {0, nan};
         return c;
       }},
      {"AutoRotation.angle",
       [&] {
         auto c = std::make_unique<game::AutoRotation>();
         c->angle = nan;
         return c;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::FieldProblem> problems;
    // The component is a temporary attached to no object, so CheckFields has to work from the
    // component's own fields. The problems vector outlives it and is read afterwards.
    c.make()->CheckFields(problems);
    ASSERT_EQ(problems.size(), 1u);
    // CheckFields reports the bare field name, so the part up to the dot is cut off:
    // "stamping.timeMoveTop" becomes "timeMoveTop".
    const std::string field = std::string(c.name).substr(std::string(c.name).find('.') + 1);
    EXPECT_EQ(problems[0].field, field);
    EXPECT_NE(problems[0].message.find("NaN"), std::string::npos) << problems[0].message;
  }
}

TEST(RefusedValuesInTemplates, ABulletOfSpeedZeroIsNotMade) {
  engine::Engine e;
  game::RegisterAllTypes(e.types());
  engine::PhysicsWorld world(e);
  const json doc = {
      {"root", {{"template", "templates/mechanisms/Bullet.json"}, {"overrides", {{"BulletCS.speed", 0}}}}}};
  const engine::InstantiateResult r = engine::Templates::InstantiateDocument(e, doc, "a bullet");
  EXPECT_FALSE(r.ok());
  // A template document calls it a "field" where a level says "property", but both give the full
  // key with the component's type in front.
  EXPECT_NE(r.ErrorText().find("field \"BulletCS.speed\": must be more than 0 units per second, got 0"),
            std::string::npos)
      << r.ErrorText();
}

}  // namespace
