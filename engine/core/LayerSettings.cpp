/*
 * Turns a JSON document of layer names and collision lists into a name table and 32 bitmask rows,
 * and keeps one result per data folder. Parse reads the names first, because the collision rows
 * are resolved to layer numbers through Find, then writes each listed pair into both masks.
 * Problems are gathered rather than stopping at the first, and a single one discards everything
 * parsed in favour of the defaults. Current runs the load, parse and log path once and then serves
 * the cached entry until ClearCache.
 */
#include "engine/core/LayerSettings.h"

#include <filesystem>
#include <map>

#include "engine/platform/DataFile.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

constexpr std::uint32_t kAll = 0xffffffffu;

std::map<std::string, LayerSettings>& Cache() {
  static std::map<std::string, LayerSettings> cache;
  return cache;
}

}  // namespace

LayerSettings::LayerSettings() {
  names[0] = "Default";
  collides.fill(kAll);
}

int LayerSettings::Find(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerSettings::NameList() const {
  std::string s;
  for (const std::string& n : names) {
    if (n.empty()) continue;
    if (!s.empty()) s += ", ";
    s += n;
  }
  return s;
}

LayerSettings LayerSettings::Parse(const json& doc) {
  LayerSettings out;
  std::vector<std::string> errors;
  auto fail = [&](std::string message) { errors.push_back(std::move(message)); };
  if (!doc.is_object()) {
    fail("the settings must be a JSON object with \"layers\" and \"collisions\"");
  } else {
    for (const auto& [key, value] : doc.items()) {
      (void)value;
      if (key != "layers" && key != "collisions")
        fail("unknown key \"" + key + "\" (expected \"layers\" and \"collisions\")");
    }
    const auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array() || layers->empty()) {
      fail("\"layers\" must be a list of layer names, layer 0 first");
    } else if (layers->size() > static_cast<std::size_t>(kLayerCount)) {
      fail("\"layers\" names " + std::to_string(layers->size()) + " layers; there are only 32");
    } else {
      // Drops the "Default" that the constructor put in slot 0; otherwise a document naming
      // "Default" would be reported as a duplicate.
      out.names.fill("");
      for (std::size_t i = 0; i < layers->size(); ++i) {
        const json& n = (*layers)[i];
        if (!n.is_string() || n.get<std::string>().empty()) {
          fail("\"layers\"[" + std::to_string(i) + "] must be a non-empty name");
          continue;
        }
        const std::string name = n.get<std::string>();
        if (out.Find(name) >= 0) fail("layer \"" + name + "\" is named twice");
        out.names[i] = name;
      }
    }
    // Unnamed layers keep colliding with everything; named pairs only when listed.
    std::uint32_t named = 0;
    for (int i = 0; i < kLayerCount; ++i)
      if (!out.names[static_cast<std::size_t>(i)].empty()) named |= 1u << i;
    // With layers 0 to 3 named, `named` is 0xF: rows 0 to 3 start as 0xFFFFFFF0, colliding just
    // with layers 4 to 31, while unnamed rows keep all bits.
    for (int i = 0; i < kLayerCount; ++i)
      out.collides[static_cast<std::size_t>(i)] = ((named >> i) & 1u) ? ~named : kAll;
    const auto rows = doc.find("collisions");
    if (rows == doc.end() || !rows->is_object()) {
      fail("\"collisions\" must be an object: layer name -> list of the layers it collides with");
    } else {
      for (const auto& [row, list] : rows->items()) {
        const int a = out.Find(row);
        if (a < 0) {
          fail("\"collisions\": unknown layer \"" + row + "\"");
          continue;
        }
        if (!list.is_array()) {
          fail("\"collisions\".\"" + row + "\" must be a list of layer names");
          continue;
        }
        for (const json& other : list) {
          const int b = other.is_string() ? out.Find(other.get<std::string>()) : -1;
          if (b < 0) {
            fail("\"collisions\".\"" + row + "\": unknown layer " +
                 (other.is_string() ? "\"" + other.get<std::string>() + "\"" : other.dump()));
            continue;
          }
          // Both rows are set so the table stays symmetric: Ground (1) listing Ball (2) sets bit 2
          // in row 1 and bit 1 in row 2. Listing a pair from both sides changes nothing.
          out.collides[static_cast<std::size_t>(a)] |= 1u << b;
          out.collides[static_cast<std::size_t>(b)] |= 1u << a;
        }
      }
    }
  }
  if (errors.empty()) return out;
  LayerSettings fallback;
  fallback.errors = std::move(errors);
  return fallback;
}

const LayerSettings& LayerSettings::Current() {
  const std::string key = DataRoot().string();
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  LayerSettings settings;
  DataFileError error;
  if (const auto doc = LoadDataFile(kFile, &error)) {
    settings = Parse(*doc);
  } else if (error.kind != DataFileError::Kind::Missing) {
    // No file: the defaults, quietly. A file that is there but broken is an error.
    settings.errors.push_back(error.Detail());
  }
  if (!settings.errors.empty()) {
    std::string lines;
    for (const std::string& e : settings.errors) lines += std::string(kFile) + ": " + e + "\n";
    Log::Error(lines + "physics: using the default layers (only \"Default\", everything collides)");
  }
  // Broken settings are cached too, so their errors are logged once per folder. Map nodes do not
  // move when others are inserted, so returned references last until ClearCache.
  return cache.emplace(key, std::move(settings)).first->second;
}

void LayerSettings::ClearCache() { Cache().clear(); }

}  // namespace engine
