/*
 * Converts between calendar fields, Unix time and a single count of local milliseconds, and does
 * the day arithmetic on that count. Fields become a day number plus a time of day, and their sum
 * is clamped in FromLocalMilliseconds. ToFields splits the count again with floor division, and
 * the Unix conversions and ToString go through those fields.
 */
#include "game/state/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/WallClock.h"

namespace tenfold {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Rounds toward minus infinity where plain division truncates toward zero, so -1 ms belongs to day
// -1, not to day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t DaysFromCivil(int year, int month, int day) {
    // Month 13 gives yearShift 1 and m 1; month 0 gives yearShift -1 and m 12.
    const std::int64_t yearShift = FloorDiv(std::int64_t{month} - 1, 12);
    const auto y = static_cast<int>(std::clamp<std::int64_t>(year + yearShift, -32767, 32767));
    const auto m = static_cast<unsigned>(month - 1 - yearShift * 12 + 1);
    const sys_days first = std::chrono::year{y} / std::chrono::month{m} / 1;
    // The day is added as an offset, so day 0 is the last day of the month before.
    return first.time_since_epoch().count() + (std::int64_t{day} - 1);
}

}  // namespace

DateTime DateTime::FromLocalMilliseconds(std::int64_t localMs) {
    return DateTime(std::clamp(localMs, MIN_LOCAL_MS, MAX_LOCAL_MS));
}

DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Widened before multiplying: as a 32-bit int, the product would overflow from hour 597 on.
    const std::int64_t ms = DaysFromCivil(year, month, day) * MS_PER_DAY + std::int64_t{hour} * 3'600'000 +
                            std::int64_t{minute} * 60'000 + std::int64_t{second} * 1'000 + millisecond;
    return FromLocalMilliseconds(ms);
}

DateTime DateTime::FromUnixMs(std::int64_t unixMs) {
    const engine::LocalTime t = engine::ToLocalTime(unixMs);
    return FromFields(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

DateTime DateTime::Now() { return FromUnixMs(engine::WallClock::Now()); }

DateTime DateTime::Today() {
    const DateTime now = Now();
    // No clamp is needed: MIN_LOCAL_MS is itself a midnight, so rounding down cannot go below it.
    return DateTime(FloorDiv(now._localMs, MS_PER_DAY) * MS_PER_DAY);
}

engine::LocalTime DateTime::ToFields() const {
    const std::int64_t dayNumber = FloorDiv(_localMs, MS_PER_DAY);
    // In 0..86,399,999 even before 1970: _localMs -1 gives 1969-12-31 23:59:59.999.
    const std::int64_t msOfDay = _localMs - dayNumber * MS_PER_DAY;
    const std::chrono::year_month_day ymd{sys_days{days{dayNumber}}};
    engine::LocalTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(msOfDay / 3'600'000);
    t.minute = static_cast<int>(msOfDay / 60'000 % 60);
    t.second = static_cast<int>(msOfDay / 1'000 % 60);
    t.millisecond = static_cast<int>(msOfDay % 1'000);
    return t;
}

std::int64_t DateTime::ToUnixMs() const { return engine::FromLocalTime(ToFields()); }

DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
    // Both operands are far inside the int64 range only when ms is; clamp ms first.
    const std::int64_t span = MAX_LOCAL_MS - MIN_LOCAL_MS;
    return FromLocalMilliseconds(_localMs + std::clamp(ms, -span, span));
}

DateTime DateTime::AddDays(std::int64_t daysToAdd) const {
    // The range is one millisecond short of whole days, hence the + 1. Clamping the day count
    // first keeps the multiplication below from overflowing.
    const std::int64_t maxDays = (MAX_LOCAL_MS - MIN_LOCAL_MS) / MS_PER_DAY + 1;
    return AddMilliseconds(std::clamp(daysToAdd, -maxDays, maxDays) * MS_PER_DAY);
}

double DateTime::DaysSince(DateTime earlier) const {
    return static_cast<double>(_localMs - earlier._localMs) / static_cast<double>(MS_PER_DAY);
}

std::string DateTime::ToString() const {
    const engine::LocalTime t = ToFields();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return text;
}

}  // namespace tenfold
