#pragma once
// The one persistent record of the game. At run time one instance is live (GameManager owns it);
// components read and change its fields in place and then ask GameManager to save it.
//
// The three lists are held through shared pointers because they are shared by reference: the
// board keeps the very gridStatus list of the record and changes it in place, so
// ResetGridStatus() (in place) is seen by the board at once, while GenerateEmptyGrid() (a new list)
// is not. Copying a record would share its lists between the copies, so records are move-only.
//
// Every field below is saved, in declaration order (VisitFields is that order). Integer widths are
// part of the file format.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/state/DateTime.h"

namespace tenfold {

class SaveReader;
class SaveWriter;

// One entry per tray slot: the shape template's name, or none for an empty slot.
using ShapeNameList = std::vector<std::optional<std::string>>;

class GameData final {
public:
    static constexpr std::int32_t ROW = 10;
    static constexpr std::int32_t COLUMN = 10;
    // Adjacent lines a revive clears. Tuning value, hence not const.
    static inline std::int32_t NUMBER_LINE_EAT_WHEN_REVIVE = 3;

    // Saved list lengths: every square of the board; three tray slots and the hold slot; the
    // seven check-in days (GenerateCheckinHistory appends, so the calendar may be longer).
    static constexpr std::size_t GRID_ENTRIES = static_cast<std::size_t>(ROW) * COLUMN;
    static constexpr std::size_t SHAPE_ENTRIES = 4;
    static constexpr std::size_t CHECKIN_DAYS = 7;

    // Type tag of the record in its save file ("GDAT").
    static constexpr std::uint32_t SAVE_TYPE = 0x54414447;

    bool isGetReviveInCurSession = false;
    std::int64_t highScore = 0;
    bool isShowNewBest = true;
    std::int64_t currentScore = 0;
    std::int32_t level = 1;
    std::int32_t highestLevel = 1;
    std::int32_t progressThreshold = 1000;
    std::int32_t keysOpenCase = 20;
    std::int64_t keys = 0;
    std::int32_t numberOfRotation = 1;
    std::shared_ptr<std::vector<bool>> gridStatus;  // GRID_ENTRIES, index row * COLUMN + column
    std::shared_ptr<ShapeNameList> shapeData;       // SHAPE_ENTRIES: slots 0..2 tray, 3 hold slot
    bool isSoundOn = true;
    bool isMusicOn = true;
    std::uint64_t userId = 0;
    std::string userName;
    std::int64_t session = 0;  // Unix ms; 0 = none
    std::int64_t showAdsAfterMilliseconds = 0;
    std::int64_t intervalBetweenBannerAds = 0;        // ms
    std::int64_t intervalBetweenInterstitialAds = 0;  // ms
    bool isHideAllAds = false;
    bool isHideBannerAds = false;
    bool isHideInterAds = false;
    bool isHideRewardAds = false;
    bool isTutorialDone = false;
    std::int32_t currentTutorialStep = 1;
    bool isRated = false;
    std::int32_t numberLaterClick = 0;
    std::int64_t limitRequestRewardAds = 0;  // ms
    std::int32_t target1 = 2;
    std::int32_t target2 = 3;
    std::int32_t target3 = 5;
    std::int32_t checkinDay1 = 1;
    std::int32_t checkinDay2 = 3;
    std::int32_t checkinDay3 = 5;
    std::int32_t checkinDay4 = 5;
    std::int32_t checkinDay5 = 10;
    std::int32_t checkinDay6 = 10;
    std::int32_t checkinDay7 = 15;
    std::int32_t checkinType = 1;
    std::shared_ptr<std::vector<bool>> checkinHistory;
    std::int32_t curCheckinDay = 0;
    DateTime lastCheckinDay;
    DateTime lastCalculateCheckin;
    bool isReceivedDailyBonusToday = false;
    std::int32_t canMissingDay = 1;
    bool isCheckinTutorialCompleted = false;
    std::int32_t timeReviveCountDown = 5;  // s
    std::int32_t minTimeShowRevive = 30;   // s
    std::int32_t keysAfterRatingCompleted = 10;

    // A new record with the values above; its two check-in dates are yesterday at 00:00 on the
    // installed wall clock, its lists new.
    GameData();
    GameData(GameData&&) noexcept = default;
    GameData& operator=(GameData&&) noexcept = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    ~GameData() = default;

