#pragma once
// Internal to the ads manager's sources: the small formatters of its log lines and the test
// switch. Not for other callers.

#include <sstream>
#include <string>

#include "engine/platform/Log.h"
#include "game/frame/RootManager.h"

namespace game::adslog {

inline void Info(const std::string& s) { engine::Log::Info(s); }

inline std::string B(bool v) { return v ? "true" : "false"; }

inline std::string Num(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

/// `RootManager.isTestADS`: interstitials never show, videos succeed at once.
inline bool TestAds() {
  const RootManager* root = RootManager::Instance();
  return root != nullptr && root->isTestADS;
}

}  // namespace game::adslog
