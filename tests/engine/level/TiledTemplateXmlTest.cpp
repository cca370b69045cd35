// Tiled's XML object templates (.tx) read into the shape of its JSON ones (.tj).
#include <gtest/gtest.h>

#include <string>

#include "engine/level/TiledTemplateXml.h"

using nlohmann::json;

namespace {

// Hands back both results of a conversion. A caller that expects success may leave error out, and
// the message is then dropped.
json Read(const std::string& text, std::string* error = nullptr) {
  std::string why;
  json j = engine::TemplateXmlToJson(text, why);
  if (error) *error = why;
  return j;
}

TEST(TemplateXml, AnObjectWithEveryKindOfPartReadsAsTiledWritesItInJson) {
  // The text starts directly after the opening bracket because an XML declaration must be the very
  // first thing in a document.
  const json j = Read(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- made by hand -->
<template>
 <tileset firstgid="1" source="../tiles.tsx"/>
 <object name="Gate &amp; Key" type="Gate" width="128" height="64.5" rotation="-90" visible="0">
  <properties>
   <property name="Gate.count" type="int" value="-3"/>
   <property name="Gate.speed" type="float" value="2.25"/>
   <property name="Gate.open" type="bool" value="true"/>
   <property name="Gate.target" type="object" value="12"/>
   <property name="Gate.label" value="&lt;hi&gt; &quot;there&quot;"/>
   <property name="Gate.note">line one
line two</property>
   <property name="Gate.style" type="class" propertytype="Style">
    <properties>
     <property name="size" type="int" value="4"/>
    </properties>
   </property>
  </properties>
  <polygon points="0,0 64,0.5 32,-16"/>
 </object>
</template>
)");
  // Stops here on a failed conversion, since reading a missing key from a const json is undefined.
  ASSERT_TRUE(j.is_object()) << j.dump();
  EXPECT_EQ(j["type"], "template");
  const json& o = j["object"];
  EXPECT_EQ(o["name"], "Gate & Key");
  EXPECT_EQ(o["type"], "Gate");
  EXPECT_EQ(o["width"], 128.0);
  EXPECT_EQ(o["height"], 64.5);
  EXPECT_EQ(o["rotation"], -90.0);
  // The attribute "0" must turn into a boolean: json does not count the number 0 as equal to
  // false.
  EXPECT_EQ(o["visible"], false);
  const json& p = o["properties"];
  // Seven, not eight: the size property belongs to the value of Gate.style and is not listed
  // beside it. The check also guards the indexing below.
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(p[0], (json{{"name", "Gate.count"}, {"type", "int"}, {"value", -3}}));
  EXPECT_EQ(p[1]["value"], 2.25);
  EXPECT_EQ(p[2]["value"], true);
  EXPECT_EQ(p[3]["value"], 12);
  // A property without a type attribute is given the type "string", and its entities are decoded.
  EXPECT_EQ(p[4], (json{{"name", "Gate.label"}, {"type", "string"}, {"value", "<hi> \"there\""}}));
  // Without a value attribute the value is the element's text, line break included.
  EXPECT_EQ(p[5]["value"], "line one\nline two");
  EXPECT_EQ(p[6]["type"], "class");
  EXPECT_EQ(p[6]["propertytype"], "Style");
  // The nested property list folds into one object keyed by name, with the 4 as a number.
  EXPECT_EQ(p[6]["value"], (json{{"size", 4}}));
  // Points are split at spaces and then at the comma, so "32,-16" gives x 32 and y -16.
  EXPECT_EQ(o["polygon"],
            (json{{{"x", 0.0}, {"y", 0.0}}, {{"x", 64.0}, {"y", 0.5}}, {{"x", 32.0}, {"y", -16.0}}}));
}

TEST(TemplateXml, ShapesAndTextMarkTheObject) {
  struct Case {
    const char* child;
    const char* key;
    json value;
  };
  // Ellipse and point carry no data and become plain true flags. Text keeps just its decoded
  // content, so the wrap attribute does not show in the value.
  const Case cases[] = {
      {"<ellipse/>", "ellipse", true},
      {"<point/>", "point", true},
      {"<text wrap=\"1\">Hello &apos;you&apos;</text>", "text", "Hello 'you'"},
      {"<polyline points=\"1,2 3,4\"/>", "polyline",
       json{{{"x", 1.0}, {"y", 2.0}}, {{"x", 3.0}, {"y", 4.0}}}},
  };
  for (const Case& c : cases) {
    const json j = Read(std::string("<template><object name=\"A\">") + c.child + "</object></template>");
    ASSERT_TRUE(j.is_object()) << c.child;
    EXPECT_EQ(j["object"][c.key], c.value) << c.child;
  }
}

TEST(TemplateXml, TextThatIsNoTemplateGivesAnErrorAndNull) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;  // part of the message
  };
  // Two kinds of failure: the first three hold no object inside a template root, the rest are not
  // well formed. Empty text counts as the first kind.
  const Case cases[] = {
      {"Empty", "", "<template><object>"},
      {"NoObject", "<template><tileset/></template>", "<template><object>"},
      {"OtherRoot", "<map><object name=\"A\"/></map>", "<template><object>"},
      {"Unclosed", "<template><object name=\"A\">", "not valid XML"},
      {"Mismatched", "<template><object name=\"A\"></template></object>", "not valid XML"},
      {"UnquotedAttribute", "<template><object name=A/></template>", "not valid XML"},
      {"UnterminatedAttribute", "<template><object name=\"A/></template>", "not valid XML"},
      {"StrayClosingTag", "</template>", "not valid XML"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left from the case before cannot satisfy the check.
    std::string error;
    const json j = Read(c.text, &error);
    EXPECT_TRUE(j.is_null()) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
