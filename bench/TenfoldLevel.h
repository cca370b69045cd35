#pragma once
// A level ten times the largest shipped one, for the benchmarks of level size: the largest
// map laid out ten times side by side (its terrain, pickups, checkpoints and hearts in every
// copy), with one ball at the start of the first copy, one gate at the end of the last and
// one fall zone under all of them.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace benchlevel {

/// Classes a level has only one of.
inline bool OnlyOnce(const std::string& type) {
  return type == "Ball" || type == "Gate" || type == "OutOfBounds";
}

/// The map `source` laid out `copies` times from left to right.
inline nlohmann::json Tiled(const nlohmann::json& source, int copies) {
  using nlohmann::json;
  json map = source;
  const int width = source.value("width", 0);
  const double copyPx = static_cast<double>(width) * source.value("tilewidth", 64);
  map["width"] = width * copies;
  int nextId = 1;
  for (json& layer : map["layers"]) {
    if (!layer.contains("objects")) continue;
    json objects = json::array();
    for (int k = 0; k < copies; ++k) {
      for (json o : layer["objects"]) {
        const std::string type = o.value("type", "");
        if (type == "Ball" && k != 0) continue;
        if (type == "Gate" && k != copies - 1) continue;
        if (type == "OutOfBounds") {
          if (k != 0) continue;
          o["width"] = o.value("width", 0.0) + copyPx * (copies - 1);
        }
        o["x"] = o.value("x", 0.0) + copyPx * k;
        o["id"] = nextId++;
        if (k > 0 && o.contains("name") && !OnlyOnce(type))
          o["name"] = o["name"].get<std::string>() + " #" + std::to_string(k + 1);
        objects.push_back(o);
      }
    }
    layer["objects"] = objects;
  }
  map["nextobjectid"] = nextId;
  for (json& p : map["properties"])
    if (p.value("name", "") == "levelMap") p["value"] = 98;
  return map;
}

/// Writes the tenfold copy of `largest` (a .tmj file) to `out`; false when it cannot be read.
inline bool WriteTenfold(const std::filesystem::path& largest, const std::filesystem::path& out) {
  std::ifstream in(largest);
  const nlohmann::json source = nlohmann::json::parse(in, nullptr, false);
  if (!source.is_object()) return false;
  std::ofstream(out) << Tiled(source, 10).dump();
  return true;
}

}  // namespace benchlevel
