#include "game/state/RecordLimits.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "game/state/GameData.h"

namespace tenfold {
namespace {

struct Limit {
    const char* field;
    Range range;
};

// The tutorial has five steps; the check-in calendar seven days (day 0 = not started).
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
    {"checkinType", {1, 2}},
    {"curCheckinDay", {0, 7}},
    {"canMissingDay", {0, 365}},
    {"timeReviveCountDown", {0, 3'600}},  // s
    {"minTimeShowRevive", {0, 86'400}},   // s
    {"keysAfterRatingCompleted", RecordLimits::AMOUNT},
};

}  // namespace

bool RecordLimits::RangeOf(const char* field, Range& range) {
    for (const Limit& limit : LIMITS) {
        if (std::strcmp(limit.field, field) == 0) {
            range = limit.range;
            return true;
        }
    }
    return false;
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
                Range range{};
                if (!RangeOf(name, range)) return;
                const std::int64_t value = field;
                const std::int64_t sound = std::clamp(value, range.min, range.max);
                if (sound == value) return;
                field = static_cast<T>(sound);
                moved.push_back(std::string(name) + " " + std::to_string(value) + " is out of range, now " +
                                std::to_string(sound));
            }
        },
        record);
    return moved;
}

}  // namespace tenfold
