// The session controller in a real headless scene: loading, the static operations and their saves,
// scene changes and the back key, driven through the engine's frame loop and input path.
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/HubRecorder.h"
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
#include "game/state/GameManager.h"
#include "game/state/RecordLimits.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold {
namespace {

// The recorder of the scene built last. Each BuildScene call replaces it, so it must be read again
// after a scene load and not kept across one.
testing_support::HubRecorder* gRecorder = nullptr;

// Serves as both "Home" and "Game", so any difference between the two in a test comes from the
// scene's name and not from its content. The recorder is added ahead of the manager whose load
// events it has to hear.
void BuildScene(engine::Scene& scene) {
    engine::Node* root = scene.CreateRoot("GameManager");
    gRecorder = root->AddComponent<testing_support::HubRecorder>(
        std::vector<std::string>{"OnGameDataLoaded", "OnHighScore", "PlaySound", "OnNewBestSkin"});
    root->AddComponent<GameManager>();
}

struct GameManagerTest : ::testing::Test {
    // First member, so the folder and the context exist before the engine and the log are made,
    // and go away after them.
    testing::TempDataFolder data;  // and a fresh engine context
    // Time comes from this object, so session starts can be compared exactly instead of within a
    // tolerance.
    engine::VirtualWallClock clock{1'798'000'000'000};
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;
    engine::LogCapture log;

