/*
 * Provides the default service that drops events and the one that appends them to a file as JSON
 * lines, plus the recording service's dependency check. The file service builds a line only while
 * collection is on, then passes it to Append, the one place that writes text to the file.
 */
#include "engine/services/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
class NullAnalytics final : public AnalyticsService {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> done) override {
    if (done) done(DependencyStatus::UnavailableMissing);
  }
  void SetCollectionEnabled(bool) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void LogEvent(std::string_view) override {}
};

/// Hands `done(status)` to the next frame of `engine`.
void Later(Engine& engine, std::function<void(DependencyStatus)> done, DependencyStatus status) {
  // Calling an empty std::function would throw on a later frame, far from its cause, so nothing is
  // posted.
  if (!done) return;
  engine.mainThread().Post([done = std::move(done), status] { done(status); });
}
}  // namespace

std::string_view DependencyStatusName(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

std::shared_ptr<AnalyticsService> AnalyticsService::MakeDefault() {
  return std::make_shared<NullAnalytics>();
}

void JsonLinesAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  std::error_code ec;
  // With the error code a folder that cannot be made does not throw; the open below then fails and
  // the answer is UnavailableOther.
  if (m_file.has_parent_path()) std::filesystem::create_directories(m_file.parent_path(), ec);
  // Append mode creates a missing file and leaves earlier lines as they are.
  std::ofstream probe(m_file, std::ios::app);
  Later(m_engine, std::move(done), probe ? DependencyStatus::Available : DependencyStatus::UnavailableOther);
}

void JsonLinesAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (!m_enabled) return;
  nlohmann::json line = {{"time", m_engine.Service<Clock>().Now().ToIso()},
                         {"property", std::string(name)},
                         {"value", std::string(value)}};
  // Invalid UTF-8 is replaced instead of making dump throw, and the indent of -1 keeps the record
  // on one line.
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::LogEvent(std::string_view name) {
  if (!m_enabled) return;
  nlohmann::json line = {{"time", m_engine.Service<Clock>().Now().ToIso()}, {"name", std::string(name)}};
  Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalytics::Append(const std::string& line) {
  // Held until the line is written, so overlapping appends through this object cannot mix their
  // text.
  std::lock_guard lock(m_mutex);
  std::ofstream out(m_file, std::ios::app);
  // The event is lost with a warning; the next append tries to open the file again.
  if (!out) {
    Log::Warning("analytics: cannot write " + m_file.string());
    return;
  }
  out << line << '\n';
}

void RecordingAnalytics::CheckDependencies(std::function<void(DependencyStatus)> done) {
  // The status is copied now, so changing `answer` afterwards does not alter a reply already
  // queued.
  Later(m_engine, std::move(done), answer);
}

}  // namespace engine
