#include "engine/values/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {
namespace {

// Days since 0001-01-01 for a proleptic Gregorian date.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + std::int64_t(doe) - 306;  // 306: days from 0000-03-01 to 0001-01-01
}

struct Civil {
  int y;
  unsigned m, d;
};

Civil civilFromDays(std::int64_t z) {
  z += 306;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int y = int(yoe) + int(era * 400);
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

bool validDate(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return d <= len[m - 1] + (m == 2 && leap);
}

std::int64_t roundTicks(double v) { return std::int64_t(std::llround(v)); }

}  // namespace

TimeSpan TimeSpan::fromSeconds(double s) { return TimeSpan(roundTicks(s * TicksPerSecond)); }
TimeSpan TimeSpan::fromMinutes(double m) { return TimeSpan(roundTicks(m * TicksPerMinute)); }
TimeSpan TimeSpan::fromHours(double h) { return TimeSpan(roundTicks(h * TicksPerHour)); }
TimeSpan TimeSpan::fromDays(double d) { return TimeSpan(roundTicks(d * TicksPerDay)); }

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (!validDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999)
    throw std::invalid_argument("date out of range");
  std::int64_t days = daysFromCivil(year, unsigned(month), unsigned(day));
  return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                  second * TimeSpan::TicksPerSecond + std::int64_t(millisecond) * 10'000);
}

int DateTime::year() const { return civilFromDays(ticks_ / TimeSpan::TicksPerDay).y; }
int DateTime::month() const { return int(civilFromDays(ticks_ / TimeSpan::TicksPerDay).m); }
int DateTime::day() const { return int(civilFromDays(ticks_ / TimeSpan::TicksPerDay).d); }

std::string DateTime::toRecordText() const {
  Civil c = civilFromDays(ticks_ / TimeSpan::TicksPerDay);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d %02d:%02d:%02d", c.m, c.d, c.y, hour(), minute(), second());
  return buf;
}

std::optional<DateTime> DateTime::parseRecordText(std::string_view t) {
  // Exactly "MM/dd/yyyy HH:mm:ss", digits only in the fields.
  if (t.size() != 19 || t[2] != '/' || t[5] != '/' || t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
  auto num = [&](std::size_t at, std::size_t len, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      out = out * 10 + (t[i] - '0');
    }
    return true;
  };
  int mo, d, y, h, mi, s;
  if (!num(0, 2, mo) || !num(3, 2, d) || !num(6, 4, y) || !num(11, 2, h) || !num(14, 2, mi) || !num(17, 2, s))
    return std::nullopt;
  if (!validDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return fromParts(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::parseTickText(std::string_view t) {
  std::int64_t v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 0 || v > maxValue().ticks()) return std::nullopt;
  return DateTime(v);
}

}  // namespace engine