    void SetUp() override {
        engine::WallClock::Install(&clock);
        // The record is static and would otherwise carry over from the test before; every test has
        // to begin with none loaded.
        GameManager::CurrentGameData.reset();
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Home", BuildScene);
        engine->scenes().Register("Game", BuildScene);
    }
    void TearDown() override {
        // The engine goes first, taking its scenes with it, while the hub and the record that
        // their components use still exist.
        engine.reset();
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }
    void Start(const char* scene) {
        // Loading only puts the scene in place. CurrentGameData must not be read until the Tick
        // below has run, since the record is adopted during that frame.
        engine->scenes().LoadSceneNow(scene);
        engine->Tick();  // the load routine adopts the record at the end of this frame
    }
    // Save returns a value that tests false on success. A fatal assertion in a helper leaves only
    // the helper, so the calling test would go on after a failure.
    static void WriteSave(GameData& record) { ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat")); }
    static GameData ReadSave() {
        auto r = BinaryDataStream::Read<GameData>("puzzledat");
        EXPECT_TRUE(r.value.has_value());
        // With nothing to read, the failure is already noted above and a default record lets the
        // caller finish instead of dereferencing an empty optional.
        return r.value ? std::move(*r.value) : GameData();
    }
};

TEST_F(GameManagerTest, FirstLaunchAdoptsTheDefaultRecord) {
    Start("Game");
    ASSERT_TRUE(GameManager::CurrentGameData);
    // Compares pointers: without a save, the shared default instance itself becomes the current
    // record, not a copy of it.
    EXPECT_EQ(GameManager::CurrentGameData.get(), GameData::Instance().get());
    EXPECT_TRUE(log.Contains("LogLevel"));
    EXPECT_EQ(GameManager::CurrentGameData->session, clock.NowUnixMs());
    // The exact list also shows that no OnHighScore is raised when there was no file to load; with
    // a saved record the load raises it even for a best score of 0.
    EXPECT_EQ(gRecorder->events, (std::vector<std::string>{"OnGameDataLoaded", "PlaySound(Background)"}));
    EXPECT_EQ(GameManager::GetStartTimeInGameScene(), GameManager::CurrentGameData->session);
}

TEST_F(GameManagerTest, ARecordBeforeTheTutorialEndsIsClearedAtEveryLoad) {
    // isTutorialDone keeps its default of false, which is what triggers the clearing. The other
    // fields get values that differ from a new record's, so that a reset shows.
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
    // No operation has been called since Start, so the load itself must have written the cleared
    // record back.
    EXPECT_EQ(ReadSave().highScore, 0);
    // The event carries 0 and not the saved 900, so the clearing has to come before the best score
    // is announced.
    EXPECT_EQ(gRecorder->events.front(), "OnHighScore(0,load)");
}

TEST_F(GameManagerTest, MusicFollowsABestScoreHeldByTheGameInProgress) {
    struct Case {
        const char* scene;
        std::int64_t best, current;
        std::vector<std::string> expected;
    };
    // The new-best music needs a current score equal to the best and a best above zero: 700/700
    // qualifies, 700/650 does not, and 0/0 does not although the two are equal. OnNewBestSkin
    // follows only in the Game scene.
    const Case cases[] = {
        {"Game", 700, 700, {"OnHighScore(700,load)", "OnGameDataLoaded", "PlaySound(BGNewBest)", "OnNewBestSkin"}},
        {"Home", 700, 700, {"OnHighScore(700,load)", "OnGameDataLoaded", "PlaySound(BGNewBest)"}},
        {"Game", 0, 0, {"OnHighScore(0,load)", "OnGameDataLoaded", "PlaySound(Background)"}},
        {"Game", 700, 650, {"OnHighScore(700,load)", "OnGameDataLoaded", "PlaySound(Background)"}},
    };
    for (const Case& c : cases) {
        GameData saved;
        // Without this the load would clear both scores, and every case would turn into 0/0.
        saved.isTutorialDone = true;
        saved.highScore = c.best;
        saved.currentScore = c.current;
        WriteSave(saved);
        // Builds a new scene in the same engine and with it a new recorder, so the events checked
        // below are those of this load alone.
        Start(c.scene);
        EXPECT_EQ(gRecorder->events, c.expected) << c.scene << " " << c.best << "/" << c.current;
        ASSERT_EQ(gRecorder->played.size(), 1u);
        EXPECT_EQ(gRecorder->played[0].volume, 1.f) << "music plays at full volume";
        EXPECT_TRUE(gRecorder->played[0].loop);
    }
}

TEST_F(GameManagerTest, OperationsChangeTheRecordAndSaveAtOnce) {
    GameData saved;
    saved.isTutorialDone = true;
    saved.highScore = 100;
    saved.highestLevel = 3;
    WriteSave(saved);
    Start("Game");
    // Drops what the load recorded, so the list compared below holds only what SaveBestScore
    // raises.
    gRecorder->events.clear();

    GameManager::SaveBestScore(150);
    EXPECT_EQ(gRecorder->bestInRecordAtOnHighScore, 100);  // the event goes before the field changes
    EXPECT_EQ(gRecorder->events, (std::vector<std::string>{"OnHighScore(150)"}));

    log.Clear();
    // The saved highest level is 3: moving to 3 logs and moving to 2 does not. The lower level is
    // still stored, which is why the file later holds level 2 beside highestLevel 3.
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
    // Two clicks must not be enough; the third one sets the flag.
    EXPECT_FALSE(ReadSave().isRated);
    GameManager::OnLaterClick();

    // Reads the file and not the live record, so each operation must have saved by itself.
    // Rotations start at 1 in a new record, hence 1 + 2 = 3.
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
    // Refers to the live record. It stays usable after ClearGameData because the fields are reset
    // in place and the record is not replaced.
    GameData& d = *GameManager::CurrentGameData;
    d.highScore = 1;
    d.isShowNewBest = false;
    d.currentScore = 2;
    d.level = 3;
    d.highestLevel = 4;
    d.progressThreshold = 5;
    d.keysOpenCase = 6;
    d.keys = 7;
    d.numberOfRotation = 8;
    d.session = 9;
    d.showAdsAfterMilliseconds = 10;
    d.intervalBetweenBannerAds = 11;
    d.intervalBetweenInterstitialAds = 12;
    d.isHideAllAds = true;
    d.isTutorialDone = true;
    d.currentTutorialStep = 4;
    // Kept: the other hide flags, ads limits, targets, check-in, sound, identity, rating, revive.
    d.isHideBannerAds = true;
    d.limitRequestRewardAds = 13;
    d.target1 = 14;
    d.checkinDay7 = 15;
    d.isMusicOn = false;
    d.userName = "Bo";
    d.isRated = true;
    d.timeReviveCountDown = 16;
    d.isGetReviveInCurSession = true;
    // Copies the pointer and not the cells: a write through grid changes the record's own grid,
    // and the comparison after the clear checks that it is still the same object.
    auto grid = d.gridStatus;
    (*grid)[0] = true;
    (*d.shapeData)[3] = "Shape4";

    GameManager::ClearGameData();
    GameData fresh;
    EXPECT_EQ(d.highScore, 0);
    EXPECT_TRUE(d.isShowNewBest);
    EXPECT_EQ(d.currentScore, 0);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.highestLevel, 1);
    EXPECT_EQ(d.progressThreshold, 1000);
    EXPECT_EQ(d.keysOpenCase, 20);
    EXPECT_EQ(d.keys, 0);
    EXPECT_EQ(d.numberOfRotation, 1);
    EXPECT_EQ(d.session, 0);
    EXPECT_EQ(d.showAdsAfterMilliseconds, 0);
    EXPECT_EQ(d.intervalBetweenBannerAds, 0);
    EXPECT_EQ(d.intervalBetweenInterstitialAds, 0);
    EXPECT_FALSE(d.isHideAllAds);
    EXPECT_FALSE(d.isTutorialDone);
    EXPECT_EQ(d.currentTutorialStep, 1);
    EXPECT_EQ(d.gridStatus, grid);  // cleared in place
    EXPECT_FALSE((*grid)[0]);
    EXPECT_FALSE((*d.shapeData)[3].has_value());
    EXPECT_TRUE(d.isHideBannerAds);
    EXPECT_EQ(d.limitRequestRewardAds, 13);
    EXPECT_EQ(d.target1, 14);
    EXPECT_EQ(d.checkinDay7, 15);
    EXPECT_FALSE(d.isMusicOn);
    EXPECT_EQ(d.userName, "Bo");
    EXPECT_TRUE(d.isRated);
    EXPECT_EQ(d.timeReviveCountDown, 16);
    EXPECT_TRUE(d.isGetReviveInCurSession);
    // The clear also saves, and the kept fields go to disk along with the reset ones.
    EXPECT_EQ(ReadSave().userName, "Bo");
}

TEST_F(GameManagerTest, DoneTutorialStartsANormalGameWithNoCharges) {
    GameData saved;
    WriteSave(saved);
    Start("Game");
    GameData& d = *GameManager::CurrentGameData;
    // These values are set in memory only; they stand for what was collected during the tutorial
    // and must not survive into the normal game.
    d.keys = 30;
    d.highScore = 80;
    d.numberOfRotation = 4;
    GameManager::DoneTutorial();
    engine->Tick();  // the reload builds and swaps in the scene
    engine->Tick();  // its load routine adopts the saved record
    ASSERT_EQ(engine->scenes().activeSceneName(), "Game");
    // Fetched again because the reload adopts a record anew, so d may no longer refer to the
    // current one.
    const GameData& after = *GameManager::CurrentGameData;
    EXPECT_TRUE(after.isTutorialDone);
    // Zero, not the single rotation that ClearGameData leaves, so finishing the tutorial has to
    // take that one away after clearing.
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
    // Read before the next Tick, so the reset must be on disk before the reloaded scene reads the
    // record back.
    GameData onDisk = ReadSave();
    EXPECT_EQ(onDisk.currentScore, 0);
    EXPECT_EQ(onDisk.level, 1);
    EXPECT_FALSE((*onDisk.gridStatus)[10]);
    // Differs from ClearGameData, which sets this flag to true; a replay leaves it false.
    EXPECT_FALSE(onDisk.isShowNewBest);
    // The scene change is only requested by the call and takes place in the next frame, here and
    // for GoBackHome below.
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
        // The quit request belongs to the engine. With the old engine kept, the second pass would
        // find the request already set by the first and prove nothing.
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Game", BuildScene);
        Start("Game");
        // A period already running is kept by the load, so the 0 found on disk at the end can only
        // come from quitting.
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

// The scene's first frame runs Update before the load routine adopts the record at its end: a
// back key there is held, then saves the loaded record with the play period ended.
TEST_F(GameManagerTest, ABackKeyBeforeTheLoadIsAppliedOnceTheRecordIsLoaded) {
    struct Case {
        const char* what;
        bool saved;
        engine::InputEventType type;
    };
    const Case cases[] = {
        {"first launch, back key", false, engine::InputEventType::KeyDown},
        {"saved record, back key", true, engine::InputEventType::KeyDown},
        {"saved record, window closed", true, engine::InputEventType::QuitRequested},
    };
    for (const Case& c : cases) {
        // The first-launch case needs a folder without a save, and no case may see the file its
        // predecessor wrote.
        std::filesystem::remove_all(data.saves());
        if (c.saved) {
            GameData saved;
            saved.isTutorialDone = true;
            saved.highScore = 640;
            saved.session = 1234;
            WriteSave(saved);
        }
        GameManager::CurrentGameData.reset();
        log.Clear();
        engine = std::make_unique<engine::Engine>(platform);
        engine->scenes().Register("Game", BuildScene);
        // Start is not used here because it would run the first frame at once. The event has to be
        // waiting before that frame, so that input arrives while there is still no record.
        engine->scenes().LoadSceneNow("Game");
        engine::InputEvent e;
        e.type = c.type;
        e.key = engine::Key::Escape;
        engine->InjectEvent(e);
        engine->Tick();

        EXPECT_TRUE(engine->quitRequested()) << c.what;
        EXPECT_FALSE(log.Contains("no record loaded yet")) << c.what;
        const GameData onDisk = ReadSave();
        EXPECT_EQ(onDisk.session, 0) << c.what;
        // On a first launch the default record is saved, with the tutorial not done. In the other
        // cases, saving a default record over the loaded one would show as a best score of 0
        // instead of 640.
        EXPECT_EQ(onDisk.isTutorialDone, c.saved) << c.what;
        EXPECT_EQ(onDisk.highScore, c.saved ? 640 : 0) << c.what;
        EXPECT_EQ(gRecorder->events.back(), "PlaySound(Background)") << c.what << ": the load ran to its end";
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
    // Going to the background reports the 12,500 ms played and moves the start up to now, so the
    // same time is not counted again in a later report.
    EXPECT_EQ(GameManager::GetStartTimeInGameScene(), start + 12'500);
    engine::Log::Info("---");
    engine->SetBackground(false);  // resuming reports nothing
    EXPECT_EQ(GameManager::GetStartTimeInGameScene(), start + 12'500);
}

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened gives
// an empty string.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> SetAsideFiles(const std::string& saves) {
    std::vector<std::string> found;
    std::error_code ec;
    // With the error code, a missing folder gives an empty range instead of an exception, so the
    // caller gets an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(saves, ec)) {
        if (entry.path().filename().string().starts_with("puzzledat.damaged-")) found.push_back(entry.path().string());
    }
    return found;
}

// A file that reads as no record is kept: set aside before the default record's first save
// replaces it, and the log says where it went.
TEST_F(GameManagerTest, ADamagedSaveIsSetAsideBeforeTheDefaultRecordIsSaved) {
    struct Case {
        const char* what;
        void (*spoil)(std::string& file);
    };
    const Case cases[] = {
        {"a flipped bit", [](std::string& f) { f[40] = static_cast<char>(f[40] ^ 0x08); }},
        {"a wrong type tag",
         [](std::string& f) {
             f[8] = 'X';  // the checksum covers the tag: refresh it so only the tag is wrong
             // Takes the first half of the file as holding one whole frame; the stored length then
             // trims it to header plus payload. The second half keeps its bytes.
             std::vector<std::uint8_t> frame(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(f.size() / 2));
             std::uint32_t length = 0;
             // The length is four bytes from offset 12, lowest first: 2C 01 00 00 gives 44 + (1 <<
             // 8) = 300.
             for (int i = 0; i < 4; ++i) length |= std::uint32_t{frame[static_cast<std::size_t>(12 + i)]} << (8 * i);
             frame.resize(SaveFrame::HEADER_BYTES + length);
             // Read after the 'X' went in, so Finish is given the altered tag and not the right
             // one.
             std::uint32_t tag = 0;
             for (int i = 0; i < 4; ++i) tag |= std::uint32_t{frame[static_cast<std::size_t>(8 + i)]} << (8 * i);
             SaveFrame::Finish(frame, tag, 1);
             std::copy(frame.begin(), frame.end(), f.begin());
         }},
        {"larger than any save file", [](std::string& f) { f.resize(SaveFrame::MAX_FILE_BYTES + 1, 'x'); }},
        {"cut short", [](std::string& f) { f.resize(30); }},
    };
    const std::string path = BinaryDataStream::FilePath("puzzledat");
    for (const Case& c : cases) {
        // Also removes the file set aside by the case before, so that exactly one is expected each
        // time.
        std::filesystem::remove_all(data.saves());
        GameData saved;
        saved.isTutorialDone = true;
        saved.highScore = 4321;
        WriteSave(saved);
        std::string damaged = FileText(path);
        c.spoil(damaged);
        WriteText(path, damaged);
        log.Clear();

        Start("Game");
        EXPECT_EQ(GameManager::CurrentGameData.get(), GameData::Instance().get()) << c.what;
        const std::vector<std::string> aside = SetAsideFiles(data.saves());
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(FileText(aside[0]), damaged) << c.what;
        EXPECT_TRUE(log.Contains("set aside as " + aside[0])) << c.what;
        // The first save after the damage. It writes to the usual place and must leave the bytes
        // set aside untouched.
        GameManager::OnAddScore(5);
        EXPECT_EQ(ReadSave().currentScore, GameManager::CurrentGameData->currentScore) << c.what;
        EXPECT_EQ(FileText(aside[0]), damaged) << c.what;
    }
}

// Something at the save's place that cannot be read may still be the player's record: it is left
// as it is, the game plays on without saving and says so once.
TEST_F(GameManagerTest, AnUnreadableSaveIsNeverOverwritten) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::string& folder);
    };
    // Opening a FIFO for reading normally blocks until a writer appears, so a load that simply
    // opened whatever is at the path would hang in that case.
    const Case cases[] = {
        {"a folder",
         [](const std::string& p, const std::string&) { std::filesystem::create_directories(p + "/inner"); }},
        {"a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to a save elsewhere",
         [](const std::string& p, const std::string& folder) {
             std::filesystem::rename(p, folder + "/elsewhere.dat");
             std::filesystem::create_symlink(folder + "/elsewhere.dat", p);
         }},
    };
    for (const Case& c : cases) {
        testing::TempDataFolder folder{testing::TempDataFolder::InCurrentContext{}};  // the fixture's engine and log
        const std::string path = BinaryDataStream::FilePath("puzzledat");
        GameData saved;
        saved.isTutorialDone = true;
        WriteSave(saved);
        const std::string elsewhere = FileText(path);
        // The link case needs the real save, because its step moves it away and links to it; the
        // other two need the place to be free.
        if (std::string(c.what) != "a link to a save elsewhere") std::filesystem::remove(path);
        c.make(path, folder.path());
        // symlink_status looks at the link itself and not at its target, so a link replaced by an
        // ordinary file would show as a changed type.
        const auto kind = std::filesystem::symlink_status(path).type();
        log.Clear();

        Start("Game");
        // Taken after the load, so the check below measures the added 2 whatever the record
        // started with.
        const std::int64_t keys = GameManager::CurrentGameData->keys;
        for (int i = 0; i < 3; ++i) GameManager::OnAddScore(10);
        GameManager::OnAddKey(2);
        EXPECT_EQ(GameManager::CurrentGameData->keys, keys + 2) << c.what;
        Start("Game");  // a second scene load says nothing new
        GameManager::OnAddScore(10);
        // One line for two scene loads and five operations that would each have saved.
        EXPECT_EQ(log.Count("Saving is off: "), 1) << c.what;
        EXPECT_FALSE(log.Contains("Saving failed")) << c.what;
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), kind) << c.what;
        EXPECT_TRUE(SetAsideFiles(folder.saves()).empty()) << c.what;
        if (kind == std::filesystem::file_type::symlink) {
            EXPECT_EQ(FileText(folder.path() + "/elsewhere.dat"), elsewhere) << c.what;
        }
    }
}

