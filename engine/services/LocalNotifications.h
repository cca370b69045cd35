#pragma once
/// Local notifications: the game posts reminders with an id and a delay, and cancels them.
/// The desktop service keeps the schedule as a JSON file in the save folder (written
/// atomically), so it survives restarts and can be looked at; a phone build would hand the
/// same requests to the system. One per engine (`engine.Service<LocalNotificationService>()`;
/// none set: a schedule in memory only).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Clock.h"

namespace engine {

class Engine;

struct NotificationRequest {
  int id = 0;
  double delaySeconds = 0.0;  ///< from now; may be negative (already due)
  std::string title;
  std::string message;
  std::string ticker;
  bool sound = true;
  bool vibration = true;
  bool light = true;
  std::string smallIcon;
  Color smallIconColor = Color::White();
  std::string largeIcon;
};

/// A posted notification with the local time it is due.
struct ScheduledNotification {
  NotificationRequest request;
  DateTime due;
};

class LocalNotificationService {
 public:
  virtual ~LocalNotificationService() = default;
  /// Posts `request`; a second post with the same id replaces the first.
  virtual void Post(const NotificationRequest& request) = 0;
  virtual void CancelAll() = 0;
  virtual void Cancel(int id) = 0;
  /// What is scheduled, soonest first.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
  /// Takes out and returns, soonest first, what has fallen due on the engine's clock. A
  /// schedule that delivers nothing itself (a phone's system shows its own) returns nothing.
  virtual std::vector<ScheduledNotification> TakeDue() { return {}; }

  /// An engine's service until another is set: a schedule in memory on its clock.
  static std::shared_ptr<LocalNotificationService> MakeDefault(Engine& engine);
};

/// Keeps the schedule in memory and, when given a file, on disk after every change.
class FileNotificationSchedule final : public LocalNotificationService {
 public:
  /// `file` "" keeps the schedule in memory only. A damaged file is logged and replaced.
  /// Due times come from `engine`'s clock; `engine` must outlive the schedule.
  explicit FileNotificationSchedule(Engine& engine, std::filesystem::path file = {});
  void Post(const NotificationRequest& request) override;
  void CancelAll() override;
  void Cancel(int id) override;
  std::vector<ScheduledNotification> Scheduled() const override;
  /// The posts due by now leave the schedule (and its file) and are returned.
  std::vector<ScheduledNotification> TakeDue() override;

  /// The schedule kept in `file`, soonest first, without an engine (`ballquest
  /// --notifications`). A missing file is an empty schedule; a damaged one gives nothing and
  /// `error`.
  static std::vector<ScheduledNotification> ReadFile(const std::filesystem::path& file, std::string* error);

 private:
  void Load();
  void Store() const;
  Engine& m_engine;
  std::filesystem::path m_file;
  std::vector<ScheduledNotification> m_items;
};

}  // namespace engine
