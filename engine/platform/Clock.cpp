/*
 * Converts between calendar dates and a plain count of seconds, and reads the local time. The
 * arithmetic goes through a day number counted from 0001-01-01, and the validity check is a round
 * trip through the same conversions. No time zone or daylight saving enters the count; local time
 * appears only in SystemClock.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
namespace chr = std::chrono;
// Day 0 of the count; 0001-02-01 is day 31.
constexpr chr::sys_days kDayZero = chr::year(1) / chr::January / 1;

// Days from 0001-01-01 to the given civil date. A day past the month's end counts on into
// the next month (31 April is 1 May), which `IsValid` relies on.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  const chr::sys_days day = chr::year(static_cast<int>(y)) / chr::month(m) / chr::day(d);
  return (day - kDayZero).count();
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  const chr::year_month_day ymd{kDayZero + chr::days(z)};
  y = static_cast<int>(ymd.year());
  m = static_cast<int>(static_cast<unsigned>(ymd.month()));
  d = static_cast<int>(static_cast<unsigned>(ymd.day()));
}
}  // namespace

std::int64_t DateTime::ToSeconds() const {
  const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t s) {
  std::int64_t days = s / 86400;
  std::int64_t rem = s % 86400;
  // Division rounds toward zero, so a negative time must borrow a day. For s = -1, days = 0 and
  // rem = -1 become -1 and 86399, which is 23:59:59 on the day before.
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem / 60 % 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

// Ignores the time of day: 23:59 to 00:01 the next morning is 1. Negative when `o` is earlier.
std::int64_t DateTime::DaysUntil(const DateTime& o) const {
  return DaysFromCivil(o.year, static_cast<unsigned>(o.month), static_cast<unsigned>(o.day)) -
         DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

bool DateTime::IsValid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return false;
  // The ranges above come first because the conversion needs a real month. No upper limit on the
  // day is needed: a day that comes back is at most 31, so 32 never matches.
  return FromSeconds(ToSeconds()).day == day;  // rejects 31 April, 29 February of common years
}

std::string DateTime::ToIso() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

DateTime SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  DateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  // The C library allows 60 for a leap second, which IsValid would refuse.
  t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
  return t;
}

std::shared_ptr<Clock> Clock::MakeDefault() { return std::make_shared<SystemClock>(); }

}  // namespace engine
