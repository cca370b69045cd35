/*
 * A small XML reader and the conversion of its tree to template JSON. XmlParser walks the text
 * once with a cursor, keeping a stack of open elements, and returns a tree of XmlNode or null with
 * an error. TemplateXmlToJson then finds the object element in that tree and translates its
 * attributes and children, with Properties and TypedValue giving custom properties their JSON
 * types.
 */
#include "engine/level/TinyXml.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// Children are held by pointer, so a node's address stays valid while its parent's list grows; the
// parser's stack relies on this. The text member joins all text found directly inside the element,
// including the spaces between its children.
struct XmlNode {
  std::string name;
  std::map<std::string, std::string> attrs;
  std::vector<std::unique_ptr<XmlNode>> children;
  std::string text;
  // Gives the first child of that name, or null.
  const XmlNode* Child(const std::string& n) const {
    for (const auto& c : children)
      if (c->name == n) return c.get();
    return nullptr;
  }
  // Null means the attribute is absent, which callers tell apart from one that is present but
  // empty. The pointer is valid as long as the node lives.
  const std::string* Attr(const std::string& n) const {
    auto it = attrs.find(n);
    return it == attrs.end() ? nullptr : &it->second;
  }
};

// Keeps a reference to the text, which must outlive the parser. The cursor is never reset, so one
// parser serves one Parse call.
class XmlParser {
 public:
  explicit XmlParser(const std::string& s) : m_s(s) {}

  std::unique_ptr<XmlNode> Parse(std::string& error) {
    // A nameless root holds the top-level elements, so the stack is never empty and its top is the
    // element being filled.
    auto root = std::make_unique<XmlNode>();
    std::vector<XmlNode*> stack{root.get()};
    while (m_i < m_s.size()) {
      if (m_s[m_i] != '<') {
        const std::size_t end = m_s.find('<', m_i);
        // Without a further '<' the length is huge, and substr cuts it to the rest of the text.
        stack.back()->text += Decode(m_s.substr(m_i, end - m_i));
        m_i = end == std::string::npos ? m_s.size() : end;
        continue;
      }
      // Comments must be tried before the general "<!" form: in "<!-- a > b -->" that form would
      // stop at the first '>' and leave the remainder as text.
      if (Skip("<?", "?>") || Skip("<!--", "-->") || Skip("<!", ">")) continue;
      if (m_s.compare(m_i, 2, "</") == 0) {
        const std::size_t end = m_s.find('>', m_i);
        // The root has no closing tag, so a stack of one means nothing is open to close.
        if (end == std::string::npos || stack.size() < 2) return Fail(error, "unbalanced closing tag");
        const std::string name = Trim(m_s.substr(m_i + 2, end - m_i - 2));
        if (name != stack.back()->name) return Fail(error, "closing tag </" + name + "> does not match");
        stack.pop_back();
        m_i = end + 1;
        continue;
      }
      ++m_i;
      auto node = std::make_unique<XmlNode>();
      node->name = Name();
      bool selfClosing = false;
      for (;;) {
        SkipSpace();
        if (m_i >= m_s.size()) return Fail(error, "unexpected end inside <" + node->name + ">");
        // For "<point/>" the name ends at the slash, which sets the flag, and the next round meets
        // '>' and leaves the loop.
        if (m_s[m_i] == '/') {
          selfClosing = true;
          ++m_i;
          continue;
        }
        if (m_s[m_i] == '>') {
          ++m_i;
          break;
        }
        const std::string key = Name();
        SkipSpace();
        // An empty key means the cursor stands on a character that Name cannot take, such as a
        // lone '='.
        if (key.empty() || m_i >= m_s.size() || m_s[m_i] != '=')
          return Fail(error, "bad attribute in <" + node->name + ">");
        ++m_i;
        SkipSpace();
        if (m_i >= m_s.size() || (m_s[m_i] != '"' && m_s[m_i] != '\''))
          return Fail(error, "unquoted attribute");
        // Only the same quote ends the value, so the other kind may appear inside it.
        const char q = m_s[m_i++];
        const std::size_t end = m_s.find(q, m_i);
        if (end == std::string::npos) return Fail(error, "unterminated attribute");
        // Entities are decoded after the value is cut out, so &quot; cannot end it early.
        node->attrs[key] = Decode(m_s.substr(m_i, end - m_i));
        m_i = end + 1;
      }
      // The plain pointer is taken before ownership moves to the parent. Only an element that is
      // not self-closing goes on the stack to receive content.
      XmlNode* raw = node.get();
      stack.back()->children.push_back(std::move(node));
      if (!selfClosing) stack.push_back(raw);
    }
    if (stack.size() != 1) return Fail(error, "unclosed element <" + stack.back()->name + ">");
    return root;
  }

