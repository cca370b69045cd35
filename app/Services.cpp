/*
 * Reads the service settings from JSON and swaps the run's analytics, remote configuration, local
 * notifications and desktop notifier into an engine, keeping what each one replaced. Parse and
 * LoadFile both go through FromJson, which fills a fresh ServiceSettings and gives the defaults
 * instead at the first fault. InstallServices acts on the finished settings and returns an owner
 * whose destructor hands the earlier services back, so the engine has to outlive that owner.
 * PrintNotifications needs no engine: it reads the same schedule file that the installed
 * notification service is given.
 */
#include "app/Services.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/RemoteConfig.h"

namespace app {

namespace {

using nlohmann::json;

/// Analytics switched off by the settings: drops everything and says so when asked.
class SwitchedOffAnalytics final : public engine::AnalyticsService {
 public:
  explicit SwitchedOffAnalytics(engine::Engine& engine) : m_engine(engine) {}
  void CheckDependencies(std::function<void(engine::DependencyStatus)> done) override {
    // An empty callback is dropped here because calling an empty std::function throws. A real one
    // is answered through the engine's main-thread queue, not from inside this call.
    if (!done) return;
    m_engine.mainThread().Post(
        [done = std::move(done)] { done(engine::DependencyStatus::UnavailableDisabled); });
  }
  void SetCollectionEnabled(bool) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
  void LogEvent(std::string_view) override {}

 private:
  engine::Engine& m_engine;
};

// Keeps the analytics file directly in the save folder once it is joined to that path:
// "events.jsonl" passes, while "", "..", "logs/events.jsonl" and a name with a backslash are
// refused on every platform.
bool PlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos;
}

bool HttpAddress(const std::string& url) {
  return url.empty() || url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

/// Checks that `j` is an object with only `allowed` keys.
bool OnlyKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& where,
              std::string& why) {
  // Has to come before the key check: an empty array has no keys to refuse and would pass as an
  // empty section.
  if (!j.is_object()) {
    why = where + " is not an object";
    return false;
  }
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) {
      // The section goes in front of the key, so a stray "port" in the remoteConfig section is
      // reported as "remoteConfig.port" and one at the top level as plain "port".
      why = "unknown key \"" + where + (where.empty() ? "" : ".") + key + "\"";
      return false;
    }
  }
  return true;
}

// Writes into `s` while it checks, so after false `s` may be half filled and has to be thrown
// away, as FromJson does. A key that is absent leaves its default standing. "comment" is accepted
// and never read.
bool Read(const json& j, ServiceSettings& s, std::string& why) {
  if (!OnlyKeys(j, {"comment", "analytics", "remoteConfig"}, "", why)) return false;
  if (j.contains("analytics")) {
    const json& a = j["analytics"];
    if (!OnlyKeys(a, {"enabled", "file"}, "analytics", why)) return false;
    if (a.contains("enabled")) {
      // The comma sets `why` first and then returns false; the refusals below use the same form.
      if (!a["enabled"].is_boolean()) return why = "analytics.enabled must be true or false", false;
      s.analyticsEnabled = a["enabled"].get<bool>();
    }
    if (a.contains("file")) {
      // The type test has to stay on the left: get<std::string>() throws on a value of another
      // type.
      if (!a["file"].is_string() || !PlainFileName(a["file"].get<std::string>()))
        return why = "analytics.file must be a plain file name (it lives in the save folder)", false;
      s.analyticsFile = a["file"].get<std::string>();
    }
  }
  if (j.contains("remoteConfig")) {
    const json& r = j["remoteConfig"];
    if (!OnlyKeys(r, {"url", "timeoutSeconds"}, "remoteConfig", why)) return false;
    if (r.contains("url")) {
      if (!r["url"].is_string() || !HttpAddress(r["url"].get<std::string>()))
        return why = "remoteConfig.url must be \"\" or an http:// or https:// address", false;
      s.remoteConfigUrl = r["url"].get<std::string>();
    }
    if (r.contains("timeoutSeconds")) {
      const json& t = r["timeoutSeconds"];
      // 0 and 60.5 are refused, 0.5 and 60 are taken. A whole number such as 5 counts as well and
      // reads as 5.0.
      if (!t.is_number() || !(t.get<double>() > 0.0) || t.get<double>() > 60.0)
        return why = "remoteConfig.timeoutSeconds must be a number of seconds above 0 and at most 60", false;
      s.remoteConfigTimeout = t.get<double>();
    }
  }
  return true;
}

/// The defaults, with `why` in `error`.
ServiceSettings Fail(const std::string& why, std::string* error) {
  if (error) *error = why;
  return ServiceSettings{};
}

// One fault costs the whole document: a file that switches analytics off but asks for a timeout of
// 90 seconds gives the plain defaults, with analytics on. `error` is left untouched on success.
ServiceSettings FromJson(const json& j, std::string* error) {
  ServiceSettings s;
  std::string why;
  return Read(j, s, why) ? s : Fail(why, error);
}

}  // namespace

