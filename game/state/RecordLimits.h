#pragma once
// The ranges a record's numbers must lie in. A record read from a file is brought into them
// (Clamp), and the session controller's additions saturate at them, so no saved value and no sum
// can overflow the arithmetic that later uses it (a best score of 2^63-1 plus one point, a level
// times a key award, a session start plus an ad interval).
//
// The limits are far beyond anything play reaches: they only stop values that came from outside.
#include <cstdint>
#include <string>
#include <vector>

namespace tenfold {

class DateTime;
class GameData;

struct Range {
    std::int64_t min;
    std::int64_t max;
};

class RecordLimits {
public:
    static constexpr Range SCORE{0, 1'000'000'000'000'000};  // points
    static constexpr Range KEYS{0, 1'000'000'000'000};
    static constexpr Range ROTATIONS{0, 1'000'000};  // charges
    // The level of the highest score the record can hold (SCORE.max at 1000 points per level unit).
    static constexpr Range LEVEL{1, 2'000'000};
    static constexpr Range AMOUNT{0, 1'000'000};  // keys per award, clicks
    static constexpr Range STEP{1, 1'000'000};    // points per level, keys per case
    // Values the record never holds another value of: the level's width unit (points) and the
    // price of a key case, which the case buttons subtract as a fixed 20 whatever the record says.
    static constexpr Range PROGRESS_THRESHOLD{1000, 1000};
    static constexpr Range KEYS_OPEN_CASE{20, 20};
    static constexpr Range DURATION_MS{0, 3'650LL * 86'400'000};  // ten years
    static constexpr Range UNIX_MS{0, 253'402'300'799'999};       // up to the last instant of year 9999

    RecordLimits() = delete;

    // value + delta without overflow, kept within range.
    static std::int64_t Add(std::int64_t value, std::int64_t delta, Range range);
    // The furthest a check-in date may lie after today (days): a clock set back by up to this
    // much after a claim keeps the calendar waiting for the claim's day to pass again.
    static constexpr std::int64_t CHECKIN_DAYS_AHEAD = 366;

    // Brings every number of the record into its range, and the check-in calendar to a state it
    // can move on from (ClampCheckin with today on the wall clock). Returns one line per field
    // that was out of range: "highScore 9223372036854775807 is out of range, now 1000000000000000".
    static std::vector<std::string> Clamp(GameData& record);
    // The calendar's dates back to midnights; a date more than CHECKIN_DAYS_AHEAD after today
    // restarts the calendar as a cycle completed today (nothing can be claimed before
    // tomorrow); a claimed day 7 becomes the completed cycle it stands for. Appends a line for
    // each change.
    static void ClampCheckin(GameData& record, DateTime today, std::vector<std::string>& moved);
    // The range of a saved number by field name; false for a field that has none (booleans, lists,
    // dates, userId: any value of their type is sound).
    static bool RangeOf(const char* field, Range& range);
};

}  // namespace tenfold