 private:
  // Returns null so that a caller can report and leave in one statement.
  std::unique_ptr<XmlNode> Fail(std::string& error, std::string why) {
    error = "is not valid XML: " + why;
    return nullptr;
  }
  // Returns false with the cursor unmoved when the construct does not start here. Without its
  // closing mark, the rest of the text is skipped.
  bool Skip(const char* open, const char* close) {
    if (m_s.compare(m_i, std::char_traits<char>::length(open), open) != 0) return false;
    const std::size_t end = m_s.find(close, m_i);
    m_i = end == std::string::npos ? m_s.size() : end + std::char_traits<char>::length(close);
    return true;
  }
  void SkipSpace() {
    while (m_i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
  }
  // May return an empty string without moving the cursor.
  std::string Name() {
    const std::size_t start = m_i;
    while (m_i < m_s.size() && !std::isspace(static_cast<unsigned char>(m_s[m_i])) && m_s[m_i] != '=' &&
           m_s[m_i] != '>' && m_s[m_i] != '/')
      ++m_i;
    return m_s.substr(start, m_i - start);
  }
  static std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
  }
  // One pass, and decoded output is not read again: "&amp;lt;" gives "&lt;", not "<". Entities
  // outside the table stay as written.
  static std::string Decode(const std::string& s) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
      bool done = false;
      if (s[i] == '&')
        for (const auto& [name, c] : kEntities)
          if (s.compare(i, std::char_traits<char>::length(name), name) == 0) {
            out += c;
            i += std::char_traits<char>::length(name);
            done = true;
            break;
          }
      if (!done) out += s[i++];
    }
    return out;
  }
  const std::string& m_s;
  std::size_t m_i = 0;
};

// The end pointer must reach the end of the text for a number to count, so "1.5" as an int stops
// at the point and stays a string.
json TypedValue(const std::string& type, const std::string& value) {
  char* end = nullptr;
  if (type == "int") {
    const long v = std::strtol(value.c_str(), &end, 10);
    return *end == '\0' ? json(v) : json(value);
  }
  if (type == "float") {
    const double v = std::strtod(value.c_str(), &end);
    return *end == '\0' ? json(v) : json(value);
  }
  if (type == "object") {
    const long v = std::strtol(value.c_str(), &end, 10);
    return *end == '\0' ? json(v) : json(value);
  }
  if (type == "bool") return json(value == "true");
  return json(value);
}

// Builds the list form of Tiled's JSON, one entry per property element, passing over other
// elements. A missing type means "string".
json Properties(const XmlNode& props) {
  json list = json::array();
  for (const auto& p : props.children) {
    if (p->name != "property") continue;
    json entry;
    entry["name"] = p->Attr("name") ? *p->Attr("name") : "";
    const std::string type = p->Attr("type") ? *p->Attr("type") : "string";
    entry["type"] = type;
    if (p->Attr("propertytype")) entry["propertytype"] = *p->Attr("propertytype");
    if (type == "class") {
      // Inside a class, the list from the recursive call is folded into an object of name and
      // value; a repeated name keeps the last value.
      json members = json::object();
      if (const XmlNode* inner = p->Child("properties"))
        for (const json& m : Properties(*inner)) members[m["name"].get<std::string>()] = m["value"];
      entry["value"] = members;
    } else {
      // A value without the attribute is taken from the element's text, as with multi-line
      // strings.
      entry["value"] = TypedValue(type, p->Attr("value") ? *p->Attr("value") : p->text);
    }
    list.push_back(entry);
  }
  return list;
}

}  // namespace

json TemplateXmlToJson(const std::string& text, std::string& error) {
  XmlParser parser(text);
  const auto root = parser.Parse(error);
  // The parser has already filled in the error.
  if (!root) return nullptr;
  const XmlNode* tmpl = root->Child("template");
  const XmlNode* obj = tmpl ? tmpl->Child("object") : nullptr;
  if (!obj) {
    error = "has no <template><object>";
    return nullptr;
  }
  json o = json::object();
  for (const auto& [k, v] : obj->attrs) {
    // Names and classes stay text even when they look like numbers: a name of "12" must not become
    // 12.
    if (k == "name" || k == "type" || k == "class")
      o[k] = v;
    else if (k == "visible")
      o[k] = v != "0";
    else
      o[k] = TypedValue("float", v);
  }
  for (const auto& c : obj->children) {
    if (c->name == "properties")
      o["properties"] = Properties(*c);
    else if (c->name == "ellipse" || c->name == "point")
      o[c->name] = true;
    else if (c->name == "text")
      o["text"] = c->text;
    else if (c->name == "polygon" || c->name == "polyline") {
      json pts = json::array();
      const std::string s = c->Attr("points") ? *c->Attr("points") : "";
      std::size_t i = 0;
      // Each round reads one "x,y" pair. With "0,0 8,4" the first ends at the space, which is
      // skipped so that the next starts at the 8.
      while (i < s.size()) {
        char* end = nullptr;
        const double x = std::strtod(s.c_str() + i, &end);
        // A pair without a comma ends the list, keeping the points already read.
        if (*end != ',') break;
        const double y = std::strtod(end + 1, &end);
        pts.push_back({{"x", x}, {"y", y}});
        i = static_cast<std::size_t>(end - s.c_str());
        while (i < s.size() && s[i] == ' ') ++i;
      }
      o[c->name] = pts;
    }
  }
  return json{{"type", "template"}, {"object", o}};
}

}  // namespace engine
