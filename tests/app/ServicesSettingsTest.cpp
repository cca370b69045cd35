// The app's services: settings/services.json read strictly (a broken file gives the
// defaults and a reason), analytics written into the save folder or switched off, remote
// configuration at the configured address, and what was installed before put back.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "app/Services.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataPath.h"
#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/RemoteConfig.h"
#include "game/services/HandleAnalytics.h"

namespace fs = std::filesystem;

namespace {

fs::path Fresh(const char* name) {
  // The process id keeps test programs running at the same time out of each other's folders;
  // remove_all then clears what an earlier process with the same id may have left.
  fs::path d = fs::temp_directory_path() / (std::string("bq_app_") + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

// One row of the table: a settings text and all four values expected from it. A row whose text is
// refused lists the defaults there.
struct SettingsCase {
  const char* name;
  const char* text;
  const char* error;  ///< "" : reads; else a part of the reason
  bool enabled;
  const char* file;
  const char* url;
  double timeout;
};

class ServiceSettingsTable : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ServiceSettingsTable, ReadsOrFallsBackToTheDefaults) {
  const SettingsCase& c = GetParam();
  std::string error;
  const app::ServiceSettings s = app::ServiceSettings::Parse(c.text, &error);
  // The empty case needs its own branch: find("") succeeds on any string, so an unexpected error
  // would otherwise go unnoticed.
  if (*c.error == '\0')
    EXPECT_EQ(error, "");
  else
    EXPECT_NE(error.find(c.error), std::string::npos) << "reason: " << error;
  // These checks run for refused texts too. UnknownKey, for one, must end with analytics enabled
  // although its misspelt key says false.
  EXPECT_EQ(s.analyticsEnabled, c.enabled);
  EXPECT_EQ(s.analyticsFile, c.file);
  EXPECT_EQ(s.remoteConfigUrl, c.url);
  EXPECT_DOUBLE_EQ(s.remoteConfigTimeout, c.timeout);
}

// The lambda at the end turns a row's name into the test's suffix, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceSettingsTable,
    ::testing::Values(
        SettingsCase{"Empty", "{}", "", true, "analytics.jsonl", "", 5.0},
        SettingsCase{"Full",
                     R"({"comment": "x", "analytics": {"enabled": false, "file": "events.jsonl"},
                         "remoteConfig": {"url": "https://config.example/ads.json", "timeoutSeconds": 2.5}})",
                     "", false, "events.jsonl", "https://config.example/ads.json", 2.5},
        SettingsCase{"NotJson", "{\"analytics\": ", "not valid JSON", true, "analytics.jsonl", "", 5.0},
        SettingsCase{"NotAnObject", "[1, 2]", "not an object", true, "analytics.jsonl", "", 5.0},
        SettingsCase{"UnknownKey", R"({"analytics": {"enabld": false}})", "analytics.enabld", true,
                     "analytics.jsonl", "", 5.0},
        SettingsCase{"EnabledAsText", R"({"analytics": {"enabled": "no"}})", "true or false", true,
                     "analytics.jsonl", "", 5.0},
        // A file name that leaves the save folder is refused, and nothing else of the file is kept.
        SettingsCase{"FileOutsideTheSave", R"({"analytics": {"enabled": false, "file": "../../x.jsonl"}})",
                     "plain file name", true, "analytics.jsonl", "", 5.0},
        SettingsCase{"NotHttp", R"({"remoteConfig": {"url": "file:///etc/passwd"}})", "http", true,
                     "analytics.jsonl", "", 5.0},
        SettingsCase{"ZeroTimeout", R"({"remoteConfig": {"timeoutSeconds": 0}})", "timeoutSeconds", true,
                     "analytics.jsonl", "", 5.0},
        SettingsCase{"HugeTimeout", R"({"remoteConfig": {"timeoutSeconds": 1e9}})", "timeoutSeconds", true,
                     "analytics.jsonl", "", 5.0}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(ServiceSettings, TheShippedFileReadsAndAMissingOneGivesTheDefaults) {
  std::string error;
  const app::ServiceSettings shipped = app::ServiceSettings::LoadFile("settings/services.json", &error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(shipped.analyticsEnabled);
  EXPECT_EQ(shipped.remoteConfigUrl, "") << "the shipped game asks no server";

  // A missing file is no error, unlike a malformed one: the reason stays empty and the defaults
  // apply.
  const app::ServiceSettings missing = app::ServiceSettings::LoadFile("settings/no_such_file.json", &error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(missing.analyticsEnabled);
  // A plain missing file would leave the reason empty, so a filled one shows that the path was
  // refused for leaving the data folder.
  app::ServiceSettings::LoadFile("../outside.json", &error);
  EXPECT_FALSE(error.empty());
}

/// Brings HandleAnalytics up on a boot object as the game does and runs a few frames.
void StartAnalyticsFacade(engine::Engine& e) {
  e.CreateObject("Boot").AddComponent<game::HandleAnalytics>();
  for (int i = 0; i < 3; ++i) e.Frame(1.0 / 60);
}

TEST(InstalledServices, AnalyticsLinesGoToTheSaveFolderAndTheOldServiceComesBack) {
  const fs::path save = Fresh("save_on");
  engine::Engine e;
  // Stands for whatever service was there before the installation, and records the events that
  // reach it so the end of the test can tell who received what.
  auto before = std::make_shared<engine::RecordingAnalytics>(e);
  e.SetService<engine::AnalyticsService>(before);
  {
    engine::LogCapture log;
    app::ServiceSettings s;
    // The returned object holds the installation: when it is destroyed at the end of this block,
    // the earlier service is put back. Dropping the result at once would undo the installation
    // before any event is logged.
    auto installed = app::InstallServices(e, save, s);
    EXPECT_EQ(installed->analyticsFile(), save / "analytics.jsonl");
    StartAnalyticsFacade(e);
    game::HandleAnalytics::LogEventWithString(e, "LEVEL_PLAY_7");
    EXPECT_FALSE(log.Contains("could not resolve")) << log.Text();
    // The file is read while the service is still installed, so a line has to reach the disk when
    // its event is logged, not at shutdown.
    std::ifstream in(save / "analytics.jsonl");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"name\":\"LEVEL_PLAY_7\""), std::string::npos) << text;
    EXPECT_NE(text.find("sign_up_method"), std::string::npos) << "the facade set its user property";
  }
  EXPECT_EQ(&e.Service<engine::AnalyticsService>(), before.get()) << "the double of before is back";
  e.Service<engine::AnalyticsService>().LogEvent("AFTER");
  // Equality with a single event also proves that LEVEL_PLAY_7 did not reach the old service while
  // the new one was in place.
  EXPECT_EQ(before->events, std::vector<std::string>{"AFTER"});
  fs::remove_all(save);
}

TEST(InstalledServices, AnalyticsSwitchedOffWritesNothingAndSaysSoWithoutAnError) {
  const fs::path save = Fresh("save_off");
  {
    // The engine lives inside the block this time, so anything written during its shutdown would
    // be in the folder before the check that it is empty.
    engine::Engine e;
    engine::LogCapture log;
    app::ServiceSettings s;
    s.analyticsEnabled = false;
    auto installed = app::InstallServices(e, save, s);
    EXPECT_TRUE(installed->analyticsFile().empty());
    StartAnalyticsFacade(e);
    game::HandleAnalytics::LogEventWithString(e, "LEVEL_PLAY_7");
    // Switching analytics off is a choice and not a failure, so the log must mention it without an
    // error entry.
    EXPECT_TRUE(log.Contains("switched off")) << log.Text();
    EXPECT_FALSE(log.Contains("error:")) << log.Text();
  }
  EXPECT_TRUE(fs::is_empty(save)) << "nothing written into the save folder";
  fs::remove_all(save);
}

/// Fetches through the installed service and runs frames until the answer comes.
std::optional<bool> Fetch(engine::Engine& e) {
  // Stays empty until the callback runs, which keeps "no answer yet" apart from an answer of
  // false.
  std::optional<bool> result;
  e.Service<engine::RemoteConfigService>().Fetch(0.0, [&](bool ok) { result = ok; });
  // 1000 rounds of at least 5 ms wait 5 s or more, longer than the 2 s timeout the test below
  // sets, so a request that times out can still answer within the loop.
  for (int i = 0; i < 1000 && !result; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    e.Frame(1.0 / 60);
  }
  return result;
}

/// A port on 127.0.0.1 that nothing listens on (bound, never listened, then closed).
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0 from the zero initialisation, which makes bind pick a free one; getsockname
  // then writes the chosen port back into addr.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The port is stored in network byte order and has to be turned round before it goes into a URL
  // as a number.
  return ntohs(addr.sin_port);
}

