/*
 * Keeps the posted notifications in a list in memory and mirrors it to a JSON file when a path was
 * given. The constructor loads the file, changes are written back through Store, and due times are
 * fixed from the engine's clock at the moment of posting. Scheduled returns a copy sorted by due
 * time, while TakeDue also removes what it returns.
 */
#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {
json ToJson(const ScheduledNotification& n) {
  const NotificationRequest& r = n.request;
  return {
      {"id", r.id},
      {"due", n.due.ToSeconds()},
      {"title", r.title},
      {"message", r.message},
      {"ticker", r.ticker},
      {"sound", r.sound},
      {"vibration", r.vibration},
      {"light", r.light},
      {"smallIcon", r.smallIcon},
      {"smallIconColor", {r.smallIconColor.r, r.smallIconColor.g, r.smallIconColor.b, r.smallIconColor.a}},
      {"largeIcon", r.largeIcon}};
}

// Needs whole numbers for id and due and refuses the entry without them; the object test comes
// first because value() throws on anything else.
bool FromJson(const json& j, ScheduledNotification& n) {
  if (!j.is_object() || !j.value("id", json()).is_number_integer() ||
      !j.value("due", json()).is_number_integer())
    return false;
  NotificationRequest& r = n.request;
  r.id = j["id"].get<int>();
  n.due = DateTime::FromSeconds(j["due"].get<std::int64_t>());
  auto text = [&](const char* k) { return j.contains(k) && j[k].is_string() ? j[k].get<std::string>() : ""; };
  // A missing flag or one of the wrong type counts as true, the same as the defaults of the
  // request.
  auto flag = [&](const char* k) { return !j.contains(k) || !j[k].is_boolean() || j[k].get<bool>(); };
  r.title = text("title");
  r.message = text("message");
  r.ticker = text("ticker");
  r.smallIcon = text("smallIcon");
  r.largeIcon = text("largeIcon");
  r.sound = flag("sound");
  r.vibration = flag("vibration");
  r.light = flag("light");
  return true;
}
}  // namespace

std::shared_ptr<LocalNotificationService> LocalNotificationService::MakeDefault(Engine& engine) {
  return std::make_shared<FileNotificationSchedule>(engine);
}

FileNotificationSchedule::FileNotificationSchedule(Engine& engine, std::filesystem::path file)
    : m_engine(engine), m_file(std::move(file)) {
  if (!m_file.empty()) Load();
}

std::vector<ScheduledNotification> FileNotificationSchedule::ReadFile(const std::filesystem::path& file,
                                                                      std::string* error) {
  std::vector<ScheduledNotification> out;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return out;
  const auto text = ReadWholeFile(file);
  // Parsing without exceptions: an unreadable file gives null and broken text a discarded value,
  // and both fail the array test below.
  const json j = text ? json::parse(*text, nullptr, false) : json();
  if (!j.is_array()) {
    if (error) *error = "notification schedule " + file.string() + " is damaged";
    return out;
  }
  for (const json& e : j) {
    ScheduledNotification n;
    // One bad entry is dropped and the others are kept.
    if (FromJson(e, n)) out.push_back(std::move(n));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.due.ToSeconds() < b.due.ToSeconds(); });
  return out;
}

void FileNotificationSchedule::Load() {
  std::string error;
  m_items = ReadFile(m_file, &error);
  if (!error.empty()) Log::Warning(error + "; starting an empty one");
}

void FileNotificationSchedule::Store() const {
  if (m_file.empty()) return;
  json arr = json::array();
  // Written soonest first; the stable sort keeps equal due times in list order.
  for (const auto& n : Scheduled()) arr.push_back(ToJson(n));
  std::string why;
  // Invalid UTF-8 is replaced, since dump would otherwise throw on it. A failed write is logged
  // and the list in memory stays as it is.
  if (!WriteFileAtomically(m_file, arr.dump(1, '\t', false, json::error_handler_t::replace) + "\n",
                           std::filesystem::path(m_file).concat(".bak"), {}, FileOps::System(), &why))
    Log::Warning("notifications: " + why);
}

void FileNotificationSchedule::Post(const NotificationRequest& request) {
  // Removing the old post first keeps ids unique in the list.
  Cancel(request.id);
  // Infinite or NaN delays become 0, so due at once. A delay of 2.5 seconds rounds to 3, and -10
  // lies in the past.
  const double delay = std::isfinite(request.delaySeconds) ? request.delaySeconds : 0.0;
  m_items.push_back(
      {request, m_engine.Service<Clock>().Now().AddSeconds(static_cast<std::int64_t>(std::llround(delay)))});
  Store();
}

void FileNotificationSchedule::CancelAll() {
  m_items.clear();
  Store();
}

void FileNotificationSchedule::Cancel(int id) {
  const auto before = m_items.size();
  m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                               [id](const ScheduledNotification& n) { return n.request.id == id; }),
                m_items.end());
  // An unknown id changes nothing and costs no write.
  if (m_items.size() != before) Store();
}

std::vector<ScheduledNotification> FileNotificationSchedule::TakeDue() {
  const std::int64_t now = m_engine.Service<Clock>().Now().ToSeconds();
  std::vector<ScheduledNotification> due;
  std::vector<ScheduledNotification> left;
  // A post due exactly now counts as due. Entries are moved out, so m_items is replaced right
  // after, and the file is written only when something left.
  for (auto& n : m_items) (n.due.ToSeconds() <= now ? due : left).push_back(std::move(n));
  m_items = std::move(left);
  if (!due.empty()) Store();
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.due.ToSeconds() < b.due.ToSeconds(); });
  return due;
}

std::vector<ScheduledNotification> FileNotificationSchedule::Scheduled() const {
  std::vector<ScheduledNotification> out = m_items;
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a.due.ToSeconds() < b.due.ToSeconds(); });
  return out;
}

}  // namespace engine
