#pragma once
/// The object layers (`GameObject::layer`, 0..31) by name and which pairs of them collide,
/// from `data/settings/physics.json`:
///
///   { "layers": ["Default", "Ground", "Ball", "Enemy"],
///     "collisions": { "Default": ["Default", "Ground", "Ball", "Enemy"],
///                     "Ground": ["Ball", "Enemy"], "Ball": [], "Enemy": ["Enemy"] } }
///
/// `layers` names layers 0, 1, 2, ... in order (at most 32, unique, non-empty; layer 0 is the
/// layer of objects that name none). `collisions` lists, for each named layer, the layers it
/// collides with; a pair collides when either row lists the other, so each pair needs writing
/// once. Layers without a name (set from code only) collide with every layer.
/// Data names layers, code and masks use numbers; templates, Tiled objects and masks
/// translate through this table.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kLayerCount = 32;

struct LayerSettings {
  /// Where the settings live, data-relative.
  static constexpr const char* kFile = "settings/physics.json";
  /// The name of each layer; "" for an unnamed one.
  std::array<std::string, kLayerCount> names;
  /// Row a, bit b set: layers a and b collide (symmetric).
  std::array<std::uint32_t, kLayerCount> collides;
  /// Problems of the file the settings were read from, one line each without the file name
  /// (empty when none).
  std::vector<std::string> errors;

  /// The defaults: only layer 0 is named ("Default"), every pair collides.
  LayerSettings();

  /// The layer of that name, or -1.
  int Find(std::string_view name) const;
  /// "Default, Ground, Ball" for messages.
  std::string NameList() const;

  /// Reads a settings document. On any error the result holds the defaults and the errors.
  static LayerSettings Parse(const nlohmann::json& doc);
  /// The settings of the current data folder, read once per folder: a missing file gives the
  /// defaults silently, a broken one the defaults, its `errors` and one line in the log.
  static const LayerSettings& Current();
  /// Forgets what was read (after data on disk changed).
  static void ClearCache();
};

}  // namespace engine
