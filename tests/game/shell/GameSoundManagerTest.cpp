// The sound player against the headless recorder: effects under isSoundOn, one music track at a
// time under isMusicOn, and the real bank's wiring of sources to sound names.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/headless/HeadlessPlatform.h"
#include "game/shell/GameSoundManager.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "scenes/ScoreBuilder.h"
#include "tests/game/state/StateTestSupport.h"

namespace tenfold {
namespace {

using Action = engine::RecordingAudioDevice::Action;

// Makes a zero-filled clip with two values per frame. The cast cuts to whole frames before
// doubling, so the size stays even: 10 seconds give 20 * SAMPLE_RATE values.
engine::AudioClipPtr Clip(const std::string& name, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<std::size_t>(seconds * engine::AudioClip::SAMPLE_RATE) * 2);
    return clip;
}

// Drives a GameSoundManager with hand-made sources through the event hub. The engine is declared
// after the platform it is built on, so it is destroyed first. The manager pointer is only
// borrowed from the scene.
struct GameSoundManagerTest : ::testing::Test {
    testing::TempDataFolder data;
    engine::HeadlessPlatform platform;
    engine::Engine engine{platform};
    GameSoundManager* manager = nullptr;

    void SetUp() override {
        // Set before the scene loads, because the switches live in this object. The tests rely on
        // a new GameData having both sound and music on.
        GameManager::CurrentGameData = std::make_shared<GameData>();
        engine.scenes().Register("Game", [this](engine::Scene& scene) {
            engine::Node* root = scene.CreateRoot("GameSoundManager");
            manager = root->AddComponent<GameSoundManager>();
            for (const char* name : {"Move", "GameOver", "Button"}) {
                auto* source = root->CreateChild(name)->AddComponent<engine::AudioSource>();
                source->clip = Clip(name, 0.5);
                manager->SoundAudioSources.push_back(source);
            }
            // Music goes into its own list, apart from the effects. Node and clip share one name,
            // which is the name the tests raise.
            for (const char* name : {"Background", "BGNewBest"}) {
                auto* source = root->CreateChild(name)->AddComponent<engine::AudioSource>();
                source->clip = Clip(name, 10);
                manager->MusicAudioSources.push_back(source);
            }
        });
        engine.scenes().LoadSceneNow("Game");
    }
    void TearDown() override {
        // The hub and CurrentGameData outlive a test, so both are cleared here; otherwise the next
        // test's events could still reach this manager's handlers.
        GameEvents::ClearAll();
        GameManager::CurrentGameData.reset();
    }
    engine::RecordingAudioDevice& recorder() { return platform.recorder(); }
    // Only for names built in SetUp, since the lookup result is dereferenced directly.
    bool Playing(const char* name) const { return manager->FindAudioSourceByName(name)->isPlaying(); }
};

TEST_F(GameSoundManagerTest, EffectsPlayAtTheAskedVolumeOnlyWhileSoundIsOn) {
    // The last argument is false for an effect and true for a music track.
    GameEvents::PlaySound.Raise("GameOver", 0.8f, false);
    const auto* play = recorder().LastPlay("GameOver");
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->volume, 0.8f);
    EXPECT_FALSE(play->loop);

    GameEvents::PlaySound.Raise("Unknown", 1, false);
    // The single entry is the GameOver play, so loading the scene recorded nothing either.
    EXPECT_EQ(recorder().entries().size(), 1u) << "a name without a source is ignored";
    // No music has been asked for yet: this is the starting value, and neither effect names nor
    // unknown names replace it.
    EXPECT_EQ(manager->currentBG, "Background");

    GameManager::ToggleSound();  // off: the effect already playing finishes on its own
    EXPECT_TRUE(Playing("GameOver"));
    GameEvents::PlaySound.Raise("Button", GameSoundManager::SOUND_VOLUMN, false);
    GameEvents::PlaySound.Raise("Move", GameSoundManager::SOUND_VOLUMN, false);
    // Counts cannot be negative, so a sum of zero means that neither effect played.
    EXPECT_EQ(recorder().PlayCount("Button") + recorder().PlayCount("Move"), 0);

    GameManager::ToggleSound();  // on again
    GameEvents::PlaySound.Raise("Move", GameSoundManager::SOUND_VOLUMN, false);
    // One play, from the request just raised: the Move refused while sound was off is not made up
    // for later.
    EXPECT_EQ(recorder().PlayCount("Move"), 1);
}

