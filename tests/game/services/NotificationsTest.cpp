// Local notifications on a clock that moves only when told: the first launch's series (day 0
// only between 4 and 20 o'clock), a start on the same day that changes nothing, starts on later
// calendar days that rebuild what is still ahead, the fifteen repeats, unique ids, times gone
// skipped, the shipped table, and what happens to a post that falls due.
#include <algorithm>
#include <set>

#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "game/data/DateText.h"
#include "game/frame/EventDispatcher.h"
#include "game/frame/Notice.h"
#include "game/services/NotificationController.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::DateTime;
using game::NotificationController;

/// Shows what it is given and answers as told.
class DesktopDouble final : public engine::DesktopNotifier {
 public:
  // Every call is recorded, even one answered with false, so `shown` holds what was offered to the
  // desktop and not only what was accepted.
  bool Show(const std::string& title, const std::string& message) override {
    shown.push_back(title + "|" + message);
    return available;
  }
  bool available = true;
  std::vector<std::string> shown;
};

/// The notices raised in the game.
class NoticeEars final : public engine::Component {
 public:
  std::vector<std::string> heard;
  // The listener is added under this object and this method, and OnDisable must name the same pair
  // to take it off again.
  void OnEnable() override {
    game::EventDispatcher::AddListener(gameObject().engine(), this, &NoticeEars::Hear);
  }
  void OnDisable() override {
    game::EventDispatcher::RemoveListener(gameObject().engine(), this, &NoticeEars::Hear);
  }
  void Hear(const game::EventNotice& e) { heard.push_back(e.text); }
};

// German alone differs from the other languages: Text("soon") gives "de soon" in GERMAN and "soon"
// elsewhere. A test can therefore tell from the posted title whether the player's language was
// used.
game::NotificationText Text(const std::string& english) {
  game::NotificationText t;
  for (std::string* s :
       {&t.ENGLISH, &t.VIETNAMESE, &t.KOREA, &t.CHINESE, &t.INDIA, &t.HINDI, &t.ITALIAN, &t.JAPANESE})
    *s = english;
  t.GERMAN = "de " + english;
  return t;
}

// Title and text at the same index belong together: "soon" is paired with "soon text". The pair
// checks in the tests rest on this suffix, in German too, where the text becomes "de soon text".
game::NotificationTime Time(int hour, std::initializer_list<const char*> titles) {
  game::NotificationTime t;
  t.timePush = hour;
  for (const char* title : titles) {
    t.list_Title.push_back(Text(title));
    t.list_StrInfor.push_back(Text(std::string(title) + " text"));
  }
  return t;
}

/// Three days: day 0 posts 4 and 6 hours after the launch, day 1 at 9 and 20 o'clock, the last
/// day at 18 o'clock with two texts to choose from.
game::NotificationData ThreeDays() {
  // The ids 10, 20 and 30 are deliberately not day numbers, since the tests expect the entry with
  // id 20 on day 1: the position in the list decides the day. The table gives 2 + 2 + 1 = 5 posts,
  // which with the fifteen repeats makes 20.
  game::NotificationData d;
  d.list_NotificationDays = {{10, {Time(4, {"soon"}), Time(6, {"later"})}},
                             {20, {Time(9, {"morning"}), Time(20, {"evening"})}},
                             {30, {Time(18, {"again", "once more"})}}};
  return d;
}

