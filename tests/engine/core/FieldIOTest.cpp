// The one field reader and writer: plain structs need no component, strict mode refuses what
// hand-written data gets wrong, lenient mode repairs what a saved record holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FieldIO.h"

namespace {

using nlohmann::json;

// Reads JSON into plain structs and writes them back, once in strict and once in lenient mode.
// Each struct lists its members in a Fields method, and the same listing drives both directions. A
// table of documents gives the error text and the resulting count for each mode; separate tests
// cover enum numbers without a name, the prefix put before field names, the exact text written and
// a full round trip. Errors are collected in a list, and the reader's return value tells whether
// there were any.
enum class Kind { Small, Big };

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed before it and opened again after. It must also come before the first read or
// write that uses the enum's names.
template <>
struct engine::EnumNames<Kind> {
  static constexpr std::array<std::pair<Kind, std::string_view>, 2> names{
      {{Kind::Small, "Small"}, {Kind::Big, "Big"}}};
};

namespace {

struct Item {
  int amount = 1;
  Kind kind = Kind::Small;
  // The order of these calls is the order of the keys in the written text, which the write test
  // compares exactly. The strings are the JSON keys, and errors use them too.
  void Fields(engine::FieldVisitor& f) {
    f("amount", amount);
    f("kind", kind);
  }
};

struct Shelf {
  std::string label = "shelf";
  std::vector<Item> items;
  void Fields(engine::FieldVisitor& f) {
    f("label", label);
    f("items", items);
  }
};

/// Not a component: the reader takes any struct with `Fields`.
struct Store {
  // The table's documents give a count of 2 or 3, so a 7 after reading shows that the default was
  // kept.
  int count = 7;
  float weight = 0.1f;
  bool open = true;
  // Not the enum's first value, so a kept default can be told apart from a zeroed field.
  Kind kind = Kind::Big;
  Shelf shelf;
  engine::Ref<engine::GameObject> keeper;
  void Fields(engine::FieldVisitor& f) {
    f("count", count);
    f("weight", weight);
    f("open", open);
    f("kind", kind);
    f("shelf", shelf);
    f("keeper", keeper);
  }
};

// Joins all errors into one text, so a case can look for its message without depending on how many
// errors there are or where they stand.
std::string Text(const std::vector<engine::LoadError>& errors) {
  std::string s;
  for (const auto& e : errors) s += e.ToString() + "\n";
  return s;
}

struct ModeCase {
  const char* name;
  const char* doc;
  const char* strictError;   // "" for none
  const char* lenientError;  // "" for none
  int countAfterStrict;
  int countAfterLenient;
};

class ReadModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ReadModes, StrictRefusesAndLenientRepairs) {
  const ModeCase& c = GetParam();
  for (const bool strict : {true, false}) {
    // Each mode starts from a new struct and an empty error list, so nothing the strict read
    // stored or reported can reach the lenient check.
    Store s;
    std::vector<engine::LoadError> errors;
    const bool ok = engine::ReadFields(
        s, json::parse(c.doc),
        {.mode = strict ? engine::FieldMode::Strict : engine::FieldMode::Lenient, .file = "store.json"},
        errors);
    const std::string expected = strict ? c.strictError : c.lenientError;
    const std::string text = Text(errors);
    // The return value must be true exactly when no error is expected. A lenient read that kept a
    // default therefore still returns false, while an unknown key passes in lenient mode.
    EXPECT_EQ(ok, expected.empty()) << (strict ? "strict: " : "lenient: ") << text;
    if (!expected.empty()) {
      // Only a part of the message has to match, so a case may give just the words that matter to
      // it.
      EXPECT_NE(text.find(expected), std::string::npos) << (strict ? "strict: " : "lenient: ") << text;
      EXPECT_NE(text.find("store.json"), std::string::npos) << text;
    }
    // Checked even when the read failed. A bad field does not undo the others: with an unknown
    // kind of 9 beside it, a count of 2 is still stored.
    EXPECT_EQ(s.count, strict ? c.countAfterStrict : c.countAfterLenient) << (strict ? "strict" : "lenient");
  }
}

// The numbers sit at the edges. 4294967296 is 2 to the 32nd, which would become 0 if cut to 32
// bits. 1e39 is above the largest float, about 3.4e38, so both modes refuse it; 3e38 fits in a
// float and only strict mode's bound of 1e6 stops it. A weight of -1e6 passes, so the bound itself
// is allowed. The last argument turns each case's name into the test's name, so names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadModes,
    ::testing::Values(
        ModeCase{"Good", R"({"count": 3})", "", "", 3, 3},
        ModeCase{"UnknownKey", R"({"count": 3, "colour": "red"})", "field \"colour\": unknown field", "", 3,
                 3},
        ModeCase{"WrongType", R"({"count": "three"})", "field \"count\": expected a whole number, got a text",
                 "field \"count\": expected a whole number, got a text, kept the default", 7, 7},
        ModeCase{"TooBigForAnInt", R"({"count": 4294967296})", "expected a whole number, got an integer",
                 "kept the default", 7, 7},
        ModeCase{"EnumByName", R"({"count": 2, "kind": "Small"})", "",
                 "field \"kind\": expected a whole number, got a text, kept the default", 2, 2},
        ModeCase{"EnumNumberWithoutName", R"({"count": 2, "kind": 9})", "field \"kind\": unknown value 9",
                 "field \"kind\": unknown value 9", 2, 2},
        ModeCase{"NestedListMemberIsNamedInFull",
                 R"({"shelf": {"items": [{"amount": 1}, {"amount": true}]}})",
                 "field \"shelf.items[1].amount\": expected a whole number, got a boolean",
                 "field \"shelf.items[1].amount\": expected a whole number, got a boolean, kept the default",
                 7, 7},
        ModeCase{"StructOfTheWrongKind", R"({"shelf": [1, 2]})",
                 "field \"shelf\": expected an object, got a list", "kept the default", 7, 7},
        ModeCase{"ReferenceNobodyResolves", R"({"keeper": {"ref": "k"}})",
                 "field \"keeper\": references are not allowed here", "references are not allowed here", 7,
                 7},
        ModeCase{"NotAnObject", R"([1, 2])", "expected an object of fields, got a list",
                 "expected an object of fields, got a list", 7, 7},
        // A finite double past a float's range, and a float far past anything the world
        // draws or simulates: hand-written data refuses both.
        ModeCase{"FloatPastFloatsRange", R"({"count": 2, "weight": 1e39})",
                 "field \"weight\": expected a number",
                 "field \"weight\": expected a number, got a number, kept the default", 2, 2},
        ModeCase{"FloatOutOfTheWorldsRange", R"({"count": 2, "weight": 3e38})",
                 "field \"weight\": out of range: 3e+38 (numbers in data stay within 1e6 either way)", "", 2,
                 2},
        ModeCase{"FloatAtTheBound", R"({"count": 2, "weight": -1e6})", "", "", 2, 2}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST(ReadModes, LenientKeepsAnEnumNumberWithoutNameForTheOwnersRepair) {
  Store s;
  std::vector<engine::LoadError> errors;
  engine::ReadFields(s, json::parse(R"({"kind": 9})"), {.mode = engine::FieldMode::Lenient}, errors);
  // The enum holds 9 although no name belongs to it, so code that uses a leniently read enum must
  // be ready for values outside its list.
  EXPECT_EQ(static_cast<int>(s.kind), 9);
  Store strict;
  // Empty options mean strict mode, where the same number is refused and the default Big stays.
  engine::ReadFields(strict, json::parse(R"({"kind": 9})"), {}, errors);
  EXPECT_EQ(strict.kind, Kind::Big);
}

TEST(ReadModes, ThePrefixNamesTheFieldInErrorsAndReferences) {
  Store s;
  std::vector<engine::LoadError> errors;
  std::vector<std::string> refs;
  // With a handler for references set, the keeper is passed to it instead of being reported as not
  // allowed. The handler gets the field's name with the prefix already in front.
  const engine::FieldReadOptions options{
      .file = "a.json",
      .object = "Root/Shop",
      .prefix = "Store.",
      .onRef = [&](std::string id, std::string, std::unique_ptr<engine::RefSlot>, std::string field) {
        refs.push_back(field + "->" + id);
      }};
  engine::ReadFields(s, json::parse(R"({"keeper": {"ref": "k"}, "open": 1})"), options, errors);
  // Only the 1 given for a boolean is an error; the reference adds none.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ToString(),
            "a.json: object \"Root/Shop\": field \"Store.open\": expected true or false, got an integer");
  EXPECT_EQ(refs, std::vector<std::string>{"Store.keeper->k"});
}

TEST(WriteModes, TextKeepsDeclarationOrderAndTheModesEnumForm) {
  Store s;
  s.shelf.items = {{2, Kind::Big}};
  // The weight is written as 0.1, the short form of the float, and not as the longer digits it
  // would show as a double. Without options the enum is written by name.
  EXPECT_EQ(
      engine::WriteFieldsText(s),
      R"({"count":7,"weight":0.1,"open":true,"kind":"Big","shelf":{"label":"shelf","items":[{"amount":2,"kind":"Big"}]},"keeper":null})");
  // Lenient mode writes the enum's number instead: Big is the second value, so 1.
  EXPECT_EQ(
      engine::WriteFieldsText(s, {.mode = engine::FieldMode::Lenient}),
      R"({"count":7,"weight":0.1,"open":true,"kind":1,"shelf":{"label":"shelf","items":[{"amount":2,"kind":1}]},"keeper":null})");
}

TEST(WriteModes, WhatEachModeWritesReadsBackTheSame) {
  Store s;
  s.count = -4;
  // A third has no exact binary form, so it would show digits lost in the text.
  s.weight = 1.0f / 3.0f;
  s.open = false;
  s.kind = Kind::Small;
  // The quotes inside the label must be escaped on writing and restored on reading.
  s.shelf.label = "top \"shelf\"";
  s.shelf.items = {{5, Kind::Big}, {6, Kind::Small}};
  for (const engine::FieldMode mode : {engine::FieldMode::Strict, engine::FieldMode::Lenient}) {
    Store back;
    back.shelf.items.clear();
    std::vector<engine::LoadError> errors;
    // The text is parsed in the mode that wrote it. Lenient text holds enum numbers and lenient
    // reading refuses names, so text written in strict mode would not read back cleanly there.
    const json doc = json::parse(engine::WriteFieldsText(s, {.mode = mode}));
    EXPECT_TRUE(engine::ReadFields(back, doc, {.mode = mode, .onRef = [](auto&&...) {}}, errors))
        << Text(errors);
    EXPECT_EQ(back.count, s.count);
    EXPECT_EQ(back.weight, s.weight) << "a float reads back bit for bit";
    EXPECT_EQ(back.open, s.open);
    EXPECT_EQ(back.kind, s.kind);
    EXPECT_EQ(back.shelf.label, s.shelf.label);
    ASSERT_EQ(back.shelf.items.size(), 2u);
    // One field is checked from each item, and the two items differ in both, so a swapped order
    // would fail.
    EXPECT_EQ(back.shelf.items[0].kind, Kind::Big);
    EXPECT_EQ(back.shelf.items[1].amount, 6);
  }
}

}  // namespace
