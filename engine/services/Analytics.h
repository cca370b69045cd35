#pragma once
/// The analytics service the game reports named events to. The desktop build appends one
/// JSON line per event to a file in the save folder; tests install a recording double.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Readiness of the service's platform dependencies.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableOther
};
std::string_view DependencyStatusName(DependencyStatus s);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Checks (and repairs where it can) what the service needs. `done` runs on the main
  /// thread of the current engine, on a later frame.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// While off, events are dropped.
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// Logs an event without parameters. Main thread.
  virtual void LogEvent(std::string_view name) = 0;

  static AnalyticsService& Current();
  /// Installs `service` (null: one that drops everything). Returns the previous one.
  static std::shared_ptr<AnalyticsService> Set(std::shared_ptr<AnalyticsService> service);
};

/// Appends `{"time":"2026-12-23 11:04:05","name":"LEVEL_PLAY_7"}` lines to a file.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  explicit JsonLinesAnalytics(std::filesystem::path file) : m_file(std::move(file)) {}
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override { m_enabled = enabled; }
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void LogEvent(std::string_view name) override;
  const std::filesystem::path& file() const { return m_file; }

 private:
  void Append(const std::string& line);
  std::filesystem::path m_file;
  bool m_enabled = true;
  std::mutex m_mutex;
};

/// Keeps events in memory (tests).
class RecordingAnalytics final : public AnalyticsService {
 public:
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override { enabledState = enabled; }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    properties.emplace_back(std::string(name), std::string(value));
  }
  void LogEvent(std::string_view name) override {
    if (enabledState) events.emplace_back(name);
  }
  std::vector<std::string> events;
  std::vector<std::pair<std::string, std::string>> properties;
  bool enabledState = true;
  DependencyStatus answer = DependencyStatus::Available;
};

}  // namespace engine