class Notifications : public gametest::GameWorld {
 protected:
  // Runs for each engine that is launched. The schedule is built anew over the same file in
  // `folder`, so posts outlive a restart only through that file, while the one DesktopDouble is
  // shared and keeps its record across restarts.
  void Install(engine::Engine& e) override {
    GameWorld::Install(e);
    e.SetService<engine::LocalNotificationService>(
        schedule = std::make_shared<engine::FileNotificationSchedule>(e, folder / "notifications.json"));
    e.SetService<engine::DesktopNotifier>(desktop);
  }
  /// One start of the game at `now` with `table` (the shipped one when empty).
  NotificationController& Start(DateTime now, game::NotificationData table = ThreeDays(),
                                const std::function<void(game::DataManager&)>& before = {}) {
    // The clock is set before the launch so that everything created by it already sees `now`.
    clock->SetNow(now);
    game::DataManager& dm = Launch();
    // The hook runs when the player data exists but the controller does not yet, so a setting
    // changed here, such as the language, is in place when the posts are made.
    if (before) before(dm);
    // Creation is deferred so that the table can be handed over before the controller starts.
    // Without that it would start with its own default data. The frame that follows lets it make
    // its posts before Start returns.
    auto& go = engine->CreateObjectDeferred("Boot", nullptr);
    ears = &go.AddComponent<NoticeEars>();
    auto& c = go.AddComponent<NotificationController>();
    c.notificationData = std::move(table);
    engine->FinishConstruction(go);
    engine->Frame(0.02);
    return c;
  }
  std::vector<engine::ScheduledNotification> Posts() const { return schedule->Scheduled(); }
  // Counts calendar days, not spans of 24 hours: from 22:30 on the 14th to 9:00 on the 15th is 1,
  // though only ten and a half hours pass.
  static std::int64_t DaysAfter(const DateTime& from, const DateTime& to) { return from.DaysUntil(to); }
  // The default of -1 keeps a count that was never stored apart from a stored 0.
  int Starts() const { return store->GetInt(NotificationController::KEY_NOTIFICATION_DAY, -1); }
  /// Every post's id is its own.
  static bool IdsUnique(const std::vector<engine::ScheduledNotification>& posts) {
    // A set drops duplicates, so two posts sharing an id leave it smaller than the list.
    std::set<int> ids;
    for (const auto& p : posts) ids.insert(p.request.id);
    return ids.size() == posts.size();
  }
  /// Posts at `hour` (minute 0 or 30) `days` days after `from`.
  static int At(const std::vector<engine::ScheduledNotification>& posts, const DateTime& from, int days,
                int hour) {
    // Half past is accepted as well as the full hour because a launch at 22:30 would put an
    // hours-after-launch post at half past: 22:30 + 4 h is 2:30.
    return static_cast<int>(std::count_if(posts.begin(), posts.end(), [&](const auto& p) {
      return DaysAfter(from, p.due) == days && p.due.hour == hour &&
             (p.due.minute == 0 || p.due.minute == 30) && p.due.second == 0;
    }));
  }

  std::shared_ptr<engine::FileNotificationSchedule> schedule;
  std::shared_ptr<DesktopDouble> desktop = std::make_shared<DesktopDouble>();
  // Owned by the engine's "Boot" object. It dangles after engine.reset() until the next Start sets
  // it again.
  NoticeEars* ears = nullptr;
};

TEST_F(Notifications, AFirstLaunchLateInTheEveningPostsNothingOnDayZero) {
  const DateTime now{2026, 3, 14, 22, 30, 0};
  auto& c = Start(now);
  const auto posts = Posts();
  // Two posts on day 1, one on the last day and fifteen repeats. The two posts of day 0 are
  // missing because 22 lies outside 4 to 20.
  EXPECT_EQ(posts.size(), 2u + 1u + 15u);
  EXPECT_EQ(c.postsMade(), 18);
  // Looks for day-0 posts in both places they could wrongly land: at 4 and 6 o'clock today, if the
  // hours were read as clock times, and at 2:30 and 4:30 tomorrow, if they were added to 22:30.
  EXPECT_EQ(At(posts, now, 0, 4) + At(posts, now, 0, 6) + At(posts, now, 1, 2) + At(posts, now, 1, 4), 0)
      << "no day-0 post";
  EXPECT_EQ(At(posts, now, 1, 9), 1);
  EXPECT_EQ(At(posts, now, 1, 20), 1);
  EXPECT_EQ(At(posts, now, 2, 18), 1);
  // The repeats: fifteen days in a row from R + 8 days ahead (R is 1 or 2).
  std::vector<std::int64_t> repeatDays;
  // The series ends on day 2, so whatever lies further ahead is a repeat. The checks below also
  // need the posts in order of their due time.
  for (const auto& p : posts)
    if (DaysAfter(now, p.due) > 2) repeatDays.push_back(DaysAfter(now, p.due));
  ASSERT_EQ(repeatDays.size(), 15u);
  EXPECT_TRUE(repeatDays.front() == 9 || repeatDays.front() == 10) << repeatDays.front();
  // No gaps and no doubles: a first repeat on day 9 means days 9, 10, 11 and so on up to 23.
  for (std::size_t i = 1; i < repeatDays.size(); ++i)
    EXPECT_EQ(repeatDays[i], repeatDays[0] + static_cast<int>(i));
  EXPECT_TRUE(IdsUnique(posts));
  EXPECT_EQ(store->GetString(NotificationController::KEY_NOTIFICATION_DAY_FIRST),
            game::DateText::Format(now));
  EXPECT_EQ(Starts(), 1);
  for (const auto& p : posts) {
    EXPECT_EQ(p.request.ticker, "Ticker");
    EXPECT_EQ(p.request.largeIcon, "app_icon");
    EXPECT_TRUE(p.request.sound && p.request.vibration && p.request.light);
    // The last day has two titles, so one index must pick both parts. Picking them separately
    // could join "again" with "once more text".
    EXPECT_EQ(p.request.message, p.request.title + " text") << "title and message are a pair";
  }
}

