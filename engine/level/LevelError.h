#pragma once
/// An error found in a level: the file, the Tiled object (id and name) and the property.

#include <string>
#include <vector>

namespace engine {

struct LevelError {
  std::string file;  ///< data-relative path of the map ("levels/grassfield/00.tmj")
  int objectId = 0;  ///< Tiled object id; 0 when the error is about the map or a layer
  std::string objectName;
  std::string property;  ///< custom property or key ("CoinCS.amount"), "" when none
  std::string message;
  /// "levels/grassfield/00.tmj: object 12 \"Coin\": property \"CoinCS.amount\": expected ..."
  std::string ToString() const;
};

/// All errors, one per line.
std::string LevelErrorText(const std::vector<LevelError>& errors);

}  // namespace engine
