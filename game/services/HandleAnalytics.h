#pragma once
/// The game's facade for analytics: a persistent service that brings the service up on its
/// first frame, and the event names the game reports.

#include <string>
#include <string_view>

#include "engine/services/Analytics.h"
#include "game/frame/PersistentService.h"

namespace game {

class HandleAnalytics : public PersistentService<HandleAnalytics> {
 public:
  static constexpr const char* INTERSTITIAL_ADS = "INTERSTITIAL_ADS";
  static constexpr const char* LEVEL_PLAY = "LEVEL_PLAY_";
  static constexpr const char* LEVEL_WIN = "LEVEL_WIN_";
  static constexpr const char* LEVEL_FAIL = "LEVEL_FAIL_";
  static constexpr const char* LEVEL_SKIP = "LEVEL_SKIP_";
  static constexpr const char* LEVEL_REPLAY = "LEVEL_REPLAY_";
  static constexpr const char* WATCH_VIDEO = "WATCH_VIDEO";
  /// The provider name given to the sign-up-method user property.
  static constexpr const char* kSignUpProvider = "BallQuestDesktop";

  /// Readiness of the service; "unavailable, other" until the first-frame check answers.
  engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

  void Start() override;

  /// Logs an event without parameters with `engine`'s analytics. Needs no instance.
  static void LogEventWithString(engine::Engine& engine, std::string_view eventName);
  /// "LEVEL_WIN_" + 7 gives "LEVEL_WIN_007": at least three digits, zero-padded.
  static std::string WithLevel(std::string_view prefix, int level);
};

}  // namespace game
