// The session controller in a real headless scene: loading, the static operations and their saves,
// scene changes and the back key, driven through the engine's frame loop and input path.
#include "game/state/GameManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold {
namespace {

// Writes down the hub events the controller raises.
class HubRecorder : public engine::Component {
public:
    std::vector<std::string> events;
    std::int64_t bestSeenInRecord = -1;

    void OnEnable() override {
        GameEvents::OnGameDataLoaded.Subscribe(this, &HubRecorder::OnGameDataLoaded);
        GameEvents::OnHighScore.Subscribe(this, &HubRecorder::OnHighScore);
        GameEvents::PlaySound.Subscribe(this, &HubRecorder::PlaySound);
        GameEvents::OnNewBestSkin.Subscribe(this, &HubRecorder::OnNewBestSkin);
    }
    void OnDisable() override {
        GameEvents::OnGameDataLoaded.Unsubscribe(this, &HubRecorder::OnGameDataLoaded);
        GameEvents::OnHighScore.Unsubscribe(this, &HubRecorder::OnHighScore);
        GameEvents::PlaySound.Unsubscribe(this, &HubRecorder::PlaySound);
        GameEvents::OnNewBestSkin.Unsubscribe(this, &HubRecorder::OnNewBestSkin);
    }
    void OnGameDataLoaded() { events.push_back("OnGameDataLoaded"); }
    void OnHighScore(std::int64_t best, bool isInitLoad) {
        events.push_back("OnHighScore(" + std::to_string(best) + "," + (isInitLoad ? "true" : "false") + ")");
        if (GameManager::CurrentGameData) bestSeenInRecord = GameManager::CurrentGameData->highScore;
    }
    void PlaySound(const std::string& name, float volume, bool loop) {
        events.push_back("PlaySound(" + name + "," + std::to_string(static_cast<int>(volume)) + "," +
                         (loop ? "loop" : "once") + ")");
    }
    void OnNewBestSkin() { events.push_back("OnNewBestSkin"); }
};

HubRecorder* gRecorder = nullptr;

void BuildScene(engine::Scene& scene) {
    engine::Node* root = scene.CreateRoot("GameManager");
    gRecorder = root->AddComponent<HubRecorder>();
    root->AddComponent<GameManager>();
}

struct GameManagerTest : ::testing::Test {
    testing::TempDataFolder data;
    engine::VirtualWallClock clock{1'798'000'000'000};
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;

