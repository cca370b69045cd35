/*
 * Flattens a template and its chain of bases into one list of components. ReadInto goes down to
 * the base first, applies this document's overrides to what the base gave, then appends its own
 * components. Every check that can fail comes before the first append, so a failed read leaves the
 * list empty.
 */
#include "game/play/TemplateRoot.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataPath.h"

namespace game {

namespace {

// Ends a chain of templates that leads back to itself; depth counts from 0, so at most 17
// documents are read.
constexpr int kMaxNesting = 16;

bool ReadInto(const std::string& path, int depth, TemplateRoot& out, std::string& error) {
  const auto full = engine::ResolveDataPath(path, &error);
  const auto text = full ? engine::ReadWholeFile(*full) : std::nullopt;
  if (!text) {
    if (error.empty()) error = "cannot read \"" + path + "\"";
    return false;
  }
  // With exceptions off, malformed JSON yields a discarded value, which is no object and so fails
  // the check below.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
    error = "\"" + path + "\" is not a template document with a \"root\"";
    return false;
  }
  const nlohmann::json& root = doc["root"];
  if (auto base = root.find("template"); base != root.end() && base->is_string()) {
    if (depth >= kMaxNesting) {
      error = "templates nest too deep at \"" + path + "\"";
      return false;
    }
    if (!ReadInto(base->get<std::string>(), depth + 1, out, error)) return false;
    if (auto ov = root.find("overrides"); ov != root.end() && ov->is_object())
      for (const auto& [key, value] : ov->items()) {
        // Splits at the first dot only: "A.b.c" sets field "b.c" of component "A". The first
        // component of that type takes the value, and a type the base lacks is passed over.
        const auto dot = key.find('.');
        if (dot == std::string::npos) continue;
        for (auto& [type, fields] : out.components)
          if (type == key.substr(0, dot)) {
            fields[key.substr(dot + 1)] = value;
            break;
          }
      }
  }
  if (auto comps = root.find("components"); comps != root.end() && comps->is_array())
    for (const nlohmann::json& c : *comps)
      if (c.is_object() && c.contains("type") && c["type"].is_string()) {
        nlohmann::json fields = c.value("fields", nlohmann::json::object());
        // Field looks names up with find, so each entry is kept an object.
        if (!fields.is_object()) fields = nlohmann::json::object();
        out.components.emplace_back(c["type"].get<std::string>(), std::move(fields));
      }
  return true;
}

}  // namespace

bool TemplateRoot::Has(const std::string& type) const {
  for (const auto& [t, f] : components)
    if (t == type) return true;
  return false;
}

const nlohmann::json* TemplateRoot::Field(const std::string& type, const std::string& field) const {
  for (const auto& [t, f] : components)
    if (t == type) {
      auto it = f.find(field);
      // Points into `components`, so it holds only while that list is unchanged.
      return it == f.end() ? nullptr : &*it;
    }
  return nullptr;
}

bool TemplateRoot::Read(const std::string& path, TemplateRoot& out, std::string& error) {
  out.components.clear();
  return ReadInto(path, 0, out, error);
}

}  // namespace game
