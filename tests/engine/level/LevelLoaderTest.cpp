// Levels from Tiled maps: the conversion to world units, properties, references, templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "LevelFixture.h"
#include "engine/level/LevelFrame.h"
#include "engine/level/LevelObject.h"
#include "engine/level/LevelTemplates.h"
#include "engine/level/TiledMap.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"

namespace {

using leveltest::FixtureMap;
using leveltest::FixtureProbe;

// Builds a bare Tiled object for the frame tests. Position and size are map pixels with y pointing
// down, and rot is in degrees, clockwise on screen. The id is fixed at 1, and class, name and
// points stay at their defaults, so a polygon test has to fill in the points itself.
engine::TiledObject Obj(engine::TiledShape shape, double x, double y, double w = 0, double h = 0,
                        double rot = 0) {
  engine::TiledObject o;
  o.id = 1;
  o.shape = shape;
  o.x = x;
  o.y = y;
  o.width = w;
  o.height = h;
  o.rotation = rot;
  return o;
}

// One conversion: the map pixel (px, py) must land on the world point (wx, wy) when the world
// origin is the named one.
struct PointCase {
  const char* origin;
  double px, py;
  float wx, wy;
};

// One unit is 64 pixels and y changes direction. With BottomLeft, (96, 160) px gives x = 96 / 64 =
// 1.5 and y = (320 - 160) / 64 = 2.5. With Center the top left pixel is half a map away, at (-5,
// 2.5). With TopLeft a point inside the map has a negative y, as in (128, 64) px to (2, -1).
TEST(LevelFrame, PointsFlipYAndFollowTheWorldOrigin) {
  // A 10 x 5 tile map: 640 x 320 pixels, 10 x 5 units.
  const PointCase cases[] = {
      {"BottomLeft", 0, 320, 0, 0}, {"BottomLeft", 64, 0, 1, 5}, {"BottomLeft", 96, 160, 1.5f, 2.5f},
      {"Center", 320, 160, 0, 0},   {"Center", 0, 0, -5, 2.5f},  {"TopLeft", 128, 64, 2, -1},
  };
  for (const PointCase& c : cases) {
    engine::LevelFrame frame;
    // Takes the map size in pixels, not in tiles. The result is asserted because a frame that
    // refused its origin has nothing meaningful to place with.
    ASSERT_TRUE(frame.Set(640, 320, c.origin));
    const engine::LevelPlacement p = frame.Place(Obj(engine::TiledShape::Point, c.px, c.py));
    EXPECT_NEAR(p.position.x, c.wx, 1e-5f) << c.origin << " " << c.px << "," << c.py;
    EXPECT_NEAR(p.position.y, c.wy, 1e-5f) << c.origin << " " << c.px << "," << c.py;
  }
  engine::LevelFrame frame;
  // An unknown origin name is refused through the return value. The WorldOrigin case of the
  // validation tests sees the same name reported as a level error.
  EXPECT_FALSE(frame.Set(640, 320, "Middle"));
}

// Tiled turns a rectangle about its top left corner, while a placement gives the centre. The
// corner must therefore stay put and the centre has to move with the angle.
TEST(LevelFrame, RotatedRectangleTurnsAboutItsTopLeftCorner) {
  engine::LevelFrame frame;
  frame.Set(640, 320, "BottomLeft");
  // 128 x 64 box at (64, 64), no turn: centre (128, 96) px = (2, 3.5) units.
  engine::LevelPlacement flat = frame.Place(Obj(engine::TiledShape::Rectangle, 64, 64, 128, 64, 0));
  EXPECT_NEAR(flat.position.x, 2.0f, 1e-5f);
  EXPECT_NEAR(flat.position.y, 3.5f, 1e-5f);
  EXPECT_FLOAT_EQ(flat.angle, 0);
  // Turned 90 degrees clockwise on screen about (64, 64): the box now hangs down-left of
  // the corner, centre (32, 128) px = (0.5, 3) units, and turns -90 degrees in the world.
  engine::LevelPlacement turned = frame.Place(Obj(engine::TiledShape::Rectangle, 64, 64, 128, 64, 90));
  // The centre lies (64, 32) px from the corner. A quarter turn clockwise with y down makes that
  // (-32, 64), so the centre is at (32, 128) px: 32 / 64 = 0.5 and (320 - 128) / 64 = 3.
  EXPECT_NEAR(turned.position.x, 0.5f, 1e-5f);
  EXPECT_NEAR(turned.position.y, 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(turned.angle, -90.0f);
  // The size remains that of the unturned box, 128 / 64 by 64 / 64. The turn is carried by the
  // angle alone; swapping the sides as well would apply it twice.
  EXPECT_NEAR(turned.size.x, 2.0f, 1e-6f);
  EXPECT_NEAR(turned.size.y, 1.0f, 1e-6f);
}

// The same triangle goes in with both windings and has to come out with a positive signed area
// each time, which means counter-clockwise with y up.
TEST(LevelFrame, PolygonsComeOutCounterClockwiseWhateverTheirWinding) {
  engine::LevelFrame frame;
  frame.Set(640, 320, "BottomLeft");
  // Right, then down the screen: clockwise on screen, clockwise again once y flips.
  engine::TiledObject a = Obj(engine::TiledShape::Polygon, 64, 64);
  // Points are pixel offsets from the object's own position, so (64, 64) here becomes the offset
  // (1, -1) in units, with y flipped.
  a.points = {{0, 0}, {64, 0}, {64, 64}};
  engine::TiledObject b = a;
  std::reverse(b.points.begin(), b.points.end());
  for (const engine::TiledObject& o : {a, b}) {
    const engine::LevelPlacement p = frame.Place(o);
    EXPECT_GT(engine::SignedArea(p.points), 0.0f);
    ASSERT_EQ(p.points.size(), 3u);
    // Looked up by value and not by index, because bringing the winding round may change the order
    // of the points.
    EXPECT_NE(std::find(p.points.begin(), p.points.end(), engine::Vec2{1, -1}), p.points.end());
    // The position is that of the object itself, (64, 64) px to (1, 4) units, not the middle of
    // the triangle. The points stay relative to it.
    EXPECT_NEAR(p.position.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.position.y, 4.0f, 1e-6f);
  }
  // A polyline keeps its order: it has no inside.
  engine::TiledObject line = a;
  line.shape = engine::TiledShape::Polyline;
  // The last point drawn, (64, 64) px, is still the last one. Reversing a polyline would swap its
  // start and its end.
  EXPECT_EQ(frame.Place(line).points.back(), (engine::Vec2{1, -1}));
}

// Gives these tests their own suite name over the shared fixture, from which they take the engine,
// the options and the physics world.
class LevelLoad : public leveltest::LevelTest {};

// A class name, the extra folders to search, and the template path that the search must settle on.
struct ClassCase {
  const char* cls;
  std::vector<std::string> classFolders;
  const char* expected;
};

// The template folder itself is tried first, so Crate resolves to the plain file although props
// has one too. After that the class folders are tried in order, and a folder without the class is
// passed over.
TEST_F(LevelLoad, ClassesAreFoundInTheirFoldersAfterTheTemplateFolderItself) {
  // templates/props holds Barrel and a Crate of its own; templates/Crate.json is the plain one.
  const ClassCase cases[] = {
      {"Barrel", {"props"}, "templates/props/Barrel.json"},
      {"Barrel", {"none", "props"}, "templates/props/Barrel.json"},
      {"Barrel", {}, "templates/Barrel.json"},  // not found: the plain path names what is missing
      {"Crate", {"props"}, "templates/Crate.json"},
      {"Lever2", {"props"}, "templates/Lever2.json"},
  };
  // The answer is a path, not a promise that the file exists: Barrel without folders and Lever2
  // both yield the plain path of a file that is not there, so that a later error can name it.
  for (const ClassCase& c : cases)
    EXPECT_EQ(engine::LevelTemplatePath(engine, "templates", "", c.cls, c.classFolders), c.expected)
        << c.cls << " with " << c.classFolders.size() << " folder(s)";
}

// Works on the map as read, before templates of the engine or components come into it. Offsets of
// nested layers must already be added to the object's position here, since later steps see a flat
// list of objects.
TEST_F(LevelLoad, GroupOffsetsAddUpAndHiddenLayersAndObjectsAreLeftOut) {
  std::vector<engine::LevelError> errors;
  const engine::TiledMap map = engine::ReadTiledMap("levels/test/00.tmj", errors);
  ASSERT_TRUE(errors.empty()) << engine::LevelErrorText(errors);
  const engine::TiledObject* coin = map.FindObject(3);
  ASSERT_NE(coin, nullptr);
  EXPECT_DOUBLE_EQ(coin->x, 96.0);  // 0 + group 64 + layer 32
  // The layer is the path of names from the outer group down to the object's own layer, joined
  // with slashes.
  EXPECT_EQ(coin->layer, "Things/Pickups");
  EXPECT_EQ(coin->cls, "Coin") << "the class comes from the template";
  EXPECT_EQ(coin->shape, engine::TiledShape::Point);
  EXPECT_EQ(map.FindObject(7), nullptr) << "hidden object";
  EXPECT_EQ(map.FindObject(8), nullptr) << "object of a hidden layer";
  EXPECT_EQ(map.FindObject(5)->cls, "Switch") << "Tiled 1.9 writes the class as \"class\"";
}

// Object 6 takes its class and size from its Tiled template. A property set on the instance
// replaces the template's value of the same name, and those it does not mention come through
// unchanged.
TEST_F(LevelLoad, XmlTemplateGivesShapeAndPropertiesAndTheInstanceWins) {
  std::vector<engine::LevelError> errors;
  const engine::TiledMap map = engine::ReadTiledMap("levels/test/00.tmj", errors);
  ASSERT_TRUE(errors.empty()) << engine::LevelErrorText(errors);
  const engine::TiledObject* pad = map.FindObject(6);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->cls, "Switch");
  EXPECT_EQ(pad->name, "Pad");
  EXPECT_DOUBLE_EQ(pad->width, 128.0);
  ASSERT_NE(pad->FindProperty("FixtureProbe.amount"), nullptr);
  EXPECT_EQ(pad->FindProperty("FixtureProbe.amount")->value, 9);
  const engine::TiledObject* rich = map.FindObject(4);
  // The template says 5, as the plain coin shows in the next test, and this instance says 100. Its
  // label is not set on the instance, so the template's text remains.
  EXPECT_EQ(rich->FindProperty("FixtureProbe.amount")->value, 100);
  EXPECT_EQ(rich->FindProperty("FixtureProbe.label")->value, "from template");
}

// Follows property values into component fields: numbers, texts, colours, files, a nested struct
// and references to other objects. References can point either way in the map, so linking needs
// the target objects to exist first.
TEST_F(LevelLoad, PropertiesOverrideFieldsAndReferencesLinkObjects) {
  engine::LevelLoadResult r = engine::LoadLevel(engine, "levels/test/00.tmj", options);
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  // Objects 7 and 8 were dropped by the reader for being hidden, and must not turn up among the
  // objects made.
  ASSERT_EQ(r.objects.size(), 6u);
  // Looks up by Tiled id. at() throws for an id that was not made, which fails the test rather
  // than handing back a null object.
  auto probe = [&](int id) { return r.objects.at(id)->GetComponent<FixtureProbe>(); };
  EXPECT_EQ(probe(3)->amount, 5) << "the template's value";
  EXPECT_EQ(probe(4)->amount, 100) << "the instance's value wins";
  EXPECT_EQ(probe(4)->label, "from template");
  EXPECT_EQ(r.objects.at(4)->name(), "Rich coin");
  EXPECT_EQ(r.objects.at(3)->name(), "Coin");

  FixtureProbe* lever = probe(5);
  ASSERT_EQ(lever->lstObj.size(), 2u);
  // Compared by address: the reference must lead to the very object made for that id, and the
  // index in the property name decides the place in the list.
  EXPECT_EQ(lever->lstObj[0].Get(), r.objects.at(3));
  EXPECT_EQ(lever->lstObj[1].Get(), r.objects.at(4));
  EXPECT_EQ(lever->target.Get(), r.objects.at(6));
  EXPECT_EQ(lever->art.path, "art/mark.svg") << "file paths are made relative to the data folder";
  EXPECT_NEAR(lever->tint.r, 1.0f, 1e-6f);
  EXPECT_NEAR(lever->tint.g, 0.0f, 1e-6f);
  EXPECT_NEAR(lever->tint.a, 128.0f / 255.0f, 1e-6f) << "Tiled's #AARRGGBB";
  EXPECT_TRUE(lever->on);
  EXPECT_FLOAT_EQ(lever->speed, 2.5f);
  EXPECT_EQ(lever->price.amount, 300);
  EXPECT_NEAR(lever->price.tint.a, 128.0f / 255.0f, 1e-6f) << "a colour member is Tiled's #AARRGGBB too";
  EXPECT_EQ(lever->price.art.path, "art/mark.svg") << "a file member is relative to the map too";

  // Properties of the map itself go to a component on the level's root, as object properties go to
  // components of their object.
  auto* map = r.root->GetComponent<FixtureMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_FLOAT_EQ(map->rightBoundary, 18.5f);
  EXPECT_EQ(map->theme, "GrassField");
  EXPECT_EQ(map->levelMap, 0);
  EXPECT_EQ(map->hero.Get(), r.objects.at(4));
  // Objects 5 and 6 are both of class Switch; the lookup gives back 5.
  EXPECT_EQ(r.FindByClass("Switch"), r.objects.at(5));
}

TEST_F(LevelLoad, StructListMembersThatAreObjectsBecomeReferences) {
  // The lever's "FixtureProbe.lstSwitchCode[i]" are class properties {switchBase, status}:
  // switchBase is a bare object id in Tiled, a reference once loaded.
  engine::LevelLoadResult r = engine::LoadLevel(engine, "levels/test/00.tmj", options);
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  const FixtureProbe* lever = r.objects.at(5)->GetComponent<FixtureProbe>();
  ASSERT_EQ(lever->lstSwitchCode.size(), 2u);
  EXPECT_EQ(lever->lstSwitchCode[0].switchBase.Get(), r.objects.at(3));
  EXPECT_TRUE(lever->lstSwitchCode[0].status);
  EXPECT_EQ(lever->lstSwitchCode[1].switchBase.Get(), r.objects.at(6))
      << "an object made from a Tiled template";
  EXPECT_FALSE(lever->lstSwitchCode[1].status) << "a member without a value keeps its default";
}

TEST_F(LevelLoad, ALayerPropertyPutsTheObjectOnThatNamedLayer) {
  std::ifstream in(leveltest::FixtureDir() / "levels/test/00.tmj");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json map = nlohmann::json::parse(text.str());
  // The path to the lever: third top-level layer, its second child, first object. The assert on
  // the id stops the test if the fixture is rearranged and another object sits there.
  nlohmann::json& lever = map["layers"][2]["layers"][1]["objects"][0];
  ASSERT_EQ(lever["id"], 5);
  lever["properties"].push_back({{"name", "layer"}, {"type", "string"}, {"value", "Bound"}});
  // The edited map is planned from text but under the fixture's path, because its templates and
  // files are named relative to the map.
  engine::LevelLoadResult r = engine::InstantiateLevel(
      engine, engine::PlanLevelText(engine, map.dump(), "levels/test/00.tmj", options));
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  // Layers count from zero: Default is 0, Ground 1, Bound 2. The pad beside it has no such
  // property and stays on 0.
  EXPECT_EQ(r.objects.at(5)->layer(), 2) << "the fixture's settings name Bound third";
  EXPECT_EQ(r.objects.at(6)->layer(), 0);
}

// A template brings the collider component and the Tiled shape gives it its measurements: a
// rectangle sets the box size, a polygon the points of the edge.
TEST_F(LevelLoad, ShapesFillTheTemplatesColliders) {
  engine::LevelLoadResult r = engine::LoadLevel(engine, "levels/test/00.tmj", options);
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  // The lever: a 128 x 64 px box at (512 + 64, 384) px in a 10-tile-high map.
  engine::GameObject& lever = *r.objects.at(5);
  // The left edge is at 576 px and half the width is 64, so x = 640 / 64 = 10. The middle is 384 +
  // 32 = 416 px down a map of 640 px, so y = 224 / 64 = 3.5.
  EXPECT_NEAR(lever.transform().position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(lever.transform().position().y, 3.5f, 1e-5f);
  EXPECT_EQ(lever.GetComponent<engine::BoxCollider2D>()->size(), (engine::Vec2{2, 1}));
  engine::GameObject& floor = *r.objects.at(1);
  EXPECT_EQ(floor.tag(), "Ground");
  auto* edge = floor.GetComponent<engine::EdgeCollider2D>();
  ASSERT_NE(edge, nullptr);
  // The floor is a polygon, so the edge closes from the last point back to the first.
  EXPECT_TRUE(edge->loop());
  EXPECT_TRUE(edge->hasShapes());
  EXPECT_GT(engine::SignedArea(edge->points()), 0.0f);
  // A ray from (5, 8) straight down, at most 20 units long. It meets the floor's top at y = 3
  // after 5 units, which shows that the points reached the physics world and not just the
  // component.
  const engine::RaycastHit2D hit = world.Raycast({5, 8}, {0, -1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, edge);
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-4f);
  auto* info = r.root->GetComponent<engine::LevelInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->levelFile, "levels/test/00.tmj");
  EXPECT_EQ(info->worldMax, (engine::Vec2{20, 10}));
}

}  // namespace

