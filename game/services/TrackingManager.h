#pragma once
// The analytics facade: one operation per event. Each operation writes its own name to the log,
// then sends its event only while FireBaseInit::firebaseReady is true; otherwise the event is
// dropped (no queue, no retry). Nothing is counted or stored here: the service counts.
// Main thread only.
#include <string>
#include <vector>

namespace tenfold {

class TrackingManager {
public:
    // Reason codes of the rating prompt's feedback step.
    static constexpr const char* RATING_BAD_EXPERIENCE = "rating_bad_experience";
    static constexpr const char* RATING_TOO_MANY_ADS = "rating_too_many_ads";
    static constexpr const char* RATING_TOO_MANY_BUGS = "rating_too_many_bugs";

    static constexpr const char* EVENT_NUMBER_OF_GAME_OVER = "number_of_game_over";
    static constexpr const char* EVENT_NUMBER_OF_WATCH_ADS_TO_GET_ROTATE = "number_of_watch_ads_to_get_rotate";
    static constexpr const char* EVENT_NUMBER_OF_CLICK_RANKING = "number_of_click_ranking";
    static constexpr const char* EVENT_HIGHEST_LEVEL = "highest_level";
    static constexpr const char* EVENT_NUMBER_OF_ACHIEVED_NEW_BEST = "number_of_achieved_new_best";
    static constexpr const char* EVENT_TIME_IN_GAME_SCENE = "time_in_game_scene";
    static constexpr const char* EVENT_NUMBER_OF_REQUEST_ADS = "number_of_request_ads";
    static constexpr const char* EVENT_NUMBER_OF_SHOW_ADS_SUCCESS = "number_of_show_ads_success";
    // Not sent under this name: the reason events use BAD_REASON_RATING_PREFIX.
    static constexpr const char* EVENT_BAD_REASON_RATING = "bad_reason_rating";
    static constexpr const char* EVENT_NUMBER_OF_CLICK_REVIVE = "number_of_click_revive";

    static constexpr const char* LEVEL_PREFIX = "Level_";
    static constexpr const char* BAD_REASON_RATING_PREFIX = "bad_reason_rating_";
    static constexpr const char* PARAM_HIGHEST_LEVEL_VALUE = "highest_level_value";
    static constexpr const char* PARAM_TIME_IN_GAME_SCENE_VALUE = "time_in_game_scene_value";

    static void LogGameOver();
    static void LogWatchAdsGetRotate();
    static void LogClickRanking();
    // Sends "Level_<level>" with no parameter.
    static void LogLevel(int level);
    static void LogHighestLevel(int highestLevel);
    static void LogAchievedNewBest();
    // second: seconds of the game-scene period just ended (the caller restarts the period); a
    // negative value (the clock was set back) is sent as 0.
    static void LogTimeInGameScene(float second);
    static void LogRequestAds();
    static void LogShowAdsSuccess();
    // One event per element, in list order, duplicates included.
    static void LogBadReasonRating(const std::vector<std::string>& values);
    static void LogClickRevive();
};

}  // namespace tenfold
