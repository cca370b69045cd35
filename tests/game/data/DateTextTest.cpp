// The record's date-time text, both ways.
#include <gtest/gtest.h>

#include "game/data/DateText.h"

using engine::DateTime;
using game::DateText;

namespace {

// Checks that DateText writes month/day/year with a 12-hour clock, reads the same text back to an
// equal DateTime, and refuses malformed text.
struct DateCase {
  DateTime t;
  const char* text;
};
class DateTextRoundTrip : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTextRoundTrip, FormatsAndParsesBack) {
  const auto& c = GetParam();
  EXPECT_EQ(DateText::Format(c.t), c.text);
  DateTime back;
  ASSERT_TRUE(DateText::Parse(c.text, back));
  EXPECT_EQ(back, c.t);
  EXPECT_EQ(back.hour, c.t.hour);
}
// Hour 0 is written as 12 AM, 12 stays 12 PM and 13 becomes 1 PM. Month, day and hour have no
// leading zero, while the year is padded to four digits.
INSTANTIATE_TEST_SUITE_P(Times, DateTextRoundTrip,
                         ::testing::Values(DateCase{{1, 1, 1, 0, 0, 0}, "1/1/0001 12:00:00 AM"},
                                           DateCase{{2026, 3, 14, 12, 0, 5}, "3/14/2026 12:00:05 PM"},
                                           DateCase{{2026, 12, 31, 23, 59, 59}, "12/31/2026 11:59:59 PM"},
                                           DateCase{{2024, 2, 29, 9, 7, 3}, "2/29/2024 9:07:03 AM"},
                                           DateCase{{2025, 7, 4, 13, 30, 0}, "7/4/2025 1:30:00 PM"}));

TEST(DateText, RefusesTextsThatAreNotADateTime) {
  for (const char* bad :
       {"", "garbage", "2026-03-14 10:00:00", "13/1/2026 1:00:00 AM", "2/30/2025 1:00:00 AM",
        "1/1/2026 0:00:00 AM", "1/1/2026 13:00:00 PM", "1/1/2026 1:60:00 AM", "1/1/2026 1:00:00",
        "1/1/2026 1:00:00 XM", "1/1/2026 1:00:00 AM extra"}) {
    // Starts with a recognisable value, so a failed parse that had already written some fields
    // would be noticed.
    DateTime t{2000, 5, 5, 5, 5, 5};
    EXPECT_FALSE(DateText::Parse(bad, t)) << bad;
    EXPECT_EQ(t, (DateTime{2000, 5, 5, 5, 5, 5})) << bad;
  }
  // Here a failure gives the default DateTime instead of a false result.
  EXPECT_EQ(DateText::ParseOrNever("nonsense"), DateTime{});
}

}  // namespace
