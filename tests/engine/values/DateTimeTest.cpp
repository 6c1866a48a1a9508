/*
 * Pins DateTime and TimeSpan to exact tick counts, text forms and calendar rules. Dates are built
 * from parts, turned into ticks or text and parsed back, so that the conversions check one another
 * as well as the fixed numbers. Bad parts throw, while bad text gives an empty optional.
 */
#include "engine/values/DateTime.h"

#include <gtest/gtest.h>

namespace {

using engine::DateTime;
using engine::TimeSpan;

TEST(DateTime, TicksCountFromYearOne) {
  struct Case {
    int y, mo, d, h, mi, s;
    std::int64_t ticks;
    const char* text;
  };
  // A tick is 100 nanoseconds, counted from the start of year 1. 1970 begins 719162 days later,
  // and at 864000000000 ticks a day that makes 621355968000000000. The other rows include a leap
  // day, the first of March in 1900, which was no leap year, and the last second of year 9999.
  const Case cases[] = {
      {1, 1, 1, 0, 0, 0, 0, "01/01/0001 00:00:00"},
      {2024, 3, 7, 18, 5, 9, 638454315090000000, "03/07/2024 18:05:09"},
      {1970, 1, 1, 0, 0, 0, 621355968000000000, "01/01/1970 00:00:00"},
      {2000, 2, 29, 12, 0, 0, 630874224000000000, "02/29/2000 12:00:00"},
      {1900, 3, 1, 0, 0, 0, 599317056000000000, "03/01/1900 00:00:00"},
      {9999, 12, 31, 23, 59, 59, 3155378975990000000, "12/31/9999 23:59:59"},
  };
  for (const auto& c : cases) {
    DateTime t = DateTime::fromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.ticks(), c.ticks) << c.text;
    EXPECT_EQ(t.toRecordText(), c.text);
    EXPECT_EQ(DateTime::parseRecordText(c.text), t) << c.text;
    EXPECT_EQ(t.year(), c.y);
    EXPECT_EQ(t.month(), c.mo);
    EXPECT_EQ(t.day(), c.d);
    EXPECT_EQ(t.hour(), c.h);
    EXPECT_EQ(t.minute(), c.mi);
    EXPECT_EQ(t.second(), c.s);
    EXPECT_EQ(DateTime::parseTickText(t.toTickText()), t);
  }
}

TEST(DateTime, EveryDayOfFourCenturiesRoundTrips) {
  DateTime day = DateTime::fromParts(1900, 1, 1);
  int previousDay = 0;
  // 146097 days are 400 Gregorian years (400 * 365 + 97 leap days), one full cycle of the leap
  // rule, so the loop ends on the first day of 2300.
  for (int i = 0; i < 146097; ++i, day = day.addDays(1)) {
    DateTime back = DateTime::fromParts(day.year(), day.month(), day.day());
    ASSERT_EQ(back, day) << day.toRecordText();
    // The day number either grows by one or starts again at 1; previousDay begins at 0 so that the
    // first pass fits too.
    ASSERT_TRUE(day.day() == previousDay + 1 || day.day() == 1) << day.toRecordText();
    previousDay = day.day();
  }
  EXPECT_EQ(day, DateTime::fromParts(2300, 1, 1));
}

TEST(DateTime, RecordTextDropsFractionsAndRejectsOtherForms) {
  // The 999 milliseconds are cut, not rounded up to second 10.
  DateTime t = DateTime::fromParts(2024, 3, 7, 18, 5, 9, 999);
  EXPECT_EQ(t.toRecordText(), "03/07/2024 18:05:09");
  EXPECT_EQ(DateTime::parseRecordText(t.toRecordText()), DateTime::fromParts(2024, 3, 7, 18, 5, 9));
  // The form has fixed columns: two digits can't be replaced by one digit or by a sign and a
  // digit, and nothing may follow the seconds. The day is checked against its month and year, so
  // 29 February 1900 is refused.
  for (const char* bad : {"", "3/7/2024 18:05:09", "03/07/2024 18:05:09.5", "03/07/2024 18:05:09 ",
                          "2024-03-07 18:05:09", "02/30/2023 00:00:00", "02/29/1900 00:00:00", "13/01/2024 00:00:00",
                          "00/01/2024 00:00:00", "01/01/0000 00:00:00", "01/01/2024 24:00:00", "01/01/2024 23:60:00",
                          "01/01/2024 -1:05:09", "01/01/2024 +1:05:09", "0a/01/2024 00:00:00", "01/01/2024T00:00:00"})
    EXPECT_EQ(DateTime::parseRecordText(bad), std::nullopt) << bad;
}

