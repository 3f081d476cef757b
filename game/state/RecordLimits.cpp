#include "game/state/RecordLimits.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "game/state/DateTimeExtension.h"
#include "game/state/GameData.h"

namespace tenfold {
namespace {

struct Limit {
    const char* field;
    Range range;
    // Out of range, the value becomes range.min instead of the nearer end.
    bool outsideIsMin = false;
};

constexpr Range INT32_ANY{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};

// The tutorial has five steps. The check-in calendar has seven days (day 0 = none open); a day
// outside it says nothing about which days were claimed, so the cycle starts again from day 0
// rather than from day 7, which could be claimed a second time. Every check-in type is a rule:
// 1 and 2 run the calendar, any other value freezes it.
constexpr Limit LIMITS[] = {
    {"highScore", RecordLimits::SCORE},
    {"currentScore", RecordLimits::SCORE},
    {"level", RecordLimits::LEVEL},
    {"highestLevel", RecordLimits::LEVEL},
    {"progressThreshold", RecordLimits::PROGRESS_THRESHOLD},
    {"keysOpenCase", RecordLimits::KEYS_OPEN_CASE},
    {"keys", RecordLimits::KEYS},
    {"numberOfRotation", RecordLimits::ROTATIONS},
    {"session", RecordLimits::UNIX_MS},
    {"showAdsAfterMilliseconds", RecordLimits::DURATION_MS},
    {"intervalBetweenBannerAds", RecordLimits::DURATION_MS},
    {"intervalBetweenInterstitialAds", RecordLimits::DURATION_MS},
    {"currentTutorialStep", {1, 5}},
    {"numberLaterClick", RecordLimits::AMOUNT},
    {"limitRequestRewardAds", RecordLimits::DURATION_MS},
    {"target1", RecordLimits::AMOUNT},
    {"target2", RecordLimits::AMOUNT},
    {"target3", RecordLimits::AMOUNT},
    {"checkinDay1", RecordLimits::AMOUNT},
    {"checkinDay2", RecordLimits::AMOUNT},
    {"checkinDay3", RecordLimits::AMOUNT},
    {"checkinDay4", RecordLimits::AMOUNT},
    {"checkinDay5", RecordLimits::AMOUNT},
    {"checkinDay6", RecordLimits::AMOUNT},
    {"checkinDay7", RecordLimits::AMOUNT},
    {"checkinType", INT32_ANY},
    {"curCheckinDay", {0, 7}, true},
    {"canMissingDay", {0, 365}},
    {"timeReviveCountDown", {0, 3'600}},  // s
    {"minTimeShowRevive", {0, 86'400}},   // s
    {"keysAfterRatingCompleted", RecordLimits::AMOUNT},
};

const Limit* LimitOf(const char* field) {
    for (const Limit& limit : LIMITS) {
        if (std::strcmp(limit.field, field) == 0) return &limit;
    }
    return nullptr;
}

std::string DateLine(const char* field, DateTime value, const std::string& what) {
    return std::string(field) + " " + value.ToString() + " " + what;
}

}  // namespace

bool RecordLimits::RangeOf(const char* field, Range& range) {
    const Limit* limit = LimitOf(field);
    if (limit == nullptr) return false;
    range = limit->range;
    return true;
}

std::int64_t RecordLimits::Add(std::int64_t value, std::int64_t delta, Range range) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(value, delta, &sum)) {
        sum = delta > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return std::clamp(sum, range.min, range.max);
}

std::vector<std::string> RecordLimits::Clamp(GameData& record) {
    std::vector<std::string> moved;
    GameData::VisitFields(
        [&moved](const char* name, auto& field) {
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                const Limit* limit = LimitOf(name);
                if (limit == nullptr) return;
                const std::int64_t value = field;
                std::int64_t sound = std::clamp(value, limit->range.min, limit->range.max);
                if (sound == value) return;
                if (limit->outsideIsMin) sound = limit->range.min;
                field = static_cast<T>(sound);
                moved.push_back(std::string(name) + " " + std::to_string(value) + " is out of range, now " +
                                std::to_string(sound));
            }
        },
        record);
    ClampCheckin(record, DateTimeExtension::AbsoluteStart(DateTime::Now()), moved);
    return moved;
}

void RecordLimits::ClampCheckin(GameData& record, DateTime today, std::vector<std::string>& moved) {
    // The calendar's dates are midnights; a time of day would shift every day difference.
    for (auto [name, date] : {std::pair{"lastCheckinDay", &record.lastCheckinDay},
                              std::pair{"lastCalculateCheckin", &record.lastCalculateCheckin}}) {
        const DateTime midnight = DateTimeExtension::AbsoluteStart(*date);
        if (midnight == *date) continue;
        moved.push_back(DateLine(name, *date, "is not a midnight, now " + midnight.ToString()));
        *date = midnight;
    }
    // A date some days ahead is the clock set back after a claim: the calendar waits for it.
    // One far ahead would freeze the calendar for good; it restarts as if a cycle had been
    // completed today, which grants nothing today and opens day 1 tomorrow.
    const DateTime latest = today.AddDays(CHECKIN_DAYS_AHEAD);
    for (auto [name, date] : {std::pair{"lastCheckinDay", record.lastCheckinDay},
                              std::pair{"lastCalculateCheckin", record.lastCalculateCheckin}}) {
        if (date <= latest) continue;
        moved.push_back(DateLine(name, date, "is in the far future, the calendar starts again tomorrow"));
        record.curCheckinDay = 0;
        record.isReceivedDailyBonusToday = false;
        record.lastCheckinDay = today;
        record.lastCalculateCheckin = today;
        if (record.checkinHistory) std::fill(record.checkinHistory->begin(), record.checkinHistory->end(), false);
        break;
    }
    // Day 7 claimed ends the cycle at day 0; a record still on a claimed day 7 would move on to
    // a day 8 that no block shows.
    if (record.curCheckinDay == 7 && record.isReceivedDailyBonusToday) {
        moved.push_back("curCheckinDay 7 is claimed, the cycle is complete: now 0");
        record.curCheckinDay = 0;
        record.lastCalculateCheckin = record.lastCheckinDay;
    }
}

}  // namespace tenfold
