/*
 * Rounds a date down to its local midnight and derives the day's last millisecond from that.
 */
#include "game/state/DateTimeExtension.h"

namespace tenfold {

DateTime DateTimeExtension::AbsoluteStart(DateTime date) {
    std::int64_t ms = date.LocalMilliseconds();
    std::int64_t msOfDay = ms % DateTime::MS_PER_DAY;
    // Before 1970 the remainder is negative.
    if (msOfDay < 0) msOfDay += DateTime::MS_PER_DAY;
    return DateTime::FromLocalMilliseconds(ms - msOfDay);
}

DateTime DateTimeExtension::AbsoluteEnd(DateTime date) {
    return AbsoluteStart(date).AddMilliseconds(DateTime::MS_PER_DAY - 1);
}

}  // namespace tenfold
