/*
 * Turns the notification table into delayed posts and delivers them while the game runs. Awake
 * loads the table, Start builds the schedule through Push_Notification, and Update looks for due
 * posts at intervals. A stored first-launch date decides between a full schedule, a rebuilt one
 * and leaving things alone. Each table entry passes through PostDay and ClockTime to Post, which
 * draws a text, and ends in ScheduleCustom; day 0 goes to Post directly.
 */
#include "game/services/NotificationController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "game/data/DataManager.h"
#include "game/data/DateText.h"
#include "game/frame/Notice.h"

namespace game {

namespace {
constexpr std::int64_t kDay = 24 * 3600;
}

void NotificationController::Fields(engine::FieldVisitor& f) { f("notificationFile", notificationFile); }

void NotificationController::Awake() {
  // A table given before the controller wakes (a test's) is kept; else the file's is read.
  if (!notificationData.list_NotificationDays.empty()) {
    // A table set beforehand skips the checks in LoadDocument, so whoever sets it has to keep the
    // same rules.
    m_loaded = true;
    return;
  }
  std::vector<engine::LoadError> errors;
  m_loaded = notificationData.LoadFile(notificationFile, errors);
  for (const auto& e : errors) engine::Log::Error("notifications: " + e.ToString());
}

void NotificationController::Start() {
  Push_Notification();
  // What fell due while the game was closed was for then; the desktop shows only what falls
  // due while the game runs.
  const auto missed = gameObject().engine().Service<engine::LocalNotificationService>().TakeDue();
  if (!missed.empty())
    engine::Log::Info("notifications: " + std::to_string(missed.size()) +
                      " fell due while the game was closed");
}

void NotificationController::Update() {
  // Unscaled time keeps the polling at real seconds when game time is slowed or paused.
  m_sincePoll += gameObject().engine().time().unscaledDeltaTime;
  if (m_sincePoll < kPollInterval) return;
  m_sincePoll = 0.0f;
  DeliverDue();
}

void NotificationController::DeliverDue() {
  engine::Engine& e = gameObject().engine();
  for (const auto& n : e.Service<engine::LocalNotificationService>().TakeDue()) {
    // When the desktop does not take the post, it falls through to the notice inside the game.
    if (e.Service<engine::DesktopNotifier>().Show(n.request.title, n.request.message)) continue;
    ShowNotice(e, n.request.title + ": " + n.request.message);
  }
}

void NotificationController::CancelAll() {
  gameObject().engine().Service<engine::LocalNotificationService>().CancelAll();
}

void NotificationController::Cancel_ID(int id) {
  gameObject().engine().Service<engine::LocalNotificationService>().Cancel(id);
}

void NotificationController::ScheduleCustom(int id, double timeDelay, const std::string& Message,
                                            const std::string& title_notif) {
  if (timeDelay <= 0.0) return;  // a time already gone is not posted at once
  engine::NotificationRequest r;
  r.id = id;
  r.delaySeconds = timeDelay;
  r.title = title_notif;
  r.message = Message;
  r.ticker = "Ticker";
  r.sound = r.vibration = r.light = true;
  r.smallIcon = "bell";
  r.smallIconColor = engine::Color::White();
  r.largeIcon = "app_icon";
  gameObject().engine().Service<engine::LocalNotificationService>().Post(r);
  ++m_posts;
  engine::Log::Info("ASSIGN_KEY_NOTIFICATION_DAY_TANGRAM_CONNECTED " + std::to_string(id) +
                    "\nINFOR: " + Message);
}

// With now at 10:15 on 3 March, timePush 19 and dayOffset 2, this gives 5 March at 19:00 or 19:30.
// The offset is added in seconds, so month ends carry over by themselves.
engine::DateTime NotificationController::ClockTime(const engine::DateTime& now, const NotificationTime& t,
                                                   int dayOffset) {
  const int minute = m_random.Range(0, 10) < 6 ? 0 : 30;
  const engine::DateTime at{now.year, now.month, now.day, t.timePush, minute, 0};
  return at.AddSeconds(kDay * dayOffset);
}

void NotificationController::Post(const engine::DateTime& now, const engine::DateTime& at,
                                  const NotificationTime& t) {
  const std::size_t pairs = t.list_StrInfor.size();
  // A single pair needs no draw. An empty list leaves pick at 0, which the next check rejects.
  const std::size_t pick =
      pairs < 2 ? 0 : static_cast<std::size_t>(m_random.Range(0, static_cast<int>(pairs)));
  if (pick >= pairs || pick >= t.list_Title.size()) return;
  // Every post has an id of its own: the number of the post in this schedule.
  const int id = m_nextId++;
  ScheduleCustom(id, static_cast<double>(at.ToSeconds() - now.ToSeconds()),
                 t.list_StrInfor[pick].In(m_language), t.list_Title[pick].In(m_language));
}

void NotificationController::PostDay(const engine::DateTime& now, const NotificationDay& day, int dayOffset) {
  for (const NotificationTime& t : day.list_Times) Post(now, ClockTime(now, t, dayOffset), t);
}

void NotificationController::Push_Notification() {
  engine::Engine& e = gameObject().engine();
  m_posts = 0;
  // Numbering can restart at 1 because both paths that post call CancelAll first, so no id from an
  // older schedule is still in use.
  m_nextId = 1;
  if (!m_loaded) return;  // logged when the table was read
  DataManager* dm = DataManager::Existing();
  // The record first: with the development switch it clears every preference as it loads.
  if (dm) m_language = dm->PlayerData().SettingSave.Language;
  engine::PreferenceStore* store = DataManager::GetPreferenceStore(e);
  if (store == nullptr) {
    engine::Log::Warning("notifications: no preference store; nothing is scheduled");
    return;
  }
  const engine::DateTime now = e.Service<engine::Clock>().Now();
  m_random.Seed(static_cast<std::uint32_t>(now.ToSeconds() ^ (now.ToSeconds() >> 32)));
  // The upper bound is exclusive, so R is 1 or 2 and shifts the day on which the repeats begin.
  const int R = m_random.Range(1, 3);
  const auto& days = notificationData.list_NotificationDays;

  engine::DateTime first;
  const bool known = store->HasKey(KEY_NOTIFICATION_DAY_FIRST) &&
                     DateText::Parse(store->GetString(KEY_NOTIFICATION_DAY_FIRST), first) && first <= now;
  if (!known) {
    // A first launch (also when the stored date cannot be read or lies ahead of the clock).
    store->SetString(KEY_NOTIFICATION_DAY_FIRST, DateText::Format(now));
    store->SetInt(KEY_NOTIFICATION_DAY, 1);
    store->Save();
    CancelAll();
    // On day 0 timePush is a delay rather than a clock hour: a launch at 10:15 with timePush 2
    // posts at 12:15. Outside these hours only day 0 is left out; the later days are still
    // scheduled below.
    if (now.hour >= kFirstHour && now.hour <= kLastHour)
      for (const NotificationTime& t : days.front().list_Times)
        Post(now, now.AddSeconds(static_cast<std::int64_t>(t.timePush) * 3600), t);
    Push_Notif(now, 0, R);
    return;
  }
  // The cap keeps the cast to int and the later sums with dayCur from overflowing, however old the
  // stored date is.
  const int dayCur = static_cast<int>(std::min<std::int64_t>(first.DaysUntil(now), 1 << 20));
  // Leaves before the counter rises and before CancelAll, so another start on that day neither
  // counts nor disturbs pending posts.
  if (dayCur <= 0) return;  // the first launch's day: its schedule stands
  store->SetInt(KEY_NOTIFICATION_DAY, store->GetInt(KEY_NOTIFICATION_DAY, 0) + 1);
  store->Save();
  CancelAll();
  Push_Notif(now, dayCur, R);
}

// Table days are numbered from the first launch, while PostDay wants offsets from today, hence the
// subtractions of dayCur. Once dayCur has reached the table's size, only the last day is left to
// repeat, starting R days from now.
void NotificationController::Push_Notif(const engine::DateTime& now, int dayCur, int R) {
  const auto& days = notificationData.list_NotificationDays;
  const int D = static_cast<int>(days.size());
  const NotificationDay& last = days.back();
  if (dayCur >= D) {
    for (int k = 0; k < kRepeats; ++k) PostDay(now, last, R + k);
    return;
  }
  // With 8 days and dayCur 3, days 4 to 7 are posted at offsets 1 to 4. Day 0 never comes up here,
  // since its timePush is not an hour of the day.
  for (int i = std::max(1, dayCur + 1); i < D; ++i)
    PostDay(now, days[static_cast<std::size_t>(i)], i - dayCur);
  // With dayCur 3 and R 1 the first repeat has offset 6, which is day 9 after the first launch.
  // Subtracting dayCur keeps that date the same from one start to the next, apart from the draw of
  // R.
  for (int k = 0; k < kRepeats; ++k) PostDay(now, last, k + R - dayCur + 8);
}

}  // namespace game