namespace {

TEST_F(LevelLoad, ALeftWallStandsAlongTheMapsLeftEdgeWhenAsked) {
  // The fixture map is 20 x 10 units from the world origin.
  engine::LevelLoadResult plain = engine::LoadLevel(engine, "levels/test/00.tmj", options);
  ASSERT_TRUE(plain.ok()) << plain.ErrorText();
  EXPECT_EQ(plain.root->transform().Find(engine::kLevelWallName), nullptr) << "no wall unless asked";
  // Destroy takes effect with the next frame. Running one clears the first level away, so the rays
  // further down meet the second level's colliders and not leftovers.
  engine.Destroy(plain.root);
  engine.Frame(0.02f);

  options.leftWallTemplate = "templates/Wall.json";
  engine::LevelLoadResult r = engine::LoadLevel(engine, "levels/test/00.tmj", options);
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  engine::Transform* wall = r.root->transform().Find(engine::kLevelWallName);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->gameObject().layer(), 1) << "the template's layer";
  const auto* box = wall->gameObject().GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  // The wall reaches past the map by the same amount below and above, hence twice the reach on top
  // of the map's 10 units. Its centre is therefore still at half the map's height.
  EXPECT_EQ(box->size(), (engine::Vec2{engine::kLevelWallThickness, 10 + 2 * engine::kLevelWallReach}));
  // Half a thickness to the left of x = 0, so that the right face lies exactly on the map's edge
  // and takes nothing from the playing area.
  EXPECT_NEAR(wall->position().x, -0.5f * engine::kLevelWallThickness, 1e-5f);
  EXPECT_NEAR(wall->position().y, 5.0f, 1e-5f);
  // Its inner face is the map's left edge, all the way up.
  for (float y : {0.5f, 5.0f, 10.0f + engine::kLevelWallReach - 1.0f}) {
    // Cast leftwards from inside the map. The highest of the three rays runs one unit below the
    // top of the wall, well above the map itself.
    const engine::RaycastHit2D hit = world.Raycast({3, y}, {-1, 0}, 10);
    ASSERT_TRUE(hit) << "at y = " << y;
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);
  }
  // The map's own objects keep their ids and places.
  EXPECT_EQ(r.objects.at(5)->GetComponent<engine::LevelObject>()->tiledId, 5);
  EXPECT_NEAR(r.objects.at(5)->transform().position().x, 10.0f, 1e-5f);
  EXPECT_EQ(wall->gameObject().GetComponent<engine::LevelObject>(), nullptr) << "no map object";
}

