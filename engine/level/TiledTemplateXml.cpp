/*
 * Pugixml turns the text into a node tree, and the functions here rebuild its object element as
 * JSON. TemplateXmlToJson reads that element's attributes first, then its child elements, handing
 * custom properties to Properties and outlines to Points. XML carries only text, so TypedValue
 * decides which values become numbers or booleans.
 */
#include "engine/level/TiledTemplateXml.h"

#include <cstdlib>
#include <pugixml.hpp>

namespace engine {

using nlohmann::json;

namespace {

// A number must use up the whole text: "12" becomes 12, while "12px" stays a string. Types without
// a branch here, such as colours and files, stay text.
json TypedValue(const std::string& type, const std::string& value) {
  char* end = nullptr;
  if (type == "int" || type == "object") {
    const long v = std::strtol(value.c_str(), &end, 10);
    return *end == '\0' ? json(v) : json(value);
  }
  if (type == "float") {
    const double v = std::strtod(value.c_str(), &end);
    return *end == '\0' ? json(v) : json(value);
  }
  if (type == "bool") return json(value == "true");
  return json(value);
}

json Properties(const pugi::xml_node& props) {
  json list = json::array();
  for (const pugi::xml_node& p : props.children("property")) {
    json entry;
    entry["name"] = p.attribute("name").value();
    const std::string type = p.attribute("type") ? p.attribute("type").value() : "string";
    entry["type"] = type;
    if (p.attribute("propertytype")) entry["propertytype"] = p.attribute("propertytype").value();
    if (type == "class") {
      // Members of a class value are keyed by name and keep only their value, so their own type
      // entries are dropped. Nested classes work through the recursion.
      json members = json::object();
      if (const pugi::xml_node inner = p.child("properties"))
        for (const json& m : Properties(inner)) members[m["name"].get<std::string>()] = m["value"];
      entry["value"] = members;
    } else {
      // A multi-line string is written as the element's text instead of a value attribute.
      const pugi::xml_attribute value = p.attribute("value");
      entry["value"] = TypedValue(type, value ? value.value() : p.text().get());
    }
    list.push_back(entry);
  }
  return list;
}

// Reads "0,0 16,-8" as two points. A pair without its comma ends the list, and the points before
// it are kept.
json Points(const std::string& s) {
  json pts = json::array();
  std::size_t i = 0;
  while (i < s.size()) {
    char* end = nullptr;
    const double x = std::strtod(s.c_str() + i, &end);
    if (*end != ',') break;
    const double y = std::strtod(end + 1, &end);
    pts.push_back({{"x", x}, {"y", y}});
    // A comma was consumed in this round, so the index moves forward and the loop ends.
    i = static_cast<std::size_t>(end - s.c_str());
    while (i < s.size() && s[i] == ' ') ++i;
  }
  return pts;
}

}  // namespace

json TemplateXmlToJson(const std::string& text, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  // Text without any element passes here and gets the clearer message below.
  if (!parsed && parsed.status != pugi::status_no_document_element) {
    error = std::string("is not valid XML: ") + parsed.description() + " at byte " +
            std::to_string(parsed.offset);
    return nullptr;
  }
  // Pugixml answers a lookup on an empty node with another empty node, so one check covers both
  // levels.
  const pugi::xml_node obj = doc.child("template").child("object");
  if (!obj) {
    error = "has no <template><object>";
    return nullptr;
  }
  json o = json::object();
  for (const pugi::xml_attribute& a : obj.attributes()) {
    const std::string k = a.name();
    if (k == "name" || k == "type" || k == "class")
      o[k] = a.value();
    else if (k == "visible")
      o[k] = std::string(a.value()) != "0";
    else
      o[k] = TypedValue("float", a.value());
  }
  for (const pugi::xml_node& c : obj.children()) {
    const std::string name = c.name();
    if (name == "properties")
      o["properties"] = Properties(c);
    else if (name == "ellipse" || name == "point")
      o[name] = true;
    else if (name == "text")
      o["text"] = c.text().get();
    else if (name == "polygon" || name == "polyline")
      o[name] = Points(c.attribute("points").value());
  }
  return json{{"type", "template"}, {"object", o}};
}

}  // namespace engine