TEST_F(GameSoundManagerTest, OneMusicTrackAtATimeFollowingTheMusicSwitch) {
    GameEvents::PlaySound.Raise(GameSoundManager::NORMAL_BG, GameSoundManager::MUSIC_VOLUMN, true);
    ASSERT_TRUE(Playing("Background"));
    EXPECT_TRUE(recorder().LastPlay("Background")->loop);

    // Asking again restarts the track.
    GameEvents::PlaySound.Raise(GameSoundManager::NORMAL_BG, GameSoundManager::MUSIC_VOLUMN, true);
    EXPECT_EQ(recorder().PlayCount("Background"), 2);
    // The recorded order is play, stop, play, so the running track is stopped before it starts
    // again.
    EXPECT_EQ(recorder().entries()[1].action, Action::Stop);

    GameEvents::PlaySound.Raise(GameSoundManager::NEW_BEST_BG, GameSoundManager::MUSIC_VOLUMN, true);
    EXPECT_FALSE(Playing("Background"));
    EXPECT_TRUE(Playing("BGNewBest"));

    GameManager::ToggleMusic();  // off
    EXPECT_FALSE(Playing("BGNewBest"));
    // Switching music back on has no other hint of which track to start.
    EXPECT_EQ(manager->currentBG, "BGNewBest") << "the name is kept";

    GameManager::ToggleMusic();  // on: the kept track restarts, looped, at volume 1
    EXPECT_TRUE(Playing("BGNewBest"));
    // One play from the request and one from the switch.
    EXPECT_EQ(recorder().PlayCount("BGNewBest"), 2);
}

TEST_F(GameSoundManagerTest, WithMusicOffANewBestStopsTheTrackAndSwitchingOnStartsTheNewOne) {
    GameEvents::PlaySound.Raise(GameSoundManager::NORMAL_BG, GameSoundManager::MUSIC_VOLUMN, true);
    // Written directly instead of through ToggleMusic, which would have stopped the track. This
    // leaves the flag off while Background still plays.
    GameManager::CurrentGameData->isMusicOn = false;  // switched off elsewhere, track still going
    // The request must do two things even though it may not play: stop the old track and remember
    // the new name.
    GameEvents::PlaySound.Raise(GameSoundManager::NEW_BEST_BG, GameSoundManager::MUSIC_VOLUMN, true);
    EXPECT_FALSE(Playing("Background"));
    EXPECT_EQ(recorder().PlayCount("BGNewBest"), 0);

    // The flag is false at this point, so the toggle turns music on.
    GameManager::ToggleMusic();  // on
    EXPECT_TRUE(Playing("BGNewBest"));
    // Nothing had played BGNewBest before the switch, so this loop flag and volume come from the
    // switch itself, not from the earlier request.
    const auto* play = recorder().LastPlay("BGNewBest");
    EXPECT_TRUE(play->loop);
    EXPECT_FLOAT_EQ(play->volume, 1.f);
    EXPECT_EQ(recorder().PlayCount("Background"), 1);
}

// Uses the real scene builder instead of the fixture's sources, so a sound name that lost its
// source or got the wrong clip shows up here.
TEST(GameSoundManagerScene, EverySoundNameHasASourceWithItsClip) {
    engine::HeadlessPlatform platform;
    engine::Engine engine(platform);
    GameSoundManager* manager = nullptr;
    engine.scenes().Register("Game", [&](engine::Scene& scene) {
        manager = scenes::BuildGameSoundManager(scene.CreateRoot("Root"))->GetComponent<GameSoundManager>();
    });
    engine.scenes().LoadSceneNow("Game");
    ASSERT_NE(manager, nullptr);
    const std::vector<std::string> effects = {"Button", "Move",    "MoveBack", "Eat1",      "Eat2", "Eat3",
                                              "Reward", "Reward2", "GameOver", "Handsclap", "Score"};
    for (const std::string& name : effects) {
        // Looks each source up the way a raised sound name is resolved, then checks that the clip
        // it carries has the same name.
        engine::AudioSource* source = manager->FindAudioSourceByName(name);
        ASSERT_NE(source, nullptr) << name;
        ASSERT_TRUE(source->clip) << name;
        EXPECT_EQ(source->clip->name, name);
    }
    for (const char* name : {GameSoundManager::NORMAL_BG, GameSoundManager::NEW_BEST_BG}) {
        engine::AudioSource* source = manager->FindAudioSourceByName(name);
        ASSERT_NE(source, nullptr) << name;
        EXPECT_EQ(source->clip->name, name);
        EXPECT_TRUE(source->loop);
    }
    // The loops above find missing sources; the sizes find surplus ones. Exactly 11 effects and 2
    // tracks are expected, so a new sound must be added to the list here too.
    EXPECT_EQ(manager->SoundAudioSources.size(), effects.size());
    EXPECT_EQ(manager->MusicAudioSources.size(), 2u);
    // There is no fixture to do this, and handlers left in the hub would outlive this test's
    // engine.
    GameEvents::ClearAll();
}

}  // namespace
}  // namespace tenfold
