// The render phase draws only when the scene changed since the last draw.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/FakePlatform.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/RenderContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Accepts drawing calls and discards them. The engine needs a non-null context to go through a
// frame, but the test counts frames, not pixels.
class NullContext final : public RenderContext {
public:
    void DrawMesh(const Vertex*, int, const int*, int, const Sprite*) override {}
    void DrawText(std::string_view, const TextStyle&, const Affine2&, const Rect&, Color) override {}
    Vec2 MeasureText(std::string_view, const TextStyle&) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
};

// Renders every frame it is asked to and counts the draws.
class DrawingPlatform final : public Platform {
public:
    void PollEvents(std::vector<InputEvent>&) override {}
    double FrameClockSeconds() override { return _clock; }
    // The clock moves only here, by one 60 Hz step per frame, so tweens and waits last the same
    // number of frames on every machine.
    void WaitForNextFrame(int) override { _clock += 1.0 / 60; }
    Vec2 ScreenSize() const override { return {1080, 1920}; }
    // Ignores the force flag and never refuses a frame. The count therefore shows how often the
    // engine itself decided to draw, with no skipping by the platform mixed in.
    RenderContext* BeginFrame(Color, bool) override {
        ++draws;
        return &_context;
    }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return true; }
    AudioDevice& audio() override { return _audio; }
    void OpenURL(const std::string&) override {}
    void SetTextInputActive(bool) override {}

    int draws = 0;

private:
    double _clock = 0;
    NullContext _context;
    testing_support::SilentAudio _audio;
};

class Blinker : public Component {
public:
    // Suspends for about six frames, then changes the image. The case that runs it allows ten
    // frames, so the resume falls inside the counted window.
    Routine Blink(Image* image) {
        co_await WaitForSeconds(0.1f);
        image->color = Color::Black();  // a field write: the resumed routine is what counts
    }
};

TEST(Redraw, OnlyFramesAfterAChangeAreDrawn) {
    DrawingPlatform platform;
    Engine engine{platform};
    Node* node = nullptr;
    Image* image = nullptr;
    Blinker* blinker = nullptr;
    engine.scenes().Register("S", [&](Scene& s) {
        node = s.CreateRoot("N");
        image = node->AddComponent<Image>();
        blinker = node->AddComponent<Blinker>();
    });
    engine.scenes().LoadSceneNow("S");
    engine.Tick();
    engine.Tick();  // the load is drawn; the scene then stands still

    // How many of the next `frames` frames draw after the change.
    auto drawsAfter = [&](const std::function<void()>& change, int frames) {
        // This frame uses up any redraw still owed from the case before, so that it isn't counted
        // against the new change.
        engine.Tick();
        int before = platform.draws;
        change();
        for (int i = 0; i < frames; ++i) engine.Tick();
        return platform.draws - before;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        int frames;
        int draws;
    };
    // The cases share one scene and depend on their order: the move to the same place needs the
    // move before it, and the image stays switched off from the fourth case on. Several changes
    // between two ticks share one draw, as when a node goes off and on. The tween lasts 0.05 s,
    // which is three frames of 1/60 s, hence three draws. The routine is expected to cost two in
    // ten frames, not one for each frame it spends waiting.
    const Case cases[] = {
        {"nothing", [] {}, 5, 0},
        {"a move", [&] { node->SetLocalPosition({10, 0}); }, 5, 1},
        {"a move to where it is", [&] { node->SetLocalPosition({10, 0}); }, 5, 0},
        {"a component switched off", [&] { image->SetEnabled(false); }, 5, 1},
        {"a node switched off and on", [&] { node->SetActive(false); node->SetActive(true); }, 5, 1},
        {"input", [&] { engine.InjectEvent(InputEvent{}); }, 5, 1},
        {"a tween, each frame it runs", [&] { Tweens::ColorTo(image, [&] { return image->color; },
                                                             [&](Color c) { image->color = c; }, Color::Clear(), 0.05f); },
         10, 3},
        {"a routine that resumes later", [&] { blinker->StartCoroutine(blinker->Blink(image)); }, 10, 2},
        {"a screenshot", [&] { engine.RequestScreenshot("unused.png"); }, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A count above the expected one means idle frames are being drawn; one below means a
        // change would stay off the screen.
        EXPECT_EQ(drawsAfter(c.change, c.frames), c.draws);
    }
}

}  // namespace