    void SetUp() override {
        engine::WallClock::Install(&clock);
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Home", BuildScene);
        engine->scenes().Register("Game", BuildScene);
    }
    void TearDown() override {
        engine.reset();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
        engine::WallClock::Install(nullptr);
    }
    void Start(const char* scene) {
        engine->scenes().LoadSceneNow(scene);
        engine->Tick();  // the load routine adopts the record at the end of this frame
    }
    static void WriteSave(GameData& record) { ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat")); }
    static GameData ReadSave() {
        auto r = BinaryDataStream::Read<GameData>("puzzledat");
        EXPECT_TRUE(r.value.has_value());
        return r.value ? std::move(*r.value) : GameData();
    }
};

TEST_F(GameManagerTest, FirstLaunchAdoptsTheDefaultRecord) {
    Start("Game");
    ASSERT_TRUE(GameManager::CurrentGameData);
    EXPECT_EQ(GameManager::CurrentGameData.get(), GameData::Instance().get());
    EXPECT_TRUE(log.Contains("LogLevel"));
    EXPECT_EQ(GameManager::CurrentGameData->session, clock.NowUnixMs());
    EXPECT_EQ(gRecorder->events, (std::vector<std::string>{"OnGameDataLoaded", "PlaySound(Background,1,loop)"}));
    EXPECT_EQ(GameManager::GetStartTimeInGameScene(), GameManager::CurrentGameData->session);
}

TEST_F(GameManagerTest, ARecordBeforeTheTutorialEndsIsClearedAtEveryLoad) {
    GameData saved;
    saved.highScore = 900;
    saved.currentScore = 40;
    saved.keys = 12;
    saved.level = 4;
    saved.showAdsAfterMilliseconds = 5000;
    saved.currentTutorialStep = 3;
    saved.isSoundOn = false;
    (*saved.gridStatus)[5] = true;
    WriteSave(saved);
    Start("Game");
    const GameData& d = *GameManager::CurrentGameData;
    EXPECT_EQ(d.highScore, 0);
    EXPECT_EQ(d.currentScore, 0);
    EXPECT_EQ(d.keys, 0);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.showAdsAfterMilliseconds, 0);
    EXPECT_EQ(d.currentTutorialStep, 1);
    EXPECT_FALSE(d.isSoundOn);  // not among the cleared fields
    EXPECT_FALSE((*d.gridStatus)[5]);
    EXPECT_EQ(ReadSave().highScore, 0);
    EXPECT_EQ(gRecorder->events.front(), "OnHighScore(0,true)");
}

TEST_F(GameManagerTest, MusicFollowsABestScoreHeldByTheGameInProgress) {
    struct Case {
        const char* scene;
        std::int64_t best, current;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Game", 700, 700, {"OnHighScore(700,true)", "OnGameDataLoaded", "PlaySound(BGNewBest,1,loop)", "OnNewBestSkin"}},
        {"Home", 700, 700, {"OnHighScore(700,true)", "OnGameDataLoaded", "PlaySound(BGNewBest,1,loop)"}},
        {"Game", 0, 0, {"OnHighScore(0,true)", "OnGameDataLoaded", "PlaySound(Background,1,loop)"}},
        {"Game", 700, 650, {"OnHighScore(700,true)", "OnGameDataLoaded", "PlaySound(Background,1,loop)"}},
    };
    for (const Case& c : cases) {
        GameData saved;
        saved.isTutorialDone = true;
        saved.highScore = c.best;
        saved.currentScore = c.current;
        WriteSave(saved);
        Start(c.scene);
        EXPECT_EQ(gRecorder->events, c.expected) << c.scene << " " << c.best << "/" << c.current;
    }
}

TEST_F(GameManagerTest, OperationsChangeTheRecordAndSaveAtOnce) {
    GameData saved;
    saved.isTutorialDone = true;
    saved.highScore = 100;
    saved.highestLevel = 3;
    WriteSave(saved);
    Start("Game");
    gRecorder->events.clear();

    GameManager::SaveBestScore(150);
    EXPECT_EQ(gRecorder->bestSeenInRecord, 100);  // the event goes before the field changes
    EXPECT_EQ(gRecorder->events, (std::vector<std::string>{"OnHighScore(150,false)"}));

    log.Clear();
    GameManager::UpdateLevel(3);  // equal to the highest level: reported again
    EXPECT_TRUE(log.Contains("LogLevel"));
    log.Clear();
    GameManager::UpdateLevel(2);
    EXPECT_FALSE(log.Contains("LogLevel"));

    GameManager::OnAddScore(25);
    GameManager::OnAddKey(7);
    GameManager::OnAddRotation(2);
    GameManager::OnSaveUserData(99, "Ann");
    GameManager::OnLaterClick();
    GameManager::OnLaterClick();
    EXPECT_FALSE(ReadSave().isRated);
    GameManager::OnLaterClick();

    GameData onDisk = ReadSave();
    EXPECT_EQ(onDisk.highScore, 150);
    EXPECT_EQ(onDisk.level, 2);
    EXPECT_EQ(onDisk.highestLevel, 3);
    EXPECT_EQ(onDisk.currentScore, 25);
    EXPECT_EQ(onDisk.keys, 7);
    EXPECT_EQ(onDisk.numberOfRotation, 3);
    EXPECT_EQ(onDisk.userId, 99u);
    EXPECT_EQ(onDisk.userName, "Ann");
    EXPECT_EQ(onDisk.numberLaterClick, 3);
    EXPECT_TRUE(onDisk.isRated);
}

TEST_F(GameManagerTest, ClearGameDataResetsExactlyTheListedFields) {
    GameData saved;
    saved.isTutorialDone = true;
    WriteSave(saved);
    Start("Game");
    GameData& d = *GameManager::CurrentGameData;
    d.highScore = 1; d.isShowNewBest = false; d.currentScore = 2; d.level = 3; d.highestLevel = 4;
    d.progressThreshold = 5; d.keysOpenCase = 6; d.keys = 7; d.numberOfRotation = 8; d.session = 9;
    d.showAdsAfterMilliseconds = 10; d.intervalBetweenBannerAds = 11; d.intervalBetweenInterstitialAds = 12;
    d.isHideAllAds = true; d.isTutorialDone = true; d.currentTutorialStep = 4;
    // Kept: the other hide flags, ads limits, targets, check-in, sound, identity, rating, revive.
    d.isHideBannerAds = true; d.limitRequestRewardAds = 13; d.target1 = 14; d.checkinDay7 = 15; d.isMusicOn = false;
    d.userName = "Bo"; d.isRated = true; d.timeReviveCountDown = 16; d.isGetReviveInCurSession = true;
    auto grid = d.gridStatus;
    (*grid)[0] = true;
    (*d.shapeData)[3] = "Shape4";

    GameManager::ClearGameData();
    GameData fresh;
    EXPECT_EQ(d.highScore, 0); EXPECT_TRUE(d.isShowNewBest); EXPECT_EQ(d.currentScore, 0); EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.highestLevel, 1); EXPECT_EQ(d.progressThreshold, 1000); EXPECT_EQ(d.keysOpenCase, 20);
    EXPECT_EQ(d.keys, 0); EXPECT_EQ(d.numberOfRotation, 1); EXPECT_EQ(d.session, 0);
    EXPECT_EQ(d.showAdsAfterMilliseconds, 0); EXPECT_EQ(d.intervalBetweenBannerAds, 0);
    EXPECT_EQ(d.intervalBetweenInterstitialAds, 0); EXPECT_FALSE(d.isHideAllAds); EXPECT_FALSE(d.isTutorialDone);
    EXPECT_EQ(d.currentTutorialStep, 1);
    EXPECT_EQ(d.gridStatus, grid);  // cleared in place
    EXPECT_FALSE((*grid)[0]);
    EXPECT_FALSE((*d.shapeData)[3].has_value());
    EXPECT_TRUE(d.isHideBannerAds); EXPECT_EQ(d.limitRequestRewardAds, 13); EXPECT_EQ(d.target1, 14);
    EXPECT_EQ(d.checkinDay7, 15); EXPECT_FALSE(d.isMusicOn); EXPECT_EQ(d.userName, "Bo"); EXPECT_TRUE(d.isRated);
    EXPECT_EQ(d.timeReviveCountDown, 16); EXPECT_TRUE(d.isGetReviveInCurSession);
    EXPECT_EQ(ReadSave().userName, "Bo");
}