// Play goes on when saves fail, but never silently: each kind of failure is logged once at the
// Error level (which --autoplay counts, not being one of the game's own rule lines), and once
// more when saving works again.
TEST_F(GameManagerTest, SaveFailuresAreLoggedOncePerKindAndWhenTheyClear) {
    std::filesystem::create_directories(data.path());
    // A plain file where the folder belongs: every path below it fails with the system's "Not a
    // directory", the reason looked for in the log line.
    WriteText(data.saves(), "not a folder");
    Start("Game");
    const std::int64_t score = GameManager::CurrentGameData->currentScore;
    for (int i = 0; i < 3; ++i) GameManager::OnAddScore(10);
    EXPECT_EQ(GameManager::CurrentGameData->currentScore, score + 30);
    ASSERT_EQ(log.Count("Saving failed: "), 1);
    for (const auto& [level, line] : log.Lines()) {
        if (line.find("Saving failed: ") == std::string::npos) continue;
        EXPECT_EQ(level, engine::LogLevel::Error);
        // Neither of these prefixes may be repeated inside the line, while the system's own reason
        // must be there.
        EXPECT_EQ(line.find("Save file: Error: "), std::string::npos) << line;
        EXPECT_EQ(line.find("Read file: Error: "), std::string::npos) << line;
        EXPECT_NE(line.find("Not a directory"), std::string::npos) << line;
    }

    // Frees the place again. The first key saves and logs the recovery, the second adds no line,
    // and the 30 points scored while saving failed reach the disk because the record in memory
    // kept them.
    std::filesystem::remove(data.saves());
    GameManager::OnAddKey(1);
    GameManager::OnAddKey(1);
    EXPECT_EQ(log.Count("Saving works again"), 1);
    EXPECT_EQ(ReadSave().currentScore, score + 30);

    // A link planted at the file's place is another kind, and is logged although it comes after
    // the first kind cleared.
    const std::string path = BinaryDataStream::FilePath("puzzledat");
    std::filesystem::remove(path);
    // The link's target does not exist. A save that followed the link would create it, which the
    // last check rules out. The link appears after the load, so this counts as a failing save and
    // not as saving being off.
    std::filesystem::create_symlink(data.path() + "/target", path);
    GameManager::OnAddKey(1);
    GameManager::OnAddKey(1);
    EXPECT_EQ(log.Count("Saving failed: "), 2);
    EXPECT_TRUE(log.Contains("symbolic link"));
    EXPECT_FALSE(std::filesystem::exists(data.path() + "/target"));
}

