/*
 * Reads the notification table from JSON and accepts it only as a whole. LoadFile parses the file
 * and passes the document to LoadDocument, which fills a separate table, checks it and replaces
 * the current one only if no error was added. NotificationText::In picks a text by language
 * number, and the checks use it to visit each translation.
 */
#include "game/services/NotificationData.h"

#include <iterator>
#include <string>
#include <utility>

#include "engine/platform/DataFile.h"

namespace game {

const std::string& NotificationText::In(int language) const {
  // The position in this array is the language number, so the order must stay in step with the
  // Language values and with the 9 used in LoadDocument.
  const std::string* all[] = {&ENGLISH, &VIETNAMESE, &KOREA,   &CHINESE, &INDIA,
                              &GERMAN,  &HINDI,      &ITALIAN, &JAPANESE};
  if (language < 0 || language >= static_cast<int>(std::size(all))) return ENGLISH;
  return *all[language];
}

bool NotificationData::LoadFile(const std::string& dataPath, std::vector<engine::LoadError>& errors) {
  engine::DataFileError error;
  const auto doc = engine::LoadDataFile(dataPath, &error);
  if (!doc) {
    errors.push_back({dataPath, "", "", error.Detail()});
    return false;
  }
  return LoadDocument(*doc, dataPath, errors);
}

bool NotificationData::LoadDocument(const nlohmann::json& doc, const std::string& file,
                                    std::vector<engine::LoadError>& errors) {
  NotificationData next;
  // The caller's list may already hold errors from elsewhere, so success is judged by whether it
  // grew, not by whether it is empty.
  const std::size_t before = errors.size();
  if (!engine::ReadFields(next, doc, {.file = file}, errors)) return false;
  auto fail = [&](const std::string& field, const std::string& why) {
    errors.push_back({file, "", field, why});
  };
  if (next.list_NotificationDays.empty()) fail("list_NotificationDays", "needs at least one day");
  // The checks carry on after a failure, so one load reports all the bad entries it finds.
  for (std::size_t d = 0; d < next.list_NotificationDays.size(); ++d) {
    const NotificationDay& day = next.list_NotificationDays[d];
    const std::string dayField = "list_NotificationDays[" + std::to_string(d) + "]";
    if (day.list_Times.empty()) fail(dayField + ".list_Times", "needs at least one time");
    for (std::size_t t = 0; t < day.list_Times.size(); ++t) {
      const NotificationTime& time = day.list_Times[t];
      const std::string field = dayField + ".list_Times[" + std::to_string(t) + "]";
      // Hour 0 is midnight on later days, but on day 0 it would mean no delay, and ScheduleCustom
      // skips such a post.
      if (d == 0 ? time.timePush < 1 || time.timePush > 72 : time.timePush < 0 || time.timePush > 23)
        fail(field + ".timePush",
             d == 0 ? "day 0 counts hours after the first launch: 1..72" : "an hour of the day: 0..23");
      if (time.list_Title.empty() || time.list_Title.size() != time.list_StrInfor.size())
        fail(field, "needs titles and messages in pairs, at least one");
      for (const auto* list : {&time.list_Title, &time.list_StrInfor})
        for (std::size_t i = 0; i < list->size(); ++i)
          for (int lang = 0; lang < 9; ++lang)
            if ((*list)[i].In(lang).empty())
              fail(field + (list == &time.list_Title ? ".list_Title[" : ".list_StrInfor[") +
                       std::to_string(i) + "]",
                   "a text is empty in language " + std::to_string(lang));
    }
  }
  if (errors.size() != before) return false;
  *this = std::move(next);
  return true;
}

}  // namespace game
