// Desktop services: analytics lines, remote configuration over HTTP, the notification schedule.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/platform/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/desktop/DBusDesktopNotifier.h"

namespace fs = std::filesystem;

namespace {

// Makes an empty folder for one test. The process id separates runs going on at the same time, and
// whatever an aborted run left under the same name is deleted first. The caller removes the folder
// at its end.
fs::path TempDir(const char* name) {
  fs::path d =
      fs::temp_directory_path() / (std::string("bq_services_") + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

TEST(Analytics, JsonLinesAreWrittenWhileCollectionIsOn) {
  const fs::path dir = TempDir("analytics");
  engine::Engine e;
  engine::JsonLinesAnalytics a(e, dir / "analytics.jsonl");
  // Starts with a value other than the expected one, so the later check passes only if the
  // callback really set it.
  engine::DependencyStatus status = engine::DependencyStatus::UnavailableOther;
  bool answered = false;
  a.CheckDependencies([&](engine::DependencyStatus s) {
    status = s;
    answered = true;
  });
  EXPECT_FALSE(answered) << "the answer comes on a later frame, on the main thread";
  e.Frame(1.0 / 60);
  ASSERT_TRUE(answered);
  EXPECT_EQ(status, engine::DependencyStatus::Available);

  a.LogEvent("LEVEL_PLAY_7");
  a.SetCollectionEnabled(false);
  // Logged while collection is off, so it must be dropped for good and not written once collection
  // is on again: three events are logged, two lines are expected.
  a.LogEvent("LEVEL_WIN_007");
  a.SetCollectionEnabled(true);
  a.LogEvent(std::string("BAD_\xff_NAME"));  // invalid UTF-8 must not throw
  // The file is read while `a` is still alive, so events have to reach the disk without waiting
  // for its destructor.
  std::ifstream in(dir / "analytics.jsonl");
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    // Each line must be a complete JSON document by itself; parse() throws on a broken one, which
    // fails the test.
    const auto j = nlohmann::json::parse(line);
    EXPECT_TRUE(j.contains("time"));
    names.push_back(j["name"].get<std::string>());
  }
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "LEVEL_PLAY_7");
  // Only the part before the invalid byte is compared, which leaves open how that byte is
  // replaced.
  EXPECT_EQ(names[1].substr(0, 4), "BAD_");
  fs::remove_all(dir);
}

/// Answers each connection on 127.0.0.1 with the next canned response, then closes.
class TinyHttpServer {
 public:
  // Port 0 lets the system pick a free port, and getsockname() reads back which one it was.
  // Listening starts before the thread does, so a client may connect as soon as the constructor
  // returns, even if accept() has not been reached yet.
  explicit TinyHttpServer(std::vector<std::string> responses) : m_responses(std::move(responses)) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_fd, 4);
    socklen_t len = sizeof addr;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Started last, because the thread uses the socket and the responses through `this`. It serves
    // one connection per response and then ends by itself.
    m_thread = std::thread([this] {
      for (const std::string& response : m_responses) {
        const int c = ::accept(m_fd, nullptr, nullptr);
        // accept() fails once the destructor has shut the socket down, which ends the thread even
        // if some responses were never asked for.
        if (c < 0) return;
        char buf[4096];
        std::string request;
        // Reads up to the blank line that ends the request headers, which may arrive in several
        // pieces. If the client closes or an error occurs first, the loop stops and the response
        // is still sent.
        while (request.find("\r\n\r\n") == std::string::npos) {
          const ssize_t n = ::recv(c, buf, sizeof buf, 0);
          if (n <= 0) break;
          request.append(buf, static_cast<std::size_t>(n));
        }
        ::send(c, response.data(), response.size(), MSG_NOSIGNAL);
        ::close(c);
      }
    });
  }
  // Shutting the socket down wakes a thread still waiting in accept(), so the join can finish. The
  // join itself is required: destroying a std::thread that is still joinable ends the program.
  ~TinyHttpServer() {
    ::shutdown(m_fd, SHUT_RDWR);
    ::close(m_fd);
    if (m_thread.joinable()) m_thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/config.json"; }
  // Builds a complete response whose length header matches the body. In spite of the name it can
  // carry an error status too, as the 404 case does.
  static std::string Ok(const std::string& body, int status = 200) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

 private:
  std::vector<std::string> m_responses;
  int m_fd = -1;
  // In host byte order, converted by ntohs(), so it can be printed straight into the address.
  int m_port = 0;
  std::thread m_thread;
};

