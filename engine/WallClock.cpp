/*
 * Reads the clock installed in the current context, or the system clock when none is, and converts
 * Unix milliseconds to local calendar fields and back. The conversions use only their argument and
 * the process time zone, so they work the same for real and virtual time.
 */
#include "engine/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/Context.h"

namespace engine {
namespace {
const SystemWallClock SYSTEM_CLOCK;  // stateless, so shared by every context
}  // namespace

const WallClock& WallClock::Current() {
    const WallClock* installed = Context::Current().clock;
    return installed != nullptr ? *installed : SYSTEM_CLOCK;
}

void WallClock::Install(const WallClock* clock) { Context::Current().clock = clock; }

std::int64_t SystemWallClock::NowUnixMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime ToLocalTime(std::int64_t unixMs) {
    // Division truncates toward zero, so times before 1970 need a borrow to keep milliseconds in
    // 0..999: -1 gives 0 s and -1 ms, which becomes -1 s and 999 ms.
    std::int64_t seconds = unixMs / 1000;
    std::int64_t ms = unixMs % 1000;
    if (ms < 0) {
        ms += 1000;
        seconds -= 1;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,          tm.tm_hour,
                     tm.tm_min,         tm.tm_sec,     static_cast<int>(ms)};
}

std::int64_t FromLocalTime(const LocalTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative flag makes mktime work out daylight saving for that date; 0 would claim standard
    // time and could shift summer times.
    tm.tm_isdst = -1;
    std::time_t t = mktime(&tm);
    return static_cast<std::int64_t>(t) * 1000 + local.millisecond;
}

}  // namespace engine
