#pragma once
// Day boundaries on the local calendar, shared by the record's defaults and the daily check-in.
#include "game/state/DateTime.h"

namespace tenfold {

class DateTimeExtension {
public:
    DateTimeExtension() = delete;

    // The same date at 00:00:00.000.
    static DateTime AbsoluteStart(DateTime date);
    // The last instant of the same date: 23:59:59.999 (the value type's resolution is 1 ms).
    static DateTime AbsoluteEnd(DateTime date);
    // The "never set" date (0001-01-01 00:00), the value of a date field that was never given one.
    static constexpr DateTime MinDate() { return DateTime::MinValue(); }
};

}  // namespace tenfold