/// Fetches and waits (frames on the main thread) for the answer.
bool FetchAndWait(engine::Engine& e, engine::RemoteConfigService& rc) {
  // Empty means no answer yet, which is different from an answer of false; the loop below depends
  // on that.
  std::optional<bool> result;
  rc.Fetch(0.0, [&](bool ok) { result = ok; });
  engine::HeadlessLoop loop(e);
  // At most 600 rounds of at least 5 ms, so about 3 s of real time or more. The sleep is needed
  // because a frame only advances engine time and does not wait, while the fetch needs real time.
  for (int i = 0; i < 600 && !result; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    e.Frame(1.0 / 60);
  }
  // No answer within the limit counts as a failed fetch.
  return result.value_or(false);
}

// Follows a value through its three stages: the default, the fetched value that is held back, and
// the active value. A key the server leaves out keeps its default.
TEST(RemoteConfig, ServerValuesReplaceDefaultsAfterActivate) {
  engine::Engine e;
  TinyHttpServer server({TinyHttpServer::Ok(
      R"({"AdSetting_time_normal": "30,60", "AdSetting_level": 4, "nested": {"x": 1}})")});
  engine::HttpRemoteConfig rc(e, server.Url());
  rc.SetDefaults({{"AdSetting_time_normal", "45"}, {"AdSetting_play", "2"}});
  EXPECT_EQ(rc.GetString("AdSetting_time_normal"), "45");
  ASSERT_TRUE(FetchAndWait(e, rc));
  EXPECT_EQ(rc.GetString("AdSetting_time_normal"), "45") << "fetched values wait for Activate";
  EXPECT_TRUE(rc.Activate());
  EXPECT_EQ(rc.GetString("AdSetting_time_normal"), "30,60");
  // The server sent the number 4, and it is read back as text.
  EXPECT_EQ(rc.GetString("AdSetting_level"), "4");
  EXPECT_EQ(rc.GetString("AdSetting_play"), "2");  // default kept
  // An object is not usable as a value, so its key reads like one that is not there, and the rest
  // of the answer still counts.
  EXPECT_EQ(rc.GetString("nested"), "");
  // The fetched values were already taken over, so a second call has nothing new to activate.
  EXPECT_FALSE(rc.Activate());
}

// One unusable reply. `name` becomes part of the test's name, so it may hold only letters, digits
// and underscores.
struct BadAnswer {
  const char* name;
  std::string response;
};

class RemoteConfigFailures : public ::testing::TestWithParam<BadAnswer> {};

// A bad reply must fail as a whole: the fetch reports false, nothing is left to activate, and the
// default stays readable.
TEST_P(RemoteConfigFailures, KeepTheDefaults) {
  engine::Engine e;
  engine::LogCapture log;
  TinyHttpServer server({GetParam().response});
  engine::HttpRemoteConfig rc(e, server.Url(), 2.0);
  rc.SetDefaults({{"AdSetting_play", "2"}});
  EXPECT_FALSE(FetchAndWait(e, rc));
  EXPECT_FALSE(rc.Activate());
  EXPECT_EQ(rc.GetString("AdSetting_play"), "2");
}

// Each reply has one fault, so a failing case points at its cause. The 404 carries valid JSON and
// is refused for its status; the big one is valid too, but its body is 70008 bytes; the truncated
// one announces 100 bytes and sends 5 before the connection closes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigFailures,
    ::testing::Values(BadAnswer{"NotJson", TinyHttpServer::Ok("<html>oops</html>")},
                      BadAnswer{"NotAnObject", TinyHttpServer::Ok("[1,2,3]")},
                      BadAnswer{"NotFound", TinyHttpServer::Ok("{}", 404)},
                      BadAnswer{"TooBig", TinyHttpServer::Ok("{\"a\":\"" + std::string(70000, 'x') + "\"}")},
                      BadAnswer{"Truncated", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"a\":"}),
    [](const ::testing::TestParamInfo<BadAnswer>& info) { return info.param.name; });

// An empty address counts as having no server. The callback still reports the failure, so callers
// need no special case, and the defaults go on working.
TEST(RemoteConfig, NoAddressFailsAtOnceWithoutNetwork) {
  engine::Engine e;
  engine::HttpRemoteConfig rc(e, "");
  rc.SetDefaults({{"k", "v"}});
  EXPECT_FALSE(FetchAndWait(e, rc));
  EXPECT_EQ(rc.GetString("k"), "v");
}

