// The render phase draws only when the scene changed since the last draw.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempDataFolder.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

class Blinker : public Component {
public:
    Routine Blink(Image* image) {
        co_await WaitForSeconds(0.1f);
        image->color = Color::Black();  // a field write: the resumed routine is what counts
    }
};

TEST(Redraw, OnlyFramesAfterAChangeAreDrawn) {
    testing_support::TempDataFolder folder;  // for the screenshot
    HeadlessPlatform platform;
    platform.SetAlwaysRender(true);  // draws every frame the engine asks for, so its count is the engine's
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
        engine.Tick();
        const long long before = platform.framesRendered();
        change();
        for (int i = 0; i < frames; ++i) engine.Tick();
        return static_cast<int>(platform.framesRendered() - before);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        int frames;
        int draws;
    };
    const Case cases[] = {
        {"nothing", [] {}, 5, 0},
        {"a move",
         [&] {
             node->SetLocalPosition({10, 0});
         },
         5, 1},
        {"a move to where it is",
         [&] {
             node->SetLocalPosition({10, 0});
         },
         5, 0},
        {"a component switched off", [&] { image->SetEnabled(false); }, 5, 1},
        {"a node switched off and on",
         [&] {
             node->SetActive(false);
             node->SetActive(true);
         },
         5, 1},
        {"input", [&] { engine.InjectEvent(InputEvent{}); }, 5, 1},
        {"a tween, each frame it runs",
         [&] {
             Tweens::ColorTo(
                 image, [&] { return image->color; }, [&](Color c) { image->color = c; }, Color::Clear(), 0.05f);
         },
         10, 3},
        {"a routine that resumes later", [&] { blinker->StartCoroutine(blinker->Blink(image)); }, 10, 2},
        {"a screenshot", [&] { engine.RequestScreenshot(folder.path() + "/shot.png"); }, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawsAfter(c.change, c.frames), c.draws);
    }
}

}  // namespace