TEST_F(Notifications, AFirstLaunchAtTenPostsDayZeroHoursAfterIt) {
  const DateTime now{2026, 3, 14, 10, 0, 0};
  Start(now);
  const auto posts = Posts();
  // The 18 posts of a late launch plus the two of day 0. The count is asserted first because the
  // lines below index into the list.
  ASSERT_EQ(posts.size(), 20u);
  EXPECT_EQ(posts[0].due, (DateTime{2026, 3, 14, 14, 0, 0})) << "10:00 + 4 h";
  EXPECT_EQ(posts[1].due, (DateTime{2026, 3, 14, 16, 0, 0}));
  EXPECT_EQ(posts[0].request.title, "soon");
  EXPECT_TRUE(IdsUnique(posts));
}

TEST_F(Notifications, DayZeroOnlyBetweenFourAndTwentyOClock) {
  // Both ends of the range count and only the hour is looked at. With minute 59, 3:59 is still too
  // early and 20:59 is still allowed, even though its first post then falls at 0:59 on the next
  // day.
  const std::pair<int, bool> cases[] = {{3, false}, {4, true}, {12, true}, {20, true}, {21, false}};
  for (const auto& [hour, dayZero] : cases) {
    SCOPED_TRACE(hour);
    // Forgets the previous case's first launch. Otherwise each later hour would be taken for
    // another start on the same day and make no new posts.
    store->DeleteAll();
    const DateTime now{2026, 3, 14, hour, 59, 0};
    Start(now);
    EXPECT_EQ(Posts().size(), dayZero ? 20u : 18u);
  }
}

TEST_F(Notifications, ASecondStartOnTheSameDayChangesNothing) {
  const DateTime first{2026, 3, 14, 10, 0, 0};
  Start(first);
  const auto before = Posts();
  // Stands for closing and reopening the game: the engine goes first, then the store is opened
  // again, so the second start knows only what was saved.
  engine.reset();
  OpenStore();
  Start(first.AddSeconds(3 * 3600 + 59 * 60));  // before the first post is due
  const auto after = Posts();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].request.id, before[i].request.id);
    EXPECT_EQ(after[i].due, before[i].due);
  }
  EXPECT_EQ(Starts(), 1) << "a start on the first day does not count";
}

TEST_F(Notifications, StartsOnLaterDaysRebuildWhatIsStillAhead) {
  const DateTime first{2026, 3, 14, 10, 0, 0};
  Start(first);
  struct Case {
    int day;          // calendar days after the first launch
    bool lastDay;     // the series' last day (day 2) is still ahead: tomorrow at 18
    int repeatsFrom;  // days ahead of the first of the fifteen repeats, with R = 1
    int starts;       // starts counted
  };
  // The series has three days (0..2). Two starts on day 1 count twice and are both day 1.
  const Case cases[] = {
      {1, true, 8, 2}, {1, true, 8, 3}, {2, false, 7, 4}, {3, false, 1, 5}, {9, false, 1, 6}};
  // The cases build on each other through the saved store, so their order matters: the first
  // launch counted 1, and each case adds one more start.
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + ", start " + std::to_string(c.starts));
    engine.reset();
    OpenStore();
    const DateTime now = DateTime{2026, 3, 14 + c.day, 8, 0, 0};
    Start(now);
    const auto posts = Posts();
    EXPECT_EQ(Starts(), c.starts);
    // Day 1 is started at 8:00, before its own posts at 9 and 20, yet these are not made again:
    // only days after today are rebuilt, giving 1 + 15 = 16. Leftovers of an older schedule would
    // raise the count.
    ASSERT_EQ(posts.size(), (c.lastDay ? 1u : 0u) + 15u) << "the old schedule was cancelled";
    std::vector<std::int64_t> days;
    for (const auto& p : posts) days.push_back(DaysAfter(now, p.due));
    std::size_t i = 0;
    if (c.lastDay) {
      EXPECT_EQ(days[0], 1);
      EXPECT_EQ(posts[0].due.hour, 18);
      i = 1;
    }
    // R is picked at run time, so either of two neighbouring days is right. While the series
    // lasts, the repeats keep to day 9 or 10 after the first launch: 8 days ahead on day 1, 7 on
    // day 2. Once it is over they begin tomorrow or the day after.
    EXPECT_TRUE(days[i] == c.repeatsFrom || days[i] == c.repeatsFrom + 1) << days[i];
    for (std::size_t k = i; k < days.size(); ++k)
      EXPECT_EQ(days[k], days[i] + static_cast<std::int64_t>(k - i));
    for (const auto& p : posts) EXPECT_GT(p.due, now);
    EXPECT_TRUE(IdsUnique(posts));
  }
}

