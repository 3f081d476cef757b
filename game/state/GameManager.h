#pragma once
// The session controller: owns the live record and saves it after every change made through its
// static operations, loads it when its scene starts, performs the scene changes, and quits on the
// back key (Escape, or closing the window).
//
// One instance sits in each scene that works with the record ("Home" and "Game"). Its load routine
// starts when it is created: read the save file, wait for the end of that frame, adopt the record
// (or the default one), then announce it through the hub (OnHighScore, OnGameDataLoaded), pick
// the music and, in "Game", note the start time.
//
// The back key is this controller's until its load routine has adopted the record: pressed
// earlier (the scene's first frame, say), it is held and applied once, right after the load, so
// the quit always saves the record of this scene with its play period ended.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Routine;
}

namespace tenfold {

class GameData;

class GameManager : public engine::Component {
public:
    static constexpr const char* GAME_SCENE = "Game";
    static constexpr const char* HOME_SCENE = "Home";

    // The live record: none until the first load routine of the process has adopted one.
    static std::shared_ptr<GameData> CurrentGameData;

    // --- static operations (each saves at once) ---
    static void SaveGameData();
    static void SaveGridStatus(std::shared_ptr<std::vector<bool>> _gridStatus);
    static void SaveShapeData(std::shared_ptr<std::vector<std::optional<std::string>>> _shapeData);
    static void OnAddScore(std::int64_t score);
    static void SaveBestScore(std::int64_t newHighScore);
    static void UpdateLevel(std::int32_t level);
    static void OnAddKey(std::int64_t keys);
    static void OnAddRotation(std::int32_t rotate);
    static void ToggleSound();
    static void ToggleMusic();
    static void OnSaveUserData(std::uint64_t userId, const std::string& userName);
    static void UpdateAdsConfig(std::int64_t showAdsAfterMilliseconds, std::int64_t intervalBetweenBannerAds,
                                std::int64_t intervalBetweenInterstitialAds, bool isHideAllAds, bool isHideBannerAds,
                                bool isHideInterAds, bool isHideRewardAds, std::int64_t limitRequestRewardAds,
                                std::int32_t target1, std::int32_t target2, std::int32_t target3,
                                std::int32_t checkinDay1, std::int32_t checkinDay2, std::int32_t checkinDay3,
                                std::int32_t checkinDay4, std::int32_t checkinDay5, std::int32_t checkinDay6,
                                std::int32_t checkinDay7, std::int32_t checkinType, std::int32_t canMissingDay,
                                std::int32_t keysAfterRatingCompleted, std::int32_t timeReviveCountDown,
                                std::int32_t minTimeShowRevive);
    static void OnLaterClick();
    static void OnRated();
    static void ResetGameData();
    static void ClearGameData();
    static void DoneTutorial();

    // --- scene changes ---
    static void ReplayGame();
    static void GoBackHome();
    static void LoadScene(const std::string& name);
    static void ReloadScence();

    static std::int64_t GetStartTimeInGameScene() { return startTimeInGameScene; }
    // The back key: ends the play period (session 0), saves and quits. Called directly, it works
    // on whatever record is live; the controller's own key and window-close handling go through
    // BackKey, which waits for the load.
    static void OnBackKey();

    // --- lifecycle ---
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine ReadDataFile();
    void BackKey();

    bool _recordAdopted = false;   // this controller's load routine has adopted the record
    bool _backKeyPending = false;  // the back key came before that; applied after the load

    static inline const std::string gameDataKey = "puzzledat";
    static inline std::int64_t startTimeInGameScene = 0;
};

}  // namespace tenfold
