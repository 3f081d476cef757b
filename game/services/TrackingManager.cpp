#include "game/services/TrackingManager.h"

#include "cloud/Analytics.h"
#include "engine/Log.h"
#include "game/services/FireBaseInit.h"

namespace tenfold {
namespace {

// Logs the operation's name; true when the event may be sent.
bool Begin(const char* operation) {
    engine::Log::Info(operation);
    return FireBaseInit::firebaseReady;
}

void Count(const char* operation, const char* event) {
    if (Begin(operation)) cloud::Analytics::LogEvent(event);
}

}  // namespace

void TrackingManager::LogGameOver() { Count("LogGameOver", EVENT_NUMBER_OF_GAME_OVER); }

void TrackingManager::LogWatchAdsGetRotate() { Count("LogWatchAdsGetRotate", EVENT_NUMBER_OF_WATCH_ADS_TO_GET_ROTATE); }

void TrackingManager::LogClickRanking() { Count("LogClickRanking", EVENT_NUMBER_OF_CLICK_RANKING); }

void TrackingManager::LogLevel(int level) {
    if (Begin("LogLevel")) cloud::Analytics::LogEvent(LEVEL_PREFIX + std::to_string(level));
}

void TrackingManager::LogHighestLevel(int highestLevel) {
    if (!Begin("LogHighestLevel")) return;
    cloud::Analytics::LogEvent(EVENT_HIGHEST_LEVEL,
                               {{PARAM_HIGHEST_LEVEL_VALUE, static_cast<long long>(highestLevel)}});
}

void TrackingManager::LogAchievedNewBest() { Count("LogAchievedNewBest", EVENT_NUMBER_OF_ACHIEVED_NEW_BEST); }

void TrackingManager::LogTimeInGameScene(float second) {
    if (!Begin("LogTimeInGameScene")) return;
    // The period is measured on the wall clock, which the player may set back: a period that
    // comes out negative (or not a number) is reported as none.
    const double seconds = second > 0 ? static_cast<double>(second) : 0.0;
    cloud::Analytics::LogEvent(EVENT_TIME_IN_GAME_SCENE, {{PARAM_TIME_IN_GAME_SCENE_VALUE, seconds}});
}

void TrackingManager::LogRequestAds() { Count("LogRequestAds", EVENT_NUMBER_OF_REQUEST_ADS); }

void TrackingManager::LogShowAdsSuccess() { Count("LogShowAdsSuccess", EVENT_NUMBER_OF_SHOW_ADS_SUCCESS); }

void TrackingManager::LogBadReasonRating(const std::vector<std::string>& values) {
    if (!Begin("LogBadReasonRating")) return;
    for (const std::string& value : values) cloud::Analytics::LogEvent(BAD_REASON_RATING_PREFIX + value);
}

void TrackingManager::LogClickRevive() { Count("LogClickRevive", EVENT_NUMBER_OF_CLICK_REVIVE); }

}  // namespace tenfold
