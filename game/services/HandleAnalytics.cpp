/*
 * Asks the analytics service whether its dependencies are there, and turns collection on only when
 * the answer is Available. The answer comes through a callback, which also records the status on
 * the component. The two static helpers need none of this state: WithLevel builds the name of a
 * level event, and LogEventWithString sends a name.
 */
#include "game/services/HandleAnalytics.h"

#include <cstdio>

#include "engine/platform/Log.h"

namespace game {

void HandleAnalytics::Start() {
  if (!IsRegistered()) return;
  engine::Ref<HandleAnalytics> self(this);
  engine::AnalyticsService& analytics = gameObject().engine().Service<engine::AnalyticsService>();
  analytics.CheckDependencies([self](engine::DependencyStatus status) {
    if (!self) return;  // gone before the answer came
    self->dependencyStatus = status;
    engine::Log::Info("analytics: dependency status " + std::string(engine::DependencyStatusName(status)));
    if (status == engine::DependencyStatus::Available) {
      engine::AnalyticsService& service = self->gameObject().engine().Service<engine::AnalyticsService>();
      service.SetCollectionEnabled(true);
      service.SetUserProperty("sign_up_method", kSignUpProvider);
    } else if (status == engine::DependencyStatus::UnavailableDisabled) {
      engine::Log::Info("analytics: collection is switched off");  // the player's choice, not a fault
    } else {
      engine::Log::Error("analytics: could not resolve all dependencies: " +
                         std::string(engine::DependencyStatusName(status)));
    }
  });
}

void HandleAnalytics::LogEventWithString(engine::Engine& engine, std::string_view eventName) {
  engine.Service<engine::AnalyticsService>().LogEvent(eventName);
}

// The width is a minimum, so 1234 stays "1234"; 16 bytes hold any 32-bit level with its sign.
std::string HandleAnalytics::WithLevel(std::string_view prefix, int level) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", level);
  return std::string(prefix) + digits;
}

}  // namespace game