TEST(InstalledServices, RemoteConfigurationAsksTheConfiguredAddressAndKeepsTheDefaultsOnFailure) {
  const fs::path save = Fresh("save_rc");
  struct Case {
    std::string url;
    bool tried;  ///< a request went out (and failed)
  };
  // Both cases end in a failed fetch, but for different reasons: without an address no request is
  // made, while the closed port makes a real one fail.
  const Case cases[] = {{"", false},
                        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/ads.json", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Each case has its own engine and log, so a "fetch failed" entry from one cannot satisfy or
    // spoil the check of the other.
    engine::Engine e;
    engine::LogCapture log;
    app::ServiceSettings s;
    s.remoteConfigUrl = c.url;
    s.remoteConfigTimeout = 2.0;
    auto installed = app::InstallServices(e, save, s);
    e.Service<engine::RemoteConfigService>().SetDefaults({{"AdSetting_play", "3,2,2,2,2"}});
    const std::optional<bool> ok = Fetch(e);
    ASSERT_TRUE(ok.has_value()) << "the fetch answers";
    EXPECT_FALSE(*ok);
    // Nothing was fetched, so there is nothing to activate, and the value set as a default must
    // still be the one returned.
    EXPECT_FALSE(e.Service<engine::RemoteConfigService>().Activate());
    EXPECT_EQ(e.Service<engine::RemoteConfigService>().GetString("AdSetting_play"), "3,2,2,2,2");
    // Compared with tried in both directions: the closed port must log the failure, and the empty
    // address must not.
    EXPECT_EQ(log.Contains("fetch failed"), c.tried) << log.Text();
  }
  fs::remove_all(save);
}

}  // namespace
