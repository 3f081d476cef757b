#include "game/state/GameManager.h"

#include <exception>
#include <optional>
#include <set>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "game/services/TrackingManager.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/RecordLimits.h"
#include "game/state/SoundNames.h"

namespace tenfold {

std::shared_ptr<GameData> GameManager::CurrentGameData;

namespace {

// Every operation works on the live record; before the first load adopted one there is nothing
// to change, and a call is dropped with a log line instead of touching a null record.
GameData* Record(const char* operation) {
    if (!GameManager::CurrentGameData) {
        engine::Log::Warning(std::string("GameManager.") + operation + ": no record loaded yet; ignored");
        return nullptr;
    }
    return GameManager::CurrentGameData.get();
}

std::string ActiveSceneName() { return engine::Engine::Current().scenes().activeSceneName(); }

// Saving is off while the file at the save's place could not be read for a reason other than
// its absence (or a damaged file could not be set aside): what is there may be the player's
// record, so it is never overwritten. gProtectedFile is that file's path ("" = saving is on).
// Turning saving off is said once; a later scene load that finds the same file still unreadable
// says nothing new.
std::string gProtectedFile;

bool SavingOff(const std::string& key) {
    return !gProtectedFile.empty() && gProtectedFile == BinaryDataStream::FilePath(key);
}

void TurnSavingOff(const std::string& key, bool wasOff, const std::string& why) {
    gProtectedFile = BinaryDataStream::FilePath(key);
    if (wasOff) return;
    engine::Log::Error("Saving is off: " + why + "; the file is left as it is and progress will not be kept");
}

// A failed save does not stop play (the live record goes on and the next save that works writes
// everything), but it is never silent: each kind of failure, told by its message, is logged once,
// and once more when saving works again. The Error level makes --autoplay count it.
std::set<std::string> gFailuresSaid;

void NoteSaveOutcome(const FileError& error) {
    if (!error) {
        if (gFailuresSaid.empty()) return;
        gFailuresSaid.clear();
        engine::Log::Info("Saving works again");
        return;
    }
    if (gFailuresSaid.insert(error.message).second) {
        engine::Log::Error("Saving failed: " + error.message +
                           "; play goes on, progress is not kept until a save works");
    }
}

// Reads the save file for the load routine. A file that reads as no record is moved aside first
// (so the default record's first save cannot destroy it); a file that cannot be read at all turns
// saving off. A record's numbers are brought into their ranges.
std::optional<GameData> LoadSavedRecord(const std::string& key) {
    ReadResult<GameData> read = BinaryDataStream::Read<GameData>(key);
    const bool wasOff = SavingOff(key);
    gProtectedFile.clear();
    switch (read.status) {
        case ReadStatus::Ok:
            for (const std::string& line : RecordLimits::Clamp(*read.value)) engine::Log::Warning("Save file: " + line);
            return std::move(read.value);
        case ReadStatus::Missing: return std::nullopt;
        case ReadStatus::Unreadable: TurnSavingOff(key, wasOff, read.error.message); return std::nullopt;
        case ReadStatus::OtherType: engine::Log::Error("Read file: Error: " + read.error.message); break;
        case ReadStatus::Damaged: break;  // already logged
    }
    std::string movedTo;
    if (FileError error = BinaryDataStream::SetAside(key, movedTo)) {
        TurnSavingOff(key, wasOff, "the damaged save could not be set aside (" + error.message + ")");
    } else {
        engine::Log::Warning("Save file: the damaged save was set aside as " + movedTo + "; a new record starts");
    }
    return std::nullopt;
}

}  // namespace

void GameManager::SaveGameData() {
    if (!CurrentGameData || SavingOff(gameDataKey)) return;
    NoteSaveOutcome(BinaryDataStream::Save(*CurrentGameData, gameDataKey));
}

void GameManager::SaveGridStatus(std::shared_ptr<std::vector<bool>> _gridStatus) {
    GameData* d = Record("SaveGridStatus");
    if (d == nullptr) return;
    d->gridStatus = std::move(_gridStatus);
    SaveGameData();
}

void GameManager::SaveShapeData(std::shared_ptr<std::vector<std::optional<std::string>>> _shapeData) {
    GameData* d = Record("SaveShapeData");
    if (d == nullptr) return;
    d->shapeData = std::move(_shapeData);
    SaveGameData();
}

void GameManager::OnAddScore(std::int64_t score) {
    GameData* d = Record("OnAddScore");
    if (d == nullptr) return;
    d->currentScore = RecordLimits::Add(d->currentScore, score, RecordLimits::SCORE);
    SaveGameData();
}

void GameManager::SaveBestScore(std::int64_t newHighScore) {
    GameData* d = Record("SaveBestScore");
    if (d == nullptr) return;
    // Listeners read the previous best from the record, so the event goes first.
    GameEvents::OnHighScore.Raise(newHighScore, false);
    d->highScore = newHighScore;
    SaveGameData();
}

void GameManager::UpdateLevel(std::int32_t level) {
    GameData* d = Record("UpdateLevel");
    if (d == nullptr) return;
    d->level = level;
    if (level >= d->highestLevel) {
        d->highestLevel = level;
        TrackingManager::LogLevel(level);
    }
    SaveGameData();
}

void GameManager::OnAddKey(std::int64_t keys) {
    GameData* d = Record("OnAddKey");
    if (d == nullptr) return;
    d->keys = RecordLimits::Add(d->keys, keys, RecordLimits::KEYS);
    SaveGameData();
}

void GameManager::OnAddRotation(std::int32_t rotate) {
    GameData* d = Record("OnAddRotation");
    if (d == nullptr) return;
    d->numberOfRotation =
        static_cast<std::int32_t>(RecordLimits::Add(d->numberOfRotation, rotate, RecordLimits::ROTATIONS));
    SaveGameData();
}

void GameManager::ToggleSound() {
    GameData* d = Record("ToggleSound");
    if (d == nullptr) return;
    d->isSoundOn = !d->isSoundOn;
    SaveGameData();
    GameEvents::OnToggleSound.Raise();
}

void GameManager::ToggleMusic() {
    GameData* d = Record("ToggleMusic");
    if (d == nullptr) return;
    d->isMusicOn = !d->isMusicOn;
    SaveGameData();
    GameEvents::OnToggleMusic.Raise();
}

void GameManager::OnSaveUserData(std::uint64_t userId, const std::string& userName) {
    GameData* d = Record("OnSaveUserData");
    if (d == nullptr) return;
    d->userId = userId;
    d->userName = userName;
    SaveGameData();
}

void GameManager::UpdateAdsConfig(std::int64_t showAdsAfterMilliseconds, std::int64_t intervalBetweenBannerAds,
                                  std::int64_t intervalBetweenInterstitialAds, bool isHideAllAds, bool isHideBannerAds,
                                  bool isHideInterAds, bool isHideRewardAds, std::int64_t limitRequestRewardAds,
                                  std::int32_t target1, std::int32_t target2, std::int32_t target3,
                                  std::int32_t checkinDay1, std::int32_t checkinDay2, std::int32_t checkinDay3,
                                  std::int32_t checkinDay4, std::int32_t checkinDay5, std::int32_t checkinDay6,
                                  std::int32_t checkinDay7, std::int32_t checkinType, std::int32_t canMissingDay,
                                  std::int32_t keysAfterRatingCompleted, std::int32_t timeReviveCountDown,
                                  std::int32_t minTimeShowRevive) {
    GameData* d = Record("UpdateAdsConfig");
    if (d == nullptr) return;
    d->showAdsAfterMilliseconds = showAdsAfterMilliseconds;
    d->intervalBetweenBannerAds = intervalBetweenBannerAds;
    d->intervalBetweenInterstitialAds = intervalBetweenInterstitialAds;
    d->isHideAllAds = isHideAllAds;
    d->isHideBannerAds = isHideBannerAds;
    d->isHideInterAds = isHideInterAds;
    d->isHideRewardAds = isHideRewardAds;
    d->limitRequestRewardAds = limitRequestRewardAds;
    d->target1 = target1;
    d->target2 = target2;
    d->target3 = target3;
    d->checkinDay1 = checkinDay1;
    d->checkinDay2 = checkinDay2;
    d->checkinDay3 = checkinDay3;
    d->checkinDay4 = checkinDay4;
    d->checkinDay5 = checkinDay5;
    d->checkinDay6 = checkinDay6;
    d->checkinDay7 = checkinDay7;
    d->checkinType = checkinType;
    d->canMissingDay = canMissingDay;
    d->keysAfterRatingCompleted = keysAfterRatingCompleted;
    d->timeReviveCountDown = timeReviveCountDown;
    d->minTimeShowRevive = minTimeShowRevive;
    SaveGameData();
}

void GameManager::OnLaterClick() {
    GameData* d = Record("OnLaterClick");
    if (d == nullptr) return;
    d->numberLaterClick += 1;
    if (d->numberLaterClick >= 3) OnRated();
    SaveGameData();
}

void GameManager::OnRated() {
    GameData* d = Record("OnRated");
    if (d == nullptr) return;
    d->isRated = true;
    SaveGameData();
}

void GameManager::ResetGameData() {
    GameData* d = Record("ResetGameData");
    if (d == nullptr) return;
    d->level = 1;
    d->currentScore = 0;
    d->ResetGridStatus();
    d->RestShapeData();
    SaveGameData();
}

void GameManager::ClearGameData() {
    GameData* d = Record("ClearGameData");
    if (d == nullptr) return;
    d->highScore = 0;
    d->isShowNewBest = true;
    d->currentScore = 0;
    d->level = 1;
    d->highestLevel = 1;
    d->progressThreshold = 1000;
    d->keysOpenCase = 20;
    d->keys = 0;
    d->numberOfRotation = 1;
    d->session = 0;
    d->showAdsAfterMilliseconds = 0;
    d->intervalBetweenBannerAds = 0;
    d->intervalBetweenInterstitialAds = 0;
    d->isHideAllAds = false;
    d->isTutorialDone = false;
    d->currentTutorialStep = 1;
    d->ResetGridStatus();
    d->RestShapeData();
    SaveGameData();
}

void GameManager::DoneTutorial() {
    GameData* d = Record("DoneTutorial");
    if (d == nullptr) return;
    ClearGameData();
    d->isTutorialDone = true;
    d->numberOfRotation = 0;
    SaveGameData();
    ReloadScence();
}

void GameManager::ReplayGame() {
    GameData* d = Record("ReplayGame");
    if (d == nullptr) return;
    d->isShowNewBest = false;
    ResetGameData();
    ReloadScence();
}

void GameManager::GoBackHome() {
    if (GameData* d = Record("GoBackHome")) d->isShowNewBest = false;
    LoadScene(HOME_SCENE);
}

void GameManager::LoadScene(const std::string& name) { engine::Engine::Current().scenes().LoadSceneAsync(name); }

void GameManager::ReloadScence() { LoadScene(ActiveSceneName()); }

void GameManager::OnBackKey() {
    if (GameData* d = Record("OnBackKey")) {
        d->session = 0;
        SaveGameData();
    }
    engine::Application::Quit(0);
}

void GameManager::BackKey() {
    if (_recordAdopted) {
        OnBackKey();
    } else {
        _backKeyPending = true;
    }
}

void GameManager::Awake() { StartCoroutine(ReadDataFile()); }

void GameManager::OnEnable() {
    // Closing the window is the desktop's back key.
    engine::Engine::Current().SetQuitRequestHandler([this] { BackKey(); });
}

void GameManager::OnDisable() { engine::Engine::Current().SetQuitRequestHandler(nullptr); }

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) BackKey();
}

