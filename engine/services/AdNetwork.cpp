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
  return "banner";
}

namespace {
std::shared_ptr<AdNetwork>& Installed() {
  static std::shared_ptr<AdNetwork> s;
  return s;
}
}  // namespace

AdNetwork& AdNetwork::Current() {
  // Made on first use so that the settings file is read after the data folder is known.
  if (!Installed()) Installed() = std::make_shared<HouseAdNetwork>();
  return *Installed();
}

std::shared_ptr<AdNetwork> AdNetwork::Set(std::shared_ptr<AdNetwork> network) {
  auto old = Installed();
  Installed() = network ? std::move(network) : std::make_shared<HouseAdNetwork>();
  return old;
}

}  // namespace engine