// A saved record's numbers are brought into range when it is loaded, with a line for each, and
// the additions saturate there: no saved value can make the next point overflow.
TEST_F(GameManagerTest, LoadedNumbersAreClampedAndAdditionsSaturate) {
    // Eight fields below are out of range, and each must produce one log line, which gives the
    // count of 8 further down.
    GameData saved;
    saved.isTutorialDone = true;
    saved.highScore = std::numeric_limits<std::int64_t>::max();
    saved.currentScore = std::numeric_limits<std::int64_t>::max();
    saved.keys = -5;
    saved.level = 0;
    saved.progressThreshold = 0;
    saved.curCheckinDay = 9;
    saved.numberOfRotation = std::numeric_limits<std::int32_t>::max();
    saved.session = -1;
    WriteSave(saved);
    Start("Game");
    const GameData& d = *GameManager::CurrentGameData;
    EXPECT_EQ(d.highScore, RecordLimits::SCORE.max);
    EXPECT_EQ(d.currentScore, RecordLimits::SCORE.max);
    EXPECT_EQ(d.keys, 0);
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.progressThreshold, 1000);
    EXPECT_EQ(d.curCheckinDay, 0);  // a day outside the calendar starts the cycle again
    EXPECT_EQ(d.numberOfRotation, RecordLimits::ROTATIONS.max);
    EXPECT_EQ(d.session, clock.NowUnixMs());  // 0 after clamping, so the load starts a period
    EXPECT_EQ(log.Count("is out of range, now"), 8);
    EXPECT_TRUE(log.Contains("Save file: highScore 9223372036854775807 is out of range, now 1000000000000000"));

    GameManager::OnAddScore(1);
    // The first addition reaches the limit from 0 and the second starts at the limit. A plain
    // signed sum could overflow there, which is undefined behaviour in C++.
    GameManager::OnAddKey(std::numeric_limits<std::int64_t>::max());
    GameManager::OnAddKey(std::numeric_limits<std::int64_t>::max());
    GameManager::OnAddRotation(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(d.currentScore, RecordLimits::SCORE.max);
    EXPECT_EQ(d.keys, RecordLimits::KEYS.max);
    EXPECT_EQ(d.numberOfRotation, RecordLimits::ROTATIONS.max);
    EXPECT_EQ(ReadSave().keys, RecordLimits::KEYS.max);
}

}  // namespace
}  // namespace tenfold