    // The process-wide default record, built on the first call and the same object ever after.
    static const std::shared_ptr<GameData>& Instance();

    // A new list of GRID_ENTRIES false entries (a board holding the old list keeps it).
    void GenerateEmptyGrid();
    // A new list of SHAPE_ENTRIES empty entries.
    void GenerateShapeData();
    // Appends CHECKIN_DAYS false entries to the existing list, without clearing it.
    void GenerateCheckinHistory();
    // Entries 0..GRID_ENTRIES-1 of the current list to false, in place.
    void ResetGridStatus();
    // Entries 0..SHAPE_ENTRIES-1 of the current list to none, in place.
    void RestShapeData();

    // Field-by-field, lists by content.
    friend bool operator==(const GameData& a, const GameData& b);

    // Calls visit(name, field...) for every saved field in declaration order, with the same field
    // of each record given. The one list of saved fields: the file encoding, the JSON dump and the
    // comparison all walk it.
    template <typename Visitor, typename... Records>
    static void VisitFields(Visitor&& visit, Records&... r);

    void Encode(SaveWriter& writer) const;
    // The record the payload holds; the reader has failed (with its message) when there is none.
    static std::optional<GameData> Decode(SaveReader& reader);

private:
    struct Nested;
};

template <typename Visitor, typename... Records>
void GameData::VisitFields(Visitor&& visit, Records&... r) {
    visit("isGetReviveInCurSession", r.isGetReviveInCurSession...);
    visit("highScore", r.highScore...);
    visit("isShowNewBest", r.isShowNewBest...);
    visit("currentScore", r.currentScore...);
    visit("level", r.level...);
    visit("highestLevel", r.highestLevel...);
    visit("progressThreshold", r.progressThreshold...);
    visit("keysOpenCase", r.keysOpenCase...);
    visit("keys", r.keys...);
    visit("numberOfRotation", r.numberOfRotation...);
    visit("gridStatus", r.gridStatus...);
    visit("shapeData", r.shapeData...);
    visit("isSoundOn", r.isSoundOn...);
    visit("isMusicOn", r.isMusicOn...);
    visit("userId", r.userId...);
    visit("userName", r.userName...);
    visit("session", r.session...);
    visit("showAdsAfterMilliseconds", r.showAdsAfterMilliseconds...);
    visit("intervalBetweenBannerAds", r.intervalBetweenBannerAds...);
    visit("intervalBetweenInterstitialAds", r.intervalBetweenInterstitialAds...);
    visit("isHideAllAds", r.isHideAllAds...);
    visit("isHideBannerAds", r.isHideBannerAds...);
    visit("isHideInterAds", r.isHideInterAds...);
    visit("isHideRewardAds", r.isHideRewardAds...);
    visit("isTutorialDone", r.isTutorialDone...);
    visit("currentTutorialStep", r.currentTutorialStep...);
    visit("isRated", r.isRated...);
    visit("numberLaterClick", r.numberLaterClick...);
    visit("limitRequestRewardAds", r.limitRequestRewardAds...);
    visit("target1", r.target1...);
    visit("target2", r.target2...);
    visit("target3", r.target3...);
    visit("checkinDay1", r.checkinDay1...);
    visit("checkinDay2", r.checkinDay2...);
    visit("checkinDay3", r.checkinDay3...);
    visit("checkinDay4", r.checkinDay4...);
    visit("checkinDay5", r.checkinDay5...);
    visit("checkinDay6", r.checkinDay6...);
    visit("checkinDay7", r.checkinDay7...);
    visit("checkinType", r.checkinType...);
    visit("checkinHistory", r.checkinHistory...);
    visit("curCheckinDay", r.curCheckinDay...);
    visit("lastCheckinDay", r.lastCheckinDay...);
    visit("lastCalculateCheckin", r.lastCalculateCheckin...);
    visit("isReceivedDailyBonusToday", r.isReceivedDailyBonusToday...);
    visit("canMissingDay", r.canMissingDay...);
    visit("isCheckinTutorialCompleted", r.isCheckinTutorialCompleted...);
    visit("timeReviveCountDown", r.timeReviveCountDown...);
    visit("minTimeShowRevive", r.minTimeShowRevive...);
    visit("keysAfterRatingCompleted", r.keysAfterRatingCompleted...);
}

}  // namespace tenfold