TEST_F(GameManagerTest, DoneTutorialStartsANormalGameWithNoCharges) {
    GameData saved;
    WriteSave(saved);
    Start("Game");
    GameData& d = *GameManager::CurrentGameData;
    d.keys = 30;
    d.highScore = 80;
    d.numberOfRotation = 4;
    GameManager::DoneTutorial();
    engine->Tick();  // the reload builds and swaps in the scene
    engine->Tick();  // its load routine adopts the saved record
    ASSERT_EQ(engine->scenes().activeSceneName(), "Game");
    const GameData& after = *GameManager::CurrentGameData;
    EXPECT_TRUE(after.isTutorialDone);
    EXPECT_EQ(after.numberOfRotation, 0);
    EXPECT_EQ(after.keys, 0);
    EXPECT_EQ(after.highScore, 0);
}

TEST_F(GameManagerTest, ReplayResetsTheGameAndGoingHomeLoadsHome) {
    GameData saved;
    saved.isTutorialDone = true;
    saved.currentScore = 300;
    saved.level = 2;
    (*saved.gridStatus)[10] = true;
    WriteSave(saved);
    Start("Game");
    GameManager::ReplayGame();
    GameData onDisk = ReadSave();
    EXPECT_EQ(onDisk.currentScore, 0);
    EXPECT_EQ(onDisk.level, 1);
    EXPECT_FALSE((*onDisk.gridStatus)[10]);
    EXPECT_FALSE(onDisk.isShowNewBest);
    engine->Tick();
    EXPECT_EQ(engine->scenes().activeSceneName(), "Game");
    GameManager::GoBackHome();
    engine->Tick();
    EXPECT_EQ(engine->scenes().activeSceneName(), "Home");
}

TEST_F(GameManagerTest, BackKeyAndWindowCloseEndThePlayPeriodSaveAndQuit) {
    for (auto type : {engine::InputEventType::KeyDown, engine::InputEventType::QuitRequested}) {
        GameData saved;
        saved.isTutorialDone = true;
        saved.session = 1234;
        WriteSave(saved);
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Game", BuildScene);
        Start("Game");
        EXPECT_EQ(GameManager::CurrentGameData->session, 1234);
        engine::InputEvent e;
        e.type = type;
        e.key = engine::Key::Escape;
        engine->InjectEvent(e);
        engine->Tick();
        EXPECT_TRUE(engine->quitRequested());
        EXPECT_EQ(ReadSave().session, 0);
    }
}

TEST_F(GameManagerTest, PauseInTheGameSceneReportsTheTimeSpent) {
    GameData saved;
    saved.isTutorialDone = true;
    WriteSave(saved);
    Start("Game");
    std::int64_t start = GameManager::GetStartTimeInGameScene();
    clock.Advance(12'500);
    engine->SetBackground(true);
    EXPECT_TRUE(log.Contains("LogTimeInGameScene"));
    EXPECT_EQ(GameManager::GetStartTimeInGameScene(), start + 12'500);
    engine::Log::Info("---");
    engine->SetBackground(false);  // resuming reports nothing
    EXPECT_EQ(GameManager::GetStartTimeInGameScene(), start + 12'500);
}

TEST_F(GameManagerTest, AnUnwritableSaveFolderIsSwallowedAndPlayGoesOn) {
    std::filesystem::create_directories(data.path());
    { std::ofstream(data.saves()) << "not a folder"; }
    Start("Game");
    GameManager::OnAddScore(10);
    EXPECT_EQ(GameManager::CurrentGameData->currentScore, 10);
    GameManager::OnAddKey(1);
    EXPECT_EQ(GameManager::CurrentGameData->keys, 1);
}

}  // namespace
}  // namespace tenfold