// A wall template that lacks the box and one that does not exist are both found while planning, so
// no level is half built when the error appears.
TEST_F(LevelLoad, ALeftWallTemplateWithoutABoxIsAnError) {
  struct Case {
    const char* wall;
    const char* says;
  };
  for (const Case& c :
       {Case{"templates/Coin.json", "has no BoxCollider2D"}, Case{"templates/Nope.json", "Nope"}}) {
    options.leftWallTemplate = c.wall;
    const engine::LevelPlan plan = engine::PlanLevel(engine, "levels/test/00.tmj", options);
    ASSERT_FALSE(plan.ok()) << c.wall;
    EXPECT_NE(engine::LevelErrorText(plan.errors).find(c.says), std::string::npos)
        << engine::LevelErrorText(plan.errors);
  }
}

// Reads the file afresh on each call, so edits made by one test never reach another. Parsing
// throws if the text is empty or malformed, which fails the calling test.
nlohmann::json FixtureMapJson() {
  std::ifstream in(leveltest::FixtureDir() / "levels/test/00.tmj");
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

/// The fixture map with the lever (object 5) given one more property.
engine::LevelPlan PlanWithLeverProperty(engine::Engine& e, const engine::LevelOptions& o,
                                        nlohmann::json prop) {
  nlohmann::json map = FixtureMapJson();
  // The lever's place in the layers is written out by index, so moving it in the fixture means
  // changing this line too.
  map["layers"][2]["layers"][1]["objects"][0]["properties"].push_back(std::move(prop));
  return engine::PlanLevelText(e, map.dump(), "levels/test/00.tmj", o);
}

}  // namespace

