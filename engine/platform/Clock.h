#pragma once
/// The wall clock as local date and time. The game's timers (hearts, spins, daily reward)
/// read their engine's clock (`engine.Service<Clock>()`), so tests and replays can set the
/// date (`engine.SetService<Clock>(std::make_shared<ManualClock>(date))`).

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// A local calendar date and time, second resolution.
struct DateTime {
  int year = 1;
  int month = 1;  ///< 1..12
  int day = 1;    ///< 1..31
  int hour = 0;   ///< 0..23
  int minute = 0;
  int second = 0;

  /// Seconds since 0001-01-01 00:00:00 in the proleptic Gregorian calendar (no time zone).
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t seconds);
  /// Same calendar day.
  bool SameDay(const DateTime& o) const { return year == o.year && month == o.month && day == o.day; }
  /// Whole days from this date to `o` (dates only).
  std::int64_t DaysUntil(const DateTime& o) const;
  DateTime AddSeconds(std::int64_t s) const { return FromSeconds(ToSeconds() + s); }
  bool IsValid() const;
  auto operator<=>(const DateTime& o) const { return ToSeconds() <=> o.ToSeconds(); }
  bool operator==(const DateTime& o) const { return ToSeconds() == o.ToSeconds(); }
  /// "2026-12-23 11:04:05", for logs.
  std::string ToIso() const;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;

  /// An engine's clock until another is set: the system clock.
  static std::shared_ptr<Clock> MakeDefault();
};

/// The machine's local time.
class SystemClock final : public Clock {
 public:
  DateTime Now() const override;
};

/// A clock that stands still until moved (tests, replays).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime now) : m_now(now) {}
  DateTime Now() const override { return m_now; }
  void SetNow(DateTime now) { m_now = now; }
  void Advance(std::int64_t seconds) { m_now = m_now.AddSeconds(seconds); }

 private:
  DateTime m_now;
};

}  // namespace engine
