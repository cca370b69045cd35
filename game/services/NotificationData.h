#pragma once
/// The table of local notifications (data/settings/notifications.json): the days of the
/// series after the first launch (day 0 is the day of the first launch), each with the times
/// of its posts and, for each time, alternative titles and messages in every language.

#include <string>
#include <vector>

#include "engine/core/FieldIO.h"
#include "engine/core/FieldVisitor.h"

namespace game {

/// One text in the nine languages (the `Language` names).
struct NotificationText {
  std::string ENGLISH, VIETNAMESE, KOREA, CHINESE, INDIA, GERMAN, HINDI, ITALIAN, JAPANESE;

  /// The text in `language` (a `Language` value); English for an unknown value.
  const std::string& In(int language) const;

  void Fields(engine::FieldVisitor& f) {
    f("ENGLISH", ENGLISH);
    f("VIETNAMESE", VIETNAMESE);
    f("KOREA", KOREA);
    f("CHINESE", CHINESE);
    f("INDIA", INDIA);
    f("GERMAN", GERMAN);
    f("HINDI", HINDI);
    f("ITALIAN", ITALIAN);
    f("JAPANESE", JAPANESE);
  }
};

struct NotificationTime {
  /// Hours: on day 0 after the moment of the first launch, on other days the hour of the day.
  int timePush = 0;
  /// Alternative titles and their messages, pairwise (one pair is drawn per post).
  std::vector<NotificationText> list_Title;
  std::vector<NotificationText> list_StrInfor;

  void Fields(engine::FieldVisitor& f) {
    f("timePush", timePush);
    f("list_Title", list_Title);
    f("list_StrInfor", list_StrInfor);
  }
};

struct NotificationDay {
  /// The day's name in the table and the log.
  int id = 0;
  std::vector<NotificationTime> list_Times;

  void Fields(engine::FieldVisitor& f) {
    f("id", id);
    f("list_Times", list_Times);
  }
};

struct NotificationData {
  std::vector<NotificationDay> list_NotificationDays;

  void Fields(engine::FieldVisitor& f) { f("list_NotificationDays", list_NotificationDays); }

  /// Reads a table (strictly) and checks it: at least one day, every day with at least one
  /// time, hours in range (0..23 after day 0; day 0 at least 1), titles and messages paired
  /// and none empty in any language. On any error `errors` says which and nothing changes.
  bool LoadFile(const std::string& dataPath, std::vector<engine::LoadError>& errors);
  bool LoadDocument(const nlohmann::json& doc, const std::string& file,
                    std::vector<engine::LoadError>& errors);
};

}  // namespace game