// Tiled has no vector type: a class of members x and y (a custom type "Vec2") fills one.
TEST_F(LevelLoad, AClassOfXAndYFillsAVectorField) {
  // Good values are loaded and compared, bad ones have to be refused with the object, the property
  // and the member named. A lone x of 3 gives (3, 0).
  struct Case {
    nlohmann::json value;
    engine::Vec2 expected;
    const char* error;  // "" when it loads
  };
  const Case cases[] = {{{{"x", 1.5}, {"y", -2}}, {1.5f, -2.0f}, ""},
                        {{{"x", 3}}, {3.0f, 0.0f}, ""},
                        {{{"x", "fast"}}, {}, "member \"x\" is not a number"},
                        {{{"x", 1}, {"w", 2}}, {}, "a vector has the members x and y, not \"w\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    const engine::LevelPlan plan = PlanWithLeverProperty(
        engine, options,
        {{"name", "FixtureProbe.push"}, {"type", "class"}, {"propertytype", "Vec2"}, {"value", c.value}});
    // A case with an error text ends at the plan; there is no level to make or to clean up.
    if (*c.error) {
      const std::string text = engine::LevelErrorText(plan.errors);
      EXPECT_NE(text.find("object 5 \"Lever\": property \"FixtureProbe.push\""), std::string::npos) << text;
      EXPECT_NE(text.find(c.error), std::string::npos) << text;
      continue;
    }
    engine::LevelLoadResult r = engine::InstantiateLevel(engine, plan);
    ASSERT_TRUE(r.ok()) << r.ErrorText();
    EXPECT_EQ(r.objects.at(5)->GetComponent<FixtureProbe>()->push, c.expected);
    // Removed at once and not with the next frame, since the next case builds its level in the
    // same engine.
    engine.DestroyImmediate(*r.root);
  }
}

