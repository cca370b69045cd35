#pragma once
/// Local notifications that call the player back: on the boot object, it builds the schedule
/// from the table once per application start. The first launch schedules the whole series
/// (day 0 only between 04:00 and 20:59, a few hours after the launch), then fifteen daily
/// repeats of the last day; a start on a later calendar day cancels everything and schedules
/// the days still ahead and the repeats again; a start on the first launch's day changes
/// nothing. Two preferences remember the first launch and the starts counted.
///
/// The desktop's schedule lives in the save folder; a post that falls due while the game
/// runs is shown on the desktop (`engine::DesktopNotifier`), else as a notice in the game.
/// Posts that fell due while the game was closed are dropped at the start.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "game/services/NotificationData.h"

namespace game {

class NotificationController : public engine::Component {
 public:
  static constexpr const char* KEY_NOTIFICATION_DAY_FIRST = "KEY_NOTIFICATION_DAY_FIRST_CONNECTED";
  static constexpr const char* KEY_NOTIFICATION_DAY = "KEY_NOTIFICATION_DAY_TANGRAM_CONNECTED";
  /// Daily repeats of the last day.
  static constexpr int kRepeats = 15;
  /// Day 0 posts only when the first launch is within these hours (inclusive).
  static constexpr int kFirstHour = 4, kLastHour = 20;
  /// Real seconds between looks for posts that fell due.
  static constexpr float kPollInterval = 1.0f;

  /// The table's file under the data folder.
  std::string notificationFile = "settings/notifications.json";
  /// The table; read from `notificationFile` when the controller wakes, unless one was set.
  NotificationData notificationData;

  void Fields(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Builds the schedule for this start (see above). Counts as one start.
  void Push_Notification();
  /// Posts one notification `timeDelay` seconds from now; a delay of 0 or less is skipped.
  void ScheduleCustom(int id, double timeDelay, const std::string& Message, const std::string& title_notif);
  void CancelAll();
  void Cancel_ID(int id);
  /// Shows every post that has fallen due: on the desktop, else as a notice in the game.
  void DeliverDue();

  /// Posts made by the last `Push_Notification`.
  int postsMade() const { return m_posts; }

 private:
  /// The days after `dayCur` (0 on the first launch, where day 0 is handled apart) and the
  /// repeats, as the start on calendar day `dayCur` after the first launch needs them.
  void Push_Notif(const engine::DateTime& now, int dayCur, int R);
  void PostDay(const engine::DateTime& now, const NotificationDay& day, int dayOffset);
  /// Today's date at `t`'s hour, minute 0 or 30 (6 to 4), plus `dayOffset` days.
  engine::DateTime ClockTime(const engine::DateTime& now, const NotificationTime& t, int dayOffset);
  void Post(const engine::DateTime& now, const engine::DateTime& at, const NotificationTime& t);
  int m_nextId = 1;
  int m_posts = 0;
  int m_language = 0;
  bool m_loaded = false;
  float m_sincePoll = 0.0f;
  engine::Random m_random;
};

}  // namespace game
