// The physics settings (settings/physics.json: layer names and which pairs collide): the
// layers read or the defaults with errors, never a crash. Read layers are consistent (each
// name finds its own layer, the table is symmetric, unnamed layers collide with all), and
// the table written back as a document reads the same (a fixed point).
#include <cstdint>

#include "FuzzCheck.h"
#include "engine/core/LayerSettings.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Log.h"

namespace {

bool SameAsDefaults(const engine::LayerSettings& s) {
  const engine::LayerSettings defaults;
  return s.names == defaults.names && s.collides == defaults.collides;
}

bool Collide(const engine::LayerSettings& s, int a, int b) {
  return (s.collides[static_cast<std::size_t>(a)] >> b) & 1u;
}

/// The settings as a document: every named layer in order, each pair written once.
nlohmann::json Write(const engine::LayerSettings& s) {
  nlohmann::json layers = nlohmann::json::array(), rows = nlohmann::json::object();
  for (int a = 0; a < engine::kLayerCount && !s.names[static_cast<std::size_t>(a)].empty(); ++a) {
    layers.push_back(s.names[static_cast<std::size_t>(a)]);
    nlohmann::json row = nlohmann::json::array();
    for (int b = a; b < engine::kLayerCount && !s.names[static_cast<std::size_t>(b)].empty(); ++b)
      if (Collide(s, a, b)) row.push_back(s.names[static_cast<std::size_t>(b)]);
    rows[s.names[static_cast<std::size_t>(a)]] = std::move(row);
  }
  return {{"layers", std::move(layers)}, {"collisions", std::move(rows)}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  engine::DataFileError fileError;
  const auto doc = engine::ParseDataText(fuzz::Text(data, size), engine::LayerSettings::kFile, &fileError);
  if (!doc) return 0;
  const engine::LayerSettings s = engine::LayerSettings::Parse(*doc);
  if (!s.errors.empty()) {
    for (const std::string& e : s.errors) fuzz::Require(!e.empty(), "every error says why");
    fuzz::Require(SameAsDefaults(s), "refused settings give the defaults", s.errors[0]);
    return 0;
  }
  fuzz::Require(!s.names[0].empty(), "layer 0 has a name");
  bool gap = false;
  for (int a = 0; a < engine::kLayerCount; ++a) {
    const std::string& name = s.names[static_cast<std::size_t>(a)];
    if (name.empty()) {
      gap = true;
    } else {
      fuzz::Require(!gap, "named layers come first, in order", name);
      fuzz::Require(s.Find(name) == a, "each name finds its own layer", name);
    }
    for (int b = 0; b < engine::kLayerCount; ++b) {
      fuzz::Require(Collide(s, a, b) == Collide(s, b, a), "the table is symmetric", name);
      if (name.empty()) fuzz::Require(Collide(s, a, b), "an unnamed layer collides with every layer");
    }
  }
  const nlohmann::json written = Write(s);
  const engine::LayerSettings again = engine::LayerSettings::Parse(written);
  fuzz::Require(again.errors.empty(), "written settings read", written.dump());
  fuzz::Require(again.names == s.names && again.collides == s.collides, "read, write, read is a fixed point",
                written.dump());
  return 0;
}