void GameManager::OnApplicationPause(bool paused) {
    if (!paused || ActiveSceneName() != GAME_SCENE) return;
    std::int64_t now = engine::WallClock::Now();
    TrackingManager::LogTimeInGameScene(static_cast<float>(now - startTimeInGameScene) / 1000.0f);
    startTimeInGameScene = now;
}

engine::Routine GameManager::ReadDataFile() {
    std::optional<GameData> loaded;
    try {
        loaded = LoadSavedRecord(gameDataKey);
    } catch (const std::exception&) {
        loaded.reset();  // an error leaves the routine without a record
    }

    co_await engine::WaitForEndOfFrame();

    if (loaded) {
        CurrentGameData = std::make_shared<GameData>(std::move(*loaded));
        if (!CurrentGameData->isTutorialDone) ClearGameData();
        GameEvents::OnHighScore.Raise(CurrentGameData->highScore, true);
    } else {
        CurrentGameData = GameData::Instance();
        TrackingManager::LogLevel(1);
    }
    // From here a back key is applied at once; one held until now waits for the end of the load.
    _recordAdopted = true;
    GameData& d = *CurrentGameData;
    if (d.session == 0) d.session = engine::WallClock::Now();

    GameEvents::OnGameDataLoaded.Raise();

    bool inGame = ActiveSceneName() == GAME_SCENE;
    if (d.highScore != 0 && d.highScore == d.currentScore) {
        GameEvents::PlaySound.Raise(SoundNames::NEW_BEST_BG, SoundNames::MUSIC_VOLUMN, true);
        if (inGame) GameEvents::OnNewBestSkin.Raise();
    } else {
        GameEvents::PlaySound.Raise(SoundNames::NORMAL_BG, SoundNames::MUSIC_VOLUMN, true);
    }
    if (inGame) startTimeInGameScene = engine::WallClock::Now();

    if (_backKeyPending) {
        _backKeyPending = false;
        OnBackKey();
    }
}

}  // namespace tenfold