ServiceSettings ServiceSettings::Parse(std::string_view text, std::string* error) {
  engine::DataFileError fileError;
  const auto j = engine::ParseDataText(text, "", &fileError);
  return j ? FromJson(*j, error) : Fail(fileError.Detail(), error);
}

ServiceSettings ServiceSettings::LoadFile(const std::string& dataPath, std::string* error) {
  engine::DataFileError fileError;
  const auto j = engine::LoadDataFile(dataPath, &fileError);
  if (j) return FromJson(*j, error);
  if (fileError.kind == engine::DataFileError::Kind::Missing) return {};  // no settings file: the defaults
  return Fail(fileError.Detail(), error);
}

// What each SetService call handed back, held until the destructor returns it.
struct InstalledServices::Previous {
  std::shared_ptr<engine::AnalyticsService> analytics;
  std::shared_ptr<engine::RemoteConfigService> remoteConfig;
  std::shared_ptr<engine::LocalNotificationService> notifications;
  std::shared_ptr<engine::DesktopNotifier> desktop;
};

InstalledServices::~InstalledServices() {
  // Null only when InstallServices was cut short before it made the record; nothing had been
  // replaced by then.
  if (!m_previous) return;
  // Putting the old ones back drops ours; the remote configuration joins its worker then.
  m_engine->SetService<engine::AnalyticsService>(std::move(m_previous->analytics));
  m_engine->SetService<engine::RemoteConfigService>(std::move(m_previous->remoteConfig));
  m_engine->SetService<engine::LocalNotificationService>(std::move(m_previous->notifications));
  m_engine->SetService<engine::DesktopNotifier>(std::move(m_previous->desktop));
}

std::unique_ptr<InstalledServices> InstallServices(engine::Engine& engine,
                                                   const std::filesystem::path& saveDir,
                                                   const ServiceSettings& settings) {
  // Plain new, because the constructor is private and make_unique is not the friend that may call
  // it.
  std::unique_ptr<InstalledServices> installed(new InstalledServices());
  installed->m_engine = &engine;
  installed->m_previous = std::make_unique<InstalledServices::Previous>();
  if (settings.analyticsEnabled) {
    installed->m_analyticsFile = saveDir / settings.analyticsFile;
    installed->m_previous->analytics = engine.SetService<engine::AnalyticsService>(
        std::make_shared<engine::JsonLinesAnalytics>(engine, installed->m_analyticsFile));
    engine::Log::Info("analytics: events go to " + installed->m_analyticsFile.string());
  } else {
    // A service goes in even when collection is off; otherwise the one the engine had before would
    // stay in place and receive this run's events.
    installed->m_previous->analytics =
        engine.SetService<engine::AnalyticsService>(std::make_shared<SwitchedOffAnalytics>(engine));
    engine::Log::Info("analytics: switched off in settings/services.json; nothing is collected");
  }
  installed->m_previous->remoteConfig =
      engine.SetService<engine::RemoteConfigService>(std::make_shared<engine::HttpRemoteConfig>(
          engine, settings.remoteConfigUrl, settings.remoteConfigTimeout));
  // The service is installed with or without an address; only the log line differs here.
  if (settings.remoteConfigUrl.empty())
    engine::Log::Info("remote configuration: no server set; the shipped defaults stay");
  else
    engine::Log::Info("remote configuration: " + settings.remoteConfigUrl);
  // Local notifications keep their schedule in the save folder; what falls due while the
  // game runs goes to the desktop's notification service.
  installed->m_previous->notifications = engine.SetService<engine::LocalNotificationService>(
      std::make_shared<engine::FileNotificationSchedule>(engine, NotificationFile(saveDir)));
  installed->m_previous->desktop =
      engine.SetService<engine::DesktopNotifier>(engine::MakePlatformDesktopNotifier("Ball Quest"));
  return installed;
}

std::filesystem::path NotificationFile(const std::filesystem::path& saveDir) {
  return saveDir / "notifications.json";
}

int PrintNotifications(const std::filesystem::path& saveDir) {
  std::string error;
  const std::filesystem::path file = NotificationFile(saveDir);
  const auto items = engine::FileNotificationSchedule::ReadFile(file, &error);
  // An empty list is an ordinary result, so the error text alone tells a damaged file. A schedule
  // with no entries prints "0 scheduled notifications" and exits with 0.
  if (!error.empty()) {
    std::fprintf(stderr, "ballquest: %s\n", error.c_str());
    return 1;
  }
  std::printf("%zu scheduled notification%s in %s\n", items.size(), items.size() == 1 ? "" : "s",
              file.c_str());
  for (const auto& n : items)
    std::printf("%s  #%d  %s: %s\n", n.due.ToIso().c_str(), n.request.id, n.request.title.c_str(),
                n.request.message.c_str());
  return 0;
}

}  // namespace app