TEST(Notifications, PostReplaceCancelAndSurviveARestart) {
  const fs::path dir = TempDir("notify");
  engine::Engine e;
  // With a clock set by hand, due times can be compared exactly: 3600 s after 10:00 is 11:00:00.
  auto clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 12, 23, 10, 0, 0});
  e.SetService<engine::Clock>(clock);
  {
    // The inner scope ends this schedule before the next one opens the same file, which plays the
    // part of a restart.
    engine::FileNotificationSchedule s(e, dir / "notifications.json");
    auto post = [&](int id, double delay, const char* title, const char* message) {
      engine::NotificationRequest r;
      r.id = id;
      r.delaySeconds = delay;
      r.title = title;
      r.message = message;
      s.Post(r);
    };
    post(2, 4 * 3600.0, "Hearts", "full");
    post(1, 3600.0, "Spin", "free");
    // Id 2 was first due at 14:00. Posting it again replaces both its text and its time, which is
    // now 12:00, and does not add a second entry.
    post(2, 7200.0, "Hearts", "again");  // replaces id 2
    post(3, 60.0, "x", "y");
    s.Cancel(3);
  }
  engine::FileNotificationSchedule s(e, dir / "notifications.json");
  const auto items = s.Scheduled();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].request.id, 1);
  EXPECT_EQ(items[0].due.ToIso(), "2026-12-23 11:00:00");
  EXPECT_EQ(items[1].request.message, "again");
  EXPECT_EQ(items[1].due.ToIso(), "2026-12-23 12:00:00");
  s.CancelAll();
  // A newly opened schedule sees only what is in the file, so this proves that CancelAll() also
  // emptied the file.
  EXPECT_TRUE(engine::FileNotificationSchedule(e, dir / "notifications.json").Scheduled().empty());

  std::ofstream(dir / "broken.json") << "{{{";
  engine::LogCapture log;
  // A damaged file must not stop the program: the schedule starts empty and says so in the log,
  // which `log` has been capturing since the line above.
  EXPECT_TRUE(engine::FileNotificationSchedule(e, dir / "broken.json").Scheduled().empty());
  EXPECT_TRUE(log.Contains("damaged"));
  fs::remove_all(dir);
}

// The three requests fall due at 11:00, 12:00 and 13:00. Advancing to exactly 12:00 takes two of
// them, so a due time equal to the present already counts as due.
TEST(Notifications, WhatFallsDueLeavesTheScheduleAndItsFile) {
  const fs::path dir = TempDir("notify_due");
  engine::Engine e;
  auto clock = std::make_shared<engine::ManualClock>(engine::DateTime{2026, 12, 23, 10, 0, 0});
  e.SetService<engine::Clock>(clock);
  engine::FileNotificationSchedule s(e, dir / "notifications.json");
  for (int id = 1; id <= 3; ++id) {
    engine::NotificationRequest r;
    r.id = id;
    r.delaySeconds = id * 3600.0;
    r.title = "t" + std::to_string(id);
    s.Post(r);
  }
  EXPECT_TRUE(s.TakeDue().empty()) << "nothing due yet";
  clock->Advance(2 * 3600);
  const auto due = s.TakeDue();
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(due[0].request.id, 1);
  EXPECT_EQ(due[1].request.id, 2);
  EXPECT_TRUE(s.TakeDue().empty()) << "taken once";
  std::string error;
  // Reads the file without going through the live schedule, so it shows what TakeDue() left on
  // disk.
  const auto left = engine::FileNotificationSchedule::ReadFile(dir / "notifications.json", &error);
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(left.size(), 1u) << "the file follows";
  EXPECT_EQ(left[0].request.title, "t3");
  // A missing file and a damaged one both give an empty list; only `error` tells them apart.
  EXPECT_TRUE(engine::FileNotificationSchedule::ReadFile(dir / "none.json", &error).empty());
  EXPECT_TRUE(error.empty()) << "a missing file is an empty schedule";
  std::ofstream(dir / "broken.json") << "[{";
  EXPECT_TRUE(engine::FileNotificationSchedule::ReadFile(dir / "broken.json", &error).empty());
  EXPECT_NE(error.find("damaged"), std::string::npos);
  fs::remove_all(dir);
}

TEST(DesktopNotifier, WithoutASessionBusNothingShowsAndItStopsTrying) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because the setenv() calls below may invalidate the pointer that getenv() returned.
  // After that `saved` only tells whether the variable was set at all.
  const std::string keep = saved ? saved : "";
  for (const char* address : {"", "unix:path=/nonexistent/bq-test-bus"}) {
    SCOPED_TRACE(address);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
    engine::DBusDesktopNotifier n("Ball Quest test", 200);
    EXPECT_FALSE(n.Show("title", "message"));
    // The second call goes to the same notifier, which has already failed once and must simply
    // refuse again.
    EXPECT_FALSE(n.Show("title", "message")) << "and again, without waiting";
  }
  // An unset variable and an empty one are different things, so the variable is removed again if
  // it was not there before. Later tests in this process see the same environment.
  if (saved)
    ::setenv("DBUS_SESSION_BUS_ADDRESS", keep.c_str(), 1);
  else
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_FALSE(engine::DesktopNotifier::MakeDefault()->Show("t", "m")) << "the default shows nothing";
}

}  // namespace