TEST_F(Notifications, AnUnreadableFirstLaunchIsAFirstLaunch) {
  // Three ways to be unusable: no date at all, a month and day out of range, and a well-formed
  // date that lies after `now`.
  for (const char* stored : {"not a date", "13/45/2026 9:00:00 AM", "1/1/2099 12:00:00 AM"}) {
    SCOPED_TRACE(stored);
    store->SetString(NotificationController::KEY_NOTIFICATION_DAY_FIRST, stored);
    store->SetInt(NotificationController::KEY_NOTIFICATION_DAY, 7);
    const DateTime now{2026, 3, 14, 10, 0, 0};
    Start(now);
    EXPECT_EQ(store->GetString(NotificationController::KEY_NOTIFICATION_DAY_FIRST),
              game::DateText::Format(now));
    // The stored 7 is thrown away with the bad date. A start counted as a later one would have
    // made it 8.
    EXPECT_EQ(Starts(), 1);
    EXPECT_EQ(Posts().size(), 20u);
  }
}

TEST_F(Notifications, TimesAlreadyGoneAreSkipped) {
  // Twelve days of one evening post each; a start on day 11 at 20:00 would put the first
  // repeats before today's evening.
  game::NotificationData table;
  // Day 0 holds hours after the launch, so its 2 means 12:00 for a launch at 10:00. The 18 of the
  // other days is a time of day.
  for (int d = 0; d < 12; ++d)
    table.list_NotificationDays.push_back({d * 10, {Time(d == 0 ? 2 : 18, {"x"})}});
  const DateTime first{2026, 3, 1, 10, 0, 0};
  Start(first, table);
  engine.reset();
  OpenStore();
  const DateTime now{2026, 3, 12, 20, 0, 0};
  Start(now, table);
  const auto posts = Posts();
  // On day 11 the series has nothing left ahead. Repeats tied to day 9 or 10 after the first
  // launch would begin two days or one day back: fifteen days from -2 reach 12, from -1 they reach
  // 13. Today's evening post is past at 20:00, which leaves 12 or 13.
  EXPECT_GE(posts.size(), 12u);
  EXPECT_LE(posts.size(), 13u);
  for (const auto& p : posts) EXPECT_GT(p.due, now) << p.due.ToIso();
}

TEST_F(Notifications, TextsInThePlayersLanguage) {
  // Language 5 selects the German texts, the only ones that Text makes different, so falling back
  // to another language would show at once.
  Start({2026, 3, 14, 10, 0, 0}, ThreeDays(),
        [](game::DataManager& dm) { dm.PlayerData().SettingSave.Language = 5; });
  ASSERT_FALSE(Posts().empty());
  EXPECT_EQ(Posts().front().request.title, "de soon");
  EXPECT_EQ(Posts().front().request.message, "de soon text");
}

TEST_F(Notifications, APostDueWhileTheGameRunsIsShownOnTheDesktopElseAsANotice) {
  Start({2026, 3, 14, 10, 0, 0});
  ASSERT_EQ(Posts().front().due, (DateTime{2026, 3, 14, 14, 0, 0}));
  // The frame's length does not move the clock, so after it the time is still two seconds before
  // the post is due.
  clock->SetNow({2026, 3, 14, 13, 59, 58});
  engine->Frame(1.1);
  EXPECT_TRUE(desktop->shown.empty());
  clock->SetNow({2026, 3, 14, 14, 0, 0});
  engine->Frame(1.1);
  EXPECT_EQ(desktop->shown, std::vector<std::string>{"soon|soon text"});
  EXPECT_EQ(Posts().size(), 19u) << "a shown post leaves the schedule";
  EXPECT_TRUE(ears->heard.empty());
  // Without a desktop service: a notice in the game.
  desktop->available = false;
  // The double now answers false, and the post due at 16:00 must reach the player as a notice,
  // with title and message joined by a colon.
  clock->SetNow({2026, 3, 14, 16, 0, 0});
  engine->Frame(1.1);
  EXPECT_EQ(ears->heard, std::vector<std::string>{"later: later text"});
}

