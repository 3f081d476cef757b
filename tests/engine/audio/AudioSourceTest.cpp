/*
 * Runs an Engine on a HeadlessPlatform and judges audio sources by the requests its recorder has
 * noted, so nothing has to be heard. Scene builders create nodes with AudioSource components.
 * Loading the scene activates them, and Play, Stop, SetActive or Destroy then leave entries that
 * the tests read back by clip name or from the end of the list. Time passes only through
 * Engine::Tick, which is how one-shots run out. The last test builds sources before their clips
 * exist and hands the clips over later through SupplyClip.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/headless/HeadlessPlatform.h"

using namespace engine;
using Action = RecordingAudioDevice::Action;

namespace {

// Makes a silent clip, since only name and length matter here. Seconds are cut to whole frames
// before multiplying by the channel count, so the buffer can't end partway through a frame.
AudioClipPtr Clip(const char* name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE) * AudioClip::CHANNELS);
    return clip;
}

// The engine holds on to the platform, so platform must stay declared before engine: it is built
// first and destroyed last. The scene builder captures this, so the fixture has to stay where it
// was constructed. The constructor body runs after the null initialisers below, which is why the
// pointers set during the load survive.
struct AudioScene {
    AudioScene() {
        engine.scenes().Register("Audio", [this](Scene& scene) {
            Node* effects = scene.CreateRoot("Move");
            effect = effects->AddComponent<AudioSource>();
            effect->clip = Clip("Move", 0.5);
            effect->SetVolume(0.8f);
            music = scene.CreateRoot("Music");
            track = music->AddComponent<AudioSource>();
            track->clip = Clip("Background", 3.0);
            track->loop = true;
            track->playOnAwake = true;
        });
        // The builder runs inside this call, so the source pointers are ready for use when the
        // constructor returns. A looping track with playOnAwake has also started by then, without
        // a Tick.
        engine.scenes().LoadSceneNow("Audio");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick();
    }
    HeadlessPlatform platform;
    Engine engine{platform};
    AudioSource* effect = nullptr;
    AudioSource* track = nullptr;
    Node* music = nullptr;
};

}  // namespace

TEST(AudioSource, PlaysThroughTheEngineDeviceWithItsClipVolumeAndLoop) {
    AudioScene s;
    RecordingAudioDevice& recorder = s.platform.recorder();
    ASSERT_NE(recorder.LastPlay("Background"), nullptr) << "playOnAwake starts on activation";
    EXPECT_TRUE(recorder.LastPlay("Background")->loop);
    // The effect leaves playOnAwake alone, so loading the scene must not have requested it.
    EXPECT_EQ(recorder.PlayCount("Move"), 0);
    EXPECT_EQ(s.effect->name(), "Move");

    s.effect->Play();
    const auto* play = recorder.LastPlay("Move");
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->volume, 0.8f);
    EXPECT_FALSE(play->loop);
    EXPECT_TRUE(s.effect->isPlaying());

    // At 1/60 s per frame, 31 frames make about 0.517 s, just past the 0.5 s clip. Thirty would
    // land on the boundary itself, where rounding could decide the result.
    s.Frames(31);  // a one-shot ends after its length (0.5 s) of frame clock
    EXPECT_FALSE(s.effect->isPlaying());
    EXPECT_TRUE(s.track->isPlaying()) << "loops play on";

    s.effect->Play();
    s.effect->Play();  // restarts: the voice before is stopped
    // One play from before the wait plus these two. The second of the pair interrupts the first,
    // so the record ends with Stop, then Play, and the Stop is second from last.
    EXPECT_EQ(recorder.PlayCount("Move"), 3);
    EXPECT_EQ(recorder.entries()[recorder.entries().size() - 2].action, Action::Stop);
}

TEST(AudioSource, StopsWhenStoppedDisabledOrDestroyed) {
    AudioScene s;
    RecordingAudioDevice& recorder = s.platform.recorder();
    ASSERT_TRUE(s.track->isPlaying());
    // Deactivating the node must stop the voice at once, as no frame is ticked before the check.
    s.music->SetActive(false);
    EXPECT_EQ(recorder.entries().back().action, Action::Stop);
    s.music->SetActive(true);  // playOnAwake starts it again
    EXPECT_EQ(recorder.PlayCount("Background"), 2);
    EXPECT_TRUE(s.track->isPlaying());

    s.track->Stop();
    EXPECT_FALSE(s.track->isPlaying());
    s.track->Play();
    // Read straight after Play, while the newest entry is that Play, to remember which voice the
    // destruction has to stop.
    const int voice = recorder.entries().back().voice;
    Destroy(s.music);
    // Destroy is deferred, so a frame has to run before the Stop can be expected.
    s.Frames(1);
    // Action and voice are checked together: the Stop must be for the voice started last, not for
    // one that an earlier step already ended.
    EXPECT_EQ(recorder.entries().back().action, Action::Stop);
    EXPECT_EQ(recorder.entries().back().voice, voice);
}

// Clips made on another thread arrive after the scene is built: the loop asked for meanwhile
// starts then, one-shots of that time and loops stopped since stay silent, and nothing is logged.
TEST(AudioSource, APendingClipStartsTheLoopThatWaitedForIt) {
    HeadlessPlatform platform;
    Engine engine{platform};
    AudioSource* music = nullptr;
    AudioSource* stoppedMusic = nullptr;
    AudioSource* click = nullptr;
    engine.scenes().Register("Audio", [&](Scene& scene) {
        // Adds a source that has no clip yet but is marked as expecting one. The flag is set while
        // the scene is still being built, so it is in place before playOnAwake takes effect.
        auto pending = [&](const char* name, bool loop) {
            auto* source = scene.CreateRoot(name)->AddComponent<AudioSource>();
            source->loop = loop;
            source->clipPending = true;
            return source;
        };
        music = pending("Background", true);
        music->playOnAwake = true;
        stoppedMusic = pending("BGNewBest", true);
        click = pending("Button", false);
    });
    // Starts capturing before the load, so that a message about playing without a clip would be
    // caught from the first attempt on.
    LogCapture log;
    engine.scenes().LoadSceneNow("Audio");
    // Three ways to wait: music was asked for by playOnAwake and still wants to play, stoppedMusic
    // was asked for and then cancelled, and click is a one-shot whose moment will have passed when
    // its clip arrives.
    stoppedMusic->Play();
    stoppedMusic->Stop();
    click->Play();
    EXPECT_TRUE(music->isPlaying()) << "a waiting loop counts as playing";
    EXPECT_FALSE(click->isPlaying());
    // Waiting is state inside the source only; the device must receive no request until there is a
    // clip to play.
    EXPECT_TRUE(platform.recorder().entries().empty());

    // The clips arrive with no Tick in between, so the waiting loop has to start within SupplyClip
    // itself.
    music->SupplyClip(Clip("Background", 3.0));
    stoppedMusic->SupplyClip(Clip("BGNewBest", 3.0));
    click->SupplyClip(Clip("Button", 0.2));
    ASSERT_NE(platform.recorder().LastPlay("Background"), nullptr);
    EXPECT_TRUE(platform.recorder().LastPlay("Background")->loop);
    EXPECT_EQ(platform.recorder().PlayCount("BGNewBest"), 0);
    EXPECT_EQ(platform.recorder().PlayCount("Button"), 0);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(log.Lines().empty());
    click->Play();
    EXPECT_EQ(platform.recorder().PlayCount("Button"), 1) << "once supplied, the clip plays as any other";
}
