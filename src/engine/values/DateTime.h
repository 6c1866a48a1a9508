// Dates as 100-nanosecond tick counts since 0001-01-01 00:00 local time, with the stored text forms.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

  static TimeSpan fromSeconds(double s);
  static TimeSpan fromMinutes(double m);
  static TimeSpan fromHours(double h);
  static TimeSpan fromDays(double d);

  constexpr std::int64_t ticks() const { return ticks_; }
  double totalSeconds() const { return double(ticks_) / TicksPerSecond; }
  double totalMinutes() const { return double(ticks_) / TicksPerMinute; }
  double totalHours() const { return double(ticks_) / TicksPerHour; }
  double totalDays() const { return double(ticks_) / TicksPerDay; }

  // Whole days rounded down: -0.5 days gives -1.
  std::int64_t wholeDays() const { return ticks_ / TicksPerDay - (ticks_ % TicksPerDay < 0 ? 1 : 0); }

  // Components truncate toward zero, as a negative span's parts are all negative.
  int days() const { return int(ticks_ / TicksPerDay); }
  int hours() const { return int(ticks_ / TicksPerHour % 24); }
  int minutes() const { return int(ticks_ / TicksPerMinute % 60); }
  int seconds() const { return int(ticks_ / TicksPerSecond % 60); }
  int milliseconds() const { return int(ticks_ / 10'000 % 1000); }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  std::int64_t ticks_ = 0;
};

class DateTime {
 public:
  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  // Throws std::invalid_argument for a date that does not exist.
  static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static constexpr DateTime minValue() { return DateTime(0); }
  // 12/31/9999 23:59:59.9999999
  static constexpr DateTime maxValue() { return DateTime(3155378975999999999); }

  constexpr std::int64_t ticks() const { return ticks_; }
  int year() const;
  int month() const;
  int day() const;
  int hour() const { return int(ticks_ / TimeSpan::TicksPerHour % 24); }
  int minute() const { return int(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int second() const { return int(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int millisecond() const { return int(ticks_ / 10'000 % 1000); }
  // Midnight of the same day.
  DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }

  DateTime addSeconds(double s) const { return *this + TimeSpan::fromSeconds(s); }
  DateTime addMinutes(double m) const { return *this + TimeSpan::fromMinutes(m); }
  DateTime addHours(double h) const { return *this + TimeSpan::fromHours(h); }
  DateTime addDays(double d) const { return *this + TimeSpan::fromDays(d); }

  DateTime operator+(TimeSpan s) const { return DateTime(ticks_ + s.ticks()); }
  DateTime operator-(TimeSpan s) const { return DateTime(ticks_ - s.ticks()); }
  TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr auto operator<=>(const DateTime&) const = default;

  // "MM/dd/yyyy HH:mm:ss", 24-hour clock; fractions of a second are dropped.
  std::string toRecordText() const;
  static std::optional<DateTime> parseRecordText(std::string_view text);
  // Decimal tick text as kept in the preference store; "0" means unset. Ticks outside the date range read as none.
  std::string toTickText() const { return std::to_string(ticks_); }
  static std::optional<DateTime> parseTickText(std::string_view text);

 private:
  std::int64_t ticks_ = 0;
};

}  // namespace engine