TEST_F(Notifications, APostDueWhileTheGameWasClosedIsDroppedAtTheStart) {
  Start({2026, 3, 14, 10, 0, 0});
  engine.reset();
  OpenStore();
  Start({2026, 3, 14, 15, 0, 0});  // the same day: the 14:00 post went by while closed
  // A frame of the same length showed due posts in the test before, so a late showing of the 14:00
  // post would be caught here.
  engine->Frame(1.1);
  EXPECT_TRUE(desktop->shown.empty());
  EXPECT_TRUE(ears->heard.empty());
  ASSERT_EQ(Posts().size(), 19u);
  EXPECT_EQ(Posts().front().due, (DateTime{2026, 3, 14, 16, 0, 0}));
  // Proves that the silence above came from dropping the missed post and not from a schedule that
  // no longer fires.
  clock->SetNow({2026, 3, 14, 16, 0, 0});
  engine->Frame(1.1);
  EXPECT_EQ(desktop->shown.size(), 1u) << "the next one shows when its time comes";
}

TEST(NotificationTable, TheShippedTableReadsInEveryLanguage) {
  game::NotificationData table;
  std::vector<engine::LoadError> errors;
  ASSERT_TRUE(table.LoadFile("settings/notifications.json", errors))
      << (errors.empty() ? "" : errors[0].ToString());
  ASSERT_GE(table.list_NotificationDays.size(), 2u);
  for (const auto& day : table.list_NotificationDays)
    for (const auto& t : day.list_Times)
      for (const auto& title : t.list_Title) {
        // A title copied over from English instead of being translated fails here, and the message
        // names it.
        EXPECT_NE(title.GERMAN, title.ENGLISH) << title.ENGLISH;
        EXPECT_NE(title.JAPANESE, title.ENGLISH) << title.ENGLISH;
        EXPECT_NE(title.HINDI, title.ENGLISH) << title.ENGLISH;
      }
}

TEST(NotificationTable, BrokenTablesAreRefusedWithTheField) {
  struct Case {
    std::string json;
    std::string field;
  };
  // A complete set of languages, so that in the cases using it the only fault is the one under
  // test.
  const char* texts = R"({"ENGLISH":"a","VIETNAMESE":"a","KOREA":"a","CHINESE":"a","INDIA":"a","GERMAN":"a",)"
                      R"("HINDI":"a","ITALIAN":"a","JAPANESE":"a"})";
  // A valid time, placed in day 0 of one case so that the error must be found in day 1 and its
  // path must carry the right index.
  const std::string ok =
      std::string(R"({"timePush":4,"list_Title":[)") + texts + R"(],"list_StrInfor":[)" + texts + "]}";
  const std::vector<Case> cases = {
      {R"({"list_NotificationDays":[]})", "list_NotificationDays"},
      {R"({"list_NotificationDays":[{"id":1,"list_Times":[]}]})", "list_NotificationDays[0].list_Times"},
      {std::string(R"({"list_NotificationDays":[{"id":1,"list_Times":[)") + ok +
           R"(]},{"id":2,"list_Times":[{"timePush":25,"list_Title":[)" + texts + R"(],"list_StrInfor":[)" +
           texts + "]}]}]}",
       "list_NotificationDays[1].list_Times[0].timePush"},
      {R"({"list_NotificationDays":[{"id":1,"list_Times":[{"timePush":4,"list_Title":[{"ENGLISH":"a"}],"list_StrInfor":[{"ENGLISH":"b"}]}]}]})",
       "list_NotificationDays[0].list_Times[0].list_Title[0]"},
      {R"({"list_NotificationDays":[{"id":1,"list_Times":[{"timePush":4,"list_Title":[],"list_StrInfor":[]}]}]})",
       "list_NotificationDays[0].list_Times[0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Starts from a filled table, because only then can the size check below show that a failed
    // load left the old days in place.
    game::NotificationData table = ThreeDays();
    std::vector<engine::LoadError> errors;
    EXPECT_FALSE(table.LoadDocument(nlohmann::json::parse(c.json), "t.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].field, c.field);
    EXPECT_EQ(table.list_NotificationDays.size(), 3u) << "a broken table changes nothing";
  }
}

}  // namespace
