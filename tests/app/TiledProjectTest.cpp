// The Tiled project made from the templates and components: each placeable class with its
// components' fields as typed members under the loader's names, enums as drop-downs, and
// nothing an author must not set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../game/frame/FrameTestSupport.h"
#include "app/TiledProject.h"
#include "game/play/GameManager.h"

namespace {

using nlohmann::json;

// Builds the project anew for each test from the game's level load options, parses its JSON text
// and checks the property types listed there. The two lookups search by name and give null when
// nothing matches, so the same call proves that a field is present or that it was left out. An
// enum member is followed in two steps: its propertyType names another entry in the same list, and
// that entry holds the values. The separate object types text is searched as plain text.
class TiledProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    built = app::BuildTiledProject(game::GameManager::LevelLoadOptions());
    project = json::parse(built.project);
  }
  const json* Type(const std::string& name) const {
    // The loop variable must stay a reference: its address is returned, and a pointer to a copy
    // would dangle. The result points into the fixture's parsed document and is valid only while
    // that is unchanged.
    for (const json& t : project["propertyTypes"])
      if (t["name"] == name) return &t;
    return nullptr;
  }
  const json* Member(const std::string& type, const std::string& name) const {
    const json* t = Type(type);
    // Null therefore means that either the type or the member is absent.
    if (t == nullptr) return nullptr;
    for (const json& m : (*t)["members"])
      if (m["name"] == name) return &m;
    return nullptr;
  }
  app::TiledProject built;
  json project;
};

TEST_F(TiledProjectTest, EveryPlaceableTemplateIsAnObjectClass) {
  // The streamed front() is evaluated only when the check fails, which is when the list has an
  // entry, so it is never called on an empty list.
  EXPECT_TRUE(built.errors.empty()) << built.errors.front();
  for (const char* cls : {"Ball", "CheckPoint", "Coin", "Gate", "Ground", "Heart", "OutOfBounds"}) {
    const json* t = Type(cls);
    ASSERT_NE(t, nullptr) << cls;
    EXPECT_EQ((*t)["useAs"], json::array({"object"})) << cls;
    // The closing quote is part of the search, so a longer class name that merely begins the same
    // does not count as a match.
    EXPECT_NE(built.objectTypes.find(std::string("<objecttype name=\"") + cls + "\""), std::string::npos)
        << cls;
  }
  EXPECT_EQ(std::count(built.classes.begin(), built.classes.end(), "Map"), 0)
      << "the map's root is no object";
  EXPECT_EQ(std::count(built.classes.begin(), built.classes.end(), "HUD"), 0)
      << "only templates levels place";
  std::set<int> ids;
  // An insert reports false in second when the id is already in the set, so a repeated id fails
  // here and prints the name of the later type.
  for (const json& t : project["propertyTypes"])
    EXPECT_TRUE(ids.insert(t["id"].get<int>()).second) << t["name"];
}

TEST_F(TiledProjectTest, MembersCarryTheLoadersNamesTypesAndTheTemplatesDefaults) {
  const json* amount = Member("Coin", "CoinCS.amount");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ((*amount)["type"], "int");
  EXPECT_EQ((*amount)["value"], 50);
  EXPECT_NE(built.objectTypes.find("name=\"CoinCS.amount\" type=\"int\" default=\"50\""), std::string::npos);
  const json* sprite = Member("Coin", "SpriteRenderer.sprite");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ((*sprite)["type"], "file");
  EXPECT_EQ((*sprite)["value"], "../art/objects/coin.svg") << "relative to data/levels, where the project is";
  const json* drag = Member("Ball", "Rigidbody2D.linearDrag");
  ASSERT_NE(drag, nullptr);
  // 3.5 has an exact binary form, so comparing without a tolerance is sound.
  EXPECT_EQ((*drag)["value"], 3.5);
  const json* body = Member("Ball", "Rigidbody2D.bodyType");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ((*body)["type"], "string");
  EXPECT_EQ((*body)["value"], "Dynamic");
  const json* bodyEnum = Type((*body)["propertyType"].get<std::string>());
  ASSERT_NE(bodyEnum, nullptr);
  EXPECT_EQ((*bodyEnum)["type"], "enum");
  // JSON arrays compare element by element, so the order of the values is checked as well as their
  // names.
  EXPECT_EQ((*bodyEnum)["values"], json::array({"Dynamic", "Kinematic", "Static"}));
}

TEST_F(TiledProjectTest, WhatTheShapeOrTheTemplateSetsIsLeftOut) {
  EXPECT_EQ(Member("Coin", "CircleCollider2D.radius"), nullptr) << "an ellipse sets it";
  EXPECT_EQ(Member("Ground", "EdgeCollider2D.points"), nullptr) << "the polygon sets it";
  EXPECT_EQ(Member("Gate", "GateCS.anim"), nullptr) << "points inside the gate's template";
  EXPECT_NE(Member("Gate", "GateCS.soundOpen"), nullptr);
  // grassfield/Ground.json and factory/Ground.json draw differently: no one default for both.
  EXPECT_EQ(Member("Ground", "PolygonRenderer.texture"), nullptr);
  EXPECT_NE(Member("Ground", "PolygonRenderer.edge"), nullptr);
}

TEST_F(TiledProjectTest, TheMapClassHoldsTheMapProperties) {
  const json* map = Type("Map");
  ASSERT_NE(map, nullptr);
  EXPECT_EQ((*map)["useAs"], json::array({"map"}));
  const json* origin = Member("Map", "worldOrigin");
  ASSERT_NE(origin, nullptr);
  EXPECT_EQ((*Type((*origin)["propertyType"].get<std::string>()))["values"],
            json::array({"BottomLeft", "Center", "TopLeft"}));
  const json* theme = Member("Map", "theme");
  ASSERT_NE(theme, nullptr) << "the root component's fields go bare";
  EXPECT_EQ((*Type((*theme)["propertyType"].get<std::string>()))["values"],
            json::array({"GrassField", "Factory"}));
  EXPECT_NE(Member("Map", "rightBoundary"), nullptr);
}

}  // namespace