TEST(DateTime, TickTextAsInThePreferenceStore) {
  EXPECT_EQ(DateTime().toTickText(), "0");
  EXPECT_EQ(DateTime::parseTickText("0"), DateTime());
  EXPECT_EQ(DateTime::parseTickText("638454315090000000"), DateTime::fromParts(2024, 3, 7, 18, 5, 9));
  // Tick text is plain digits. 3155378976000000000 is one tick past the maximum, and the last
  // entry doesn't fit in 64 bits at all.
  for (const char* bad : {"", "-1", "+5", "12x", " 5", "1.5", "3155378976000000000", "99999999999999999999"})
    EXPECT_EQ(DateTime::parseTickText(bad), std::nullopt) << bad;
  EXPECT_EQ(DateTime::parseTickText("3155378975999999999"), DateTime::maxValue());
}

TEST(DateTime, InvalidPartsThrow) {
  EXPECT_THROW(DateTime::fromParts(2023, 2, 29), std::invalid_argument);
  EXPECT_THROW(DateTime::fromParts(0, 1, 1), std::invalid_argument);
  EXPECT_THROW(DateTime::fromParts(2024, 1, 1, 24), std::invalid_argument);
  EXPECT_THROW(DateTime::fromParts(2024, 1, 1, 0, 0, 0, 1000), std::invalid_argument);
  EXPECT_NO_THROW(DateTime::fromParts(2024, 2, 29));
}

TEST(DateTime, ArithmeticAndComparison) {
  DateTime t = DateTime::fromParts(2024, 12, 31, 23, 0, 0);
  // Ninety minutes after 23:00 on 31 December carries through day, month and year.
  EXPECT_EQ(t.addHours(1.5), DateTime::fromParts(2025, 1, 1, 0, 30, 0));
  EXPECT_EQ(t.addSeconds(-3600), DateTime::fromParts(2024, 12, 31, 22, 0, 0));
  EXPECT_EQ(t.addMinutes(60).date(), DateTime::fromParts(2025, 1, 1));
  EXPECT_EQ(t.date(), DateTime::fromParts(2024, 12, 31));
  DateTime later = t.addDays(2).addSeconds(30);
  EXPECT_LT(t, later);
  EXPECT_EQ((later - t).totalSeconds(), 2 * 86400 + 30);
  EXPECT_EQ(later - (later - t), t);
  EXPECT_EQ(t + TimeSpan::fromMinutes(2), t.addMinutes(2));
}

TEST(DateTime, SpansGiveTotalsAndComponents) {
  TimeSpan s = TimeSpan::fromDays(1) + TimeSpan::fromHours(2) + TimeSpan::fromMinutes(3) + TimeSpan::fromSeconds(4.5);
  EXPECT_EQ(s.days(), 1);
  EXPECT_EQ(s.hours(), 2);
  EXPECT_EQ(s.minutes(), 3);
  EXPECT_EQ(s.seconds(), 4);
  EXPECT_EQ(s.milliseconds(), 500);
  EXPECT_DOUBLE_EQ(s.totalHours(), 26 + 3.0 / 60 + 4.5 / 3600);
  EXPECT_DOUBLE_EQ(s.totalMinutes(), 26 * 60 + 3 + 4.5 / 60);
  // A negative span has negative components; its total days stay fractional.
  TimeSpan n = -s;
  EXPECT_EQ(n.days(), -1);
  EXPECT_EQ(n.hours(), -2);
  EXPECT_EQ(n.minutes(), -3);
  EXPECT_EQ(n.seconds(), -4);
  EXPECT_LT(n.totalDays(), -1.0);
  EXPECT_LT(n, TimeSpan());
  EXPECT_EQ(s.wholeDays(), 1);
  // wholeDays rounds down where days cuts towards zero. The span is about -1.09 days, so days
  // gives -1 and wholeDays -2; an exact -24 hours stays at -1, and -1 hour gives 0 and -1.
  EXPECT_EQ(n.wholeDays(), -2);
  EXPECT_EQ(TimeSpan::fromHours(-24).wholeDays(), -1);
  EXPECT_EQ(TimeSpan::fromHours(-1).days(), 0);
  EXPECT_EQ(TimeSpan::fromHours(-1).wholeDays(), -1);
  EXPECT_EQ(TimeSpan::fromSeconds(0.5).ticks(), 5000000);
  EXPECT_EQ(TimeSpan::fromHours(1).ticks(), TimeSpan::TicksPerHour);
}

}  // namespace
