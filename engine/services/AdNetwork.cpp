/*
 * Gives each ad kind its lower-case name and makes the house network that serves as the default.
 */
#include "engine/services/AdNetwork.h"

#include "engine/services/HouseAds.h"

namespace engine {

std::string_view AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
  }
  // Reached only by a value outside the enum.
  return "banner";
}

std::shared_ptr<AdNetwork> AdNetwork::MakeDefault(Engine& engine) {
  return std::make_shared<HouseAdNetwork>(engine);
}

}  // namespace engine