// Templates kept by kind: a class found neither in the theme's folder nor in the template
// folder itself is looked for in the kind folders, in order; a class of the template folder
// keeps its own.
TEST_F(LevelLoad, KindFoldersHoldTheTemplatesOfClassesFoundNowhereElse) {
  nlohmann::json map = FixtureMapJson();
  // A point at pixel (64, 64) whose class has no template in the usual places. The id 30 is clear
  // of the fixture's own ids, because a repeated id is an error in itself.
  map["layers"][2]["layers"][1]["objects"].push_back({{"id", 30},
                                                      {"name", "Gadget"},
                                                      {"type", "Gadget"},
                                                      {"point", true},
                                                      {"x", 64},
                                                      {"y", 64},
                                                      {"width", 0},
                                                      {"height", 0},
                                                      {"rotation", 0},
                                                      {"visible", true}});
  const std::string text = map.dump();
  const engine::LevelPlan without = engine::PlanLevelText(engine, text, "levels/test/00.tmj", options);
  EXPECT_NE(engine::LevelErrorText(without.errors).find("unknown class \"Gadget\""), std::string::npos);

  // The first folder does not supply the class, so the search has to go on to the second.
  options.classFolders = {"elsewhere", "kinds"};
  engine::LevelLoadResult r =
      engine::InstantiateLevel(engine, engine::PlanLevelText(engine, text, "levels/test/00.tmj", options));
  ASSERT_TRUE(r.ok()) << r.ErrorText();
  EXPECT_EQ(r.objects.at(30)->GetComponent<FixtureProbe>()->label, "gadget");
  EXPECT_EQ(r.objects.at(3)->GetComponent<FixtureProbe>()->label, "from template")
      << "templates/Coin.json with its Tiled template, not kinds/Coin.json";
}
