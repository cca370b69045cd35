#pragma once
/// The item and pack catalogue: game data in data/catalog/*.json, read through the
/// engine's field reader. Each file is a JSON object holding any of the six lists below.

#include <string>
#include <vector>

#include "engine/core/FieldIO.h"
#include "game/data/ItemData.h"
#include "game/data/Pack.h"

namespace game {

struct Catalog {
  std::vector<ItemData> lstConsum;       ///< coins, hearts and the lasting items
  std::vector<ItemData> lstball;         ///< the balls, in skin-shop order
  std::vector<ItemData> lstRandom;       ///< the random placeholders
  std::vector<Pack> lstPackShop;         ///< shop packs
  std::vector<Pack> lstPackDailyReward;  ///< seven daily rewards, day order
  std::vector<Pack> lstWheelReward;      ///< eight wheel rewards, slot order

  void Fields(engine::FieldVisitor& f) {
    f("lstConsum", lstConsum);
    f("lstball", lstball);
    f("lstRandom", lstRandom);
    f("lstPackShop", lstPackShop);
    f("lstPackDailyReward", lstPackDailyReward);
    f("lstWheelReward", lstWheelReward);
  }

  /// Reads one file (a path under the data folder) into the lists it names. On any error
  /// nothing is changed and `errors` names the file and field.
  bool LoadFile(const std::string& relativePath, std::vector<engine::LoadError>& errors);
  /// The same for a document already in memory (`file` names it in errors).
  bool LoadText(const std::string& text, const std::string& file, std::vector<engine::LoadError>& errors);
  /// The same for a parsed document.
  bool LoadDocument(const nlohmann::json& doc, const std::string& file,
                    std::vector<engine::LoadError>& errors);
  /// Content checks across the lists (wheel of 8, calendar of 7, known items, prices).
  void Check(const std::string& where, std::vector<engine::LoadError>& errors) const;
};

}  // namespace game
