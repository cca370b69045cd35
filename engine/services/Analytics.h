#pragma once
/// The analytics service the game reports named events to, one per engine
/// (`engine.Service<AnalyticsService>()`; none set: one that drops everything). The desktop
/// build appends one JSON line per event to a file in the save folder; tests install a
/// recording double with `engine.SetService<AnalyticsService>`.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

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
  /// thread of the service's engine, on a later frame.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// While off, events are dropped.
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  /// Logs an event without parameters. Main thread.
  virtual void LogEvent(std::string_view name) = 0;

  /// An engine's service until another is set: it drops everything.
  static std::shared_ptr<AnalyticsService> MakeDefault();
};

/// Appends `{"time":"2026-12-23 11:04:05","name":"LEVEL_PLAY_7"}` lines to a file; the time
/// is `engine`'s clock, which must outlive the service.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  JsonLinesAnalytics(Engine& engine, std::filesystem::path file)
      : m_engine(engine), m_file(std::move(file)) {}
  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override { m_enabled = enabled; }
  void SetUserProperty(std::string_view name, std::string_view value) override;
  void LogEvent(std::string_view name) override;
  const std::filesystem::path& file() const { return m_file; }

 private:
  void Append(const std::string& line);
  Engine& m_engine;
  std::filesystem::path m_file;
  bool m_enabled = true;
  std::mutex m_mutex;
};

/// Keeps events in memory (tests); answers on `engine`'s frames.
class RecordingAnalytics final : public AnalyticsService {
 public:
  explicit RecordingAnalytics(Engine& engine) : m_engine(engine) {}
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

 private:
  Engine& m_engine;
};

}  // namespace engine
