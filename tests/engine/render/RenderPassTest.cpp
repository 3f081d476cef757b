/*
 * Builds one small scene tree, renders a single frame of it on a headless screen and compares
 * pixels of the saved screenshot with expected colours. BuildTree gives each drawing rule its own
 * patch of the canvas, so a wrong pixel points to one rule. The probes use the same canvas
 * coordinates as the tree: origin in the middle, y upwards. Moving a quad therefore means moving
 * its probe too.
 */
#include <gtest/gtest.h>

#include "common/RenderTestSupport.h"
#include "common/TempDataFolder.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr unsigned BLUE = 0x2040e0, GREEN = 0x20c040, YELLOW = 0xf0d020, RED = 0xe02020, ORANGE = 0xf08010;

// Returns the component, not the node, so that a caller can switch off the graphic alone.
FlatQuad* Quad(Node* node, Vec2 position, Vec2 size, unsigned rgb) {
    Place(node, position, size);
    return node->AddComponent<FlatQuad>(Color::Hex(rgb));
}

// A tree with one case of each rule the render pass follows.
void BuildTree(Scene& scene) {
    Node* board = scene.CreateRoot("Board");
    Quad(board, {0, 0}, {400, 400}, BLUE);
    Quad(board->CreateChild("Piece"), {100, 100}, {100, 100}, GREEN);  // child over parent

    // Neither opacity is set on its own to the expected value: 0.5 x 0.5 = 0.25, and 0.25 x 255 is
    // about 64, the 0x40 probed later.
    Node* faded = scene.CreateRoot("Faded");
    faded->SetOpacity(0.5f);
    Node* inner = faded->CreateChild("Inner");
    inner->SetOpacity(0.5f);
    Quad(inner, {-300, 600}, {100, 100}, 0xffffff);  // 0.25 of white over black

    Node* rotated = scene.CreateRoot("Rotated");
    Quad(rotated, {300, -500}, {200, 200}, YELLOW);
    rotated->SetLocalRotation(45);

    Node* mask = scene.CreateRoot("Mask");
    Place(mask, {-300, -500}, {100, 100});
    mask->AddComponent<RectMask>();
    // The child would span x -450 to -150, but the 100-unit mask leaves only -350 to -250.
    Quad(mask->CreateChild("Big"), {0, 0}, {300, 300}, RED);

    Node* hidden = scene.CreateRoot("Hidden");
    Quad(hidden, {-300, 300}, {100, 100}, RED);
    hidden->SetActive(false);

    // The node stays active here; only its component is disabled, unlike the hidden node above.
    Quad(scene.CreateRoot("Disabled"), {300, 300}, {100, 100}, RED)->SetEnabled(false);

    Node* label = Place(scene.CreateRoot("Label"), {0, -800}, {600, 120});
    auto* text = label->AddComponent<Label>(Color::White());
    text->text = "Hello";
    text->style.fontSize = 80;
}

}  // namespace

TEST(RenderTree, DrawsLiveTreesInOrderWithOpacityMasksAndRotation) {
    const testing_support::TempDataFolder folder;
    HeadlessPlatform platform;  // 1080 x 1920: one canvas unit per pixel
    Engine engine(platform);
    engine.SetClearColor(Color::Black());
    // The persistent scene draws first, so the active scene covers it.
    Scene& persistent = engine.scenes().persistentScene();
    // Lies wholly under the board, which spans -200 to 200, so red at this spot would mean the
    // wrong scene order.
    Quad(persistent.CreateRoot("Under"), {-100, -100}, {60, 60}, RED);
    // Nothing in the active scene reaches this spot, so it shows that the persistent scene is
    // drawn at all.
    Quad(persistent.CreateRoot("Kept"), {300, 700}, {100, 100}, ORANGE);
    engine.scenes().Register("Test", BuildTree);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Test"));

    const std::string path = folder.path() + "/render_tree.png";
    // The request must come before the tick, because that tick's frame is the one saved.
    engine.RequestScreenshot(path);
    engine.Tick();
    Image image;
    ASSERT_TRUE(LoadPng(path, image));
    ASSERT_EQ(image.width, 1080);
    ASSERT_EQ(image.height, 1920);
    auto at = [&](float x, float y) { return image.At(PixelX(x), PixelY(y)); };

    EXPECT_PRED2(Near, at(0, 0), BLUE);
    EXPECT_PRED2(Near, at(100, 100), GREEN);
    EXPECT_PRED2(Near, at(-100, -100), BLUE) << "active scene draws over the persistent one";
    EXPECT_PRED2(Near, at(300, 700), ORANGE);
    EXPECT_PRED2(Near, at(-300, 600), 0x404040u) << "opacity multiplies down the tree";
    EXPECT_PRED2(Near, at(300, -500), YELLOW);
    EXPECT_PRED2(Near, at(300, -500 + 130), YELLOW) << "a 45 degree square reaches 141 up";
    EXPECT_PRED2(Near, at(300 + 90, -500 + 90), 0u) << "the unrotated corner stays empty";
    EXPECT_PRED2(Near, at(-300, -500), RED);
    EXPECT_PRED2(Near, at(-300 + 120, -500), 0u) << "the mask clips its subtree";
    EXPECT_PRED2(Near, at(-300, 300), 0u) << "inactive nodes do not draw";
    EXPECT_PRED2(Near, at(300, 300), 0u) << "disabled graphics do not draw";

    auto pixel = [&](int x, int y) { return image.At(x, y); };
    // Canvas y points up and pixel rows run down, so -700 gives the upper row of the band. No
    // other graphic of the tree reaches into it.
    const BrightBox text = FindBright(pixel, 0, PixelY(-700), 1080, PixelY(-900));
    EXPECT_GT(text.count, 500);
    EXPECT_GE(text.minX, PixelX(-300));
    EXPECT_LE(text.maxX, PixelX(300));
    EXPECT_NEAR((text.minX + text.maxX) / 2, 540, 12) << "centred in its box";
}
