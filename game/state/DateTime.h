#pragma once
// A calendar instant on the local wall clock, at millisecond resolution.
//
// The value is the number of milliseconds since 1970-01-01 00:00:00.000 *local* time, counted as if
// every day had exactly 24 hours. That makes day arithmetic follow the calendar the player sees:
// "start of today minus one day" is yesterday at 00:00 even across a daylight-saving change, and
// the difference of two midnights is a whole number of days. The time zone is only consulted when
// converting from or to Unix time (engine::ToLocalTime / FromLocalTime, process TZ).
//
// Range: MinValue() (0001-01-01 00:00:00.000) to MaxValue() (9999-12-31 23:59:59.999). Arithmetic
// saturates at both ends, so no input can overflow. A default-constructed value is MinValue(), the
// "never set" date of a record that never had one.
#include <compare>
#include <cstdint>
#include <string>

#include "engine/WallClock.h"

namespace tenfold {

class DateTime {
public:
    static constexpr std::int64_t MS_PER_DAY = 86'400'000;

    constexpr DateTime() = default;

    static constexpr DateTime MinValue() { return DateTime(MIN_LOCAL_MS); }
    static constexpr DateTime MaxValue() { return DateTime(MAX_LOCAL_MS); }
    // Clamped into [MinValue, MaxValue].
    static DateTime FromLocalMilliseconds(std::int64_t localMs);
    // Calendar fields on the local wall clock. Fields out of range roll over (month 13 is January
    // of the next year, 31 April is 1 May, hour 24 is the next day).
    static DateTime FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0);
    static DateTime FromUnixMs(std::int64_t unixMs);
    // The installed wall clock's "now" (virtual clocks included).
    static DateTime Now();
    // Now at 00:00.
    static DateTime Today();

    constexpr std::int64_t LocalMilliseconds() const { return _localMs; }
    engine::LocalTime ToFields() const;
    std::int64_t ToUnixMs() const;

    DateTime AddMilliseconds(std::int64_t ms) const;
    DateTime AddDays(std::int64_t days) const;
    // (this - earlier) in days, fractional.
    double DaysSince(DateTime earlier) const;

    // "YYYY-MM-DDTHH:MM:SS.mmm", local time without a zone suffix.
    std::string ToString() const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    static constexpr std::int64_t MIN_LOCAL_MS = -62'135'596'800'000;  // 0001-01-01 00:00:00.000
    static constexpr std::int64_t MAX_LOCAL_MS = 253'402'300'799'999;  // 9999-12-31 23:59:59.999

    constexpr explicit DateTime(std::int64_t localMs) : _localMs(localMs) {}

    std::int64_t _localMs = MIN_LOCAL_MS;
};

}  // namespace tenfold
