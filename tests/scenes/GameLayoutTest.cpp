// The game screen as the scene builds it: nothing the player can tap lies in the banner strip,
// the controls along the bottom are whole on screen, and the places other builders fill (the
// level bar's band, the case button's slot) are left free.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/ui/Graphic.h"
#include "game/state/BinaryDataStream.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "scenes/GameLayout.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/WorldBox.h"

namespace {

using scenes::GameLayout;

using scene_test::Box;
using scene_test::WorldBox;

// Loads the game scene from a saved record and checks its geometry without drawing anything. SetUp
// writes the record, builds the engine, loads the scene and lets it run for a second; the tests
// then look nodes up by name or gather the tappable ones, and compare their boxes with the
// GameLayout constants. All boxes are in canvas units with the origin at the centre, x from -540
// to 540 and y from -960 to 960. The record has to be on disk before the scene is loaded, or the
// slots the tests look for would not be filled.
struct GameLayoutTest : ::testing::Test {
    testing_support::TempDataFolder data{testing_support::QUIET};
    // Unix milliseconds, fixed so that the result does not depend on the day the test runs.
    engine::VirtualWallClock clock{1'798'000'000'000};
    engine::HeadlessPlatform platform;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        engine::Application::SetAssetsPath(std::string(TENFOLD_SOURCE_DIR) + "/assets");
        engine::WallClock::Install(&clock);
        engine::Random::Seed(3);
        // A game in progress with a full tray and a parked piece, so every slot shows.
        tenfold::GameData record;
        record.isTutorialDone = true;
        *record.shapeData = {"Shape8.1", "Shape7.1", "Shape1", "Shape9.1"};
        // Save's result converts to true on failure, hence ASSERT_FALSE. A fatal failure in SetUp
        // makes gtest skip the test body, so no layout is checked against a record that was not
        // written.
        ASSERT_FALSE(tenfold::BinaryDataStream::Save(record, "puzzledat"));
        engine = std::make_unique<engine::Engine>(platform);
        scenes::RegisterScenes(engine->scenes());
        engine->scenes().LoadSceneNow("Game");
        // 60 ticks, one second at the usual rate, let the scene finish its start-up before
        // positions are read.
        for (int i = 0; i < 60; ++i) engine->Tick();
    }
    void TearDown() override {
        // The engine and its scene go first, while the events and game data that are cleared next
        // still exist.
        engine.reset();
        tenfold::GameEvents::ClearAll();
        tenfold::GameManager::CurrentGameData.reset();
    }

    // Searches the roots in order and returns the first match, so a second node of the same name
    // is never seen. Inactive nodes are found too, and null means that no root holds the name.
    engine::Node* Find(const std::string& name) const {
        for (const auto& root : engine->scenes().activeScene()->roots()) {
            if (engine::Node* found = FindIn(root.get(), name)) return found;
        }
        return nullptr;
    }
    static engine::Node* FindIn(engine::Node* node, const std::string& name) {
        // The node itself is tested before its children, depth first, so a parent wins over a
        // descendant that shares its name.
        if (node->name() == name) return node;
        for (const auto& child : node->children()) {
            if (engine::Node* found = FindIn(child.get(), name)) return found;
        }
        return nullptr;
    }
    // The nodes that take touches now: active raycast targets of the game scene.
    std::vector<engine::Node*> Tappable() const {
        std::vector<engine::Node*> out;
        for (const auto& root : engine->scenes().activeScene()->roots()) {
            std::vector<engine::Graphic*> graphics;
            root->GetComponentsInChildren(graphics);
            for (engine::Graphic* g : graphics) {
                // Both conditions matter: a graphic that is only decoration takes no touch, and a
                // target below a switched-off parent cannot be hit at present.
                if (g->raycastTarget && g->node()->activeInHierarchy()) out.push_back(g->node());
            }
        }
        return out;
    }
};

TEST_F(GameLayoutTest, NothingTappableLiesInTheBannerStripAndTheControlsAreWholeOnScreen) {
    const std::vector<engine::Node*> tappable = Tappable();
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GT(tappable.size(), 4u);
    const Box strip{-540, GameLayout::BANNER_STRIP_BOTTOM, 540, GameLayout::BANNER_STRIP_TOP};
    // Overlaps uses strict comparisons, so a control whose edge just touches the strip still
    // passes.
    for (engine::Node* node : tappable) EXPECT_FALSE(WorldBox(*node).Overlaps(strip)) << node->name();

    // The canvas without the strip and whatever lies below it: full width, from the strip's top
    // edge up to 960.
    const Box screenAboveStrip{-540, GameLayout::BANNER_STRIP_TOP, 540, 960};
    for (const char* name : {"RotateButton", "Shape1", "Shape2", "Shape3", "ShapeSaved", "FrameStorageShape",
                             "HoldLabel", "TrayPanel", "KeyCounter"}) {
        engine::Node* node = Find(name);
        // Must be fatal, since the node is dereferenced next.
        ASSERT_NE(node, nullptr) << name;
        const Box box = WorldBox(*node);
        // Edges may lie exactly on the border. Unlike the overlap check above, this also catches a
        // control that is partly off the sides of the screen.
        EXPECT_TRUE(box.left >= screenAboveStrip.left && box.right <= screenAboveStrip.right &&
                    box.bottom >= screenAboveStrip.bottom && box.top <= screenAboveStrip.top)
            << name << " at " << box.left << ".." << box.right << ", " << box.bottom << ".." << box.top;
    }
}

TEST_F(GameLayoutTest, TheLevelBarAndTheCaseButtonHaveTheirPlacesToThemselves) {
    engine::Node* board = Find("Grid");
    engine::Node* bar = Find("LevelProgress");
    engine::Node* caseButton = Find("CaseButton");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(caseButton, nullptr);
    // Strictly below: a board that only touches the band already fails.
    EXPECT_LT(WorldBox(*board).top, GameLayout::LEVEL_BAND_BOTTOM);
    const Box band{-540, GameLayout::LEVEL_BAND_BOTTOM, 540, GameLayout::LEVEL_BAND_TOP};
    const Box barBox = WorldBox(*bar);
    // One unit of slack at each end absorbs rounding in the computed corners.
    EXPECT_GE(barBox.bottom, band.bottom - 1);
    EXPECT_LE(barBox.top, band.top + 1);
    const engine::Vec2 slot = GameLayout::CASE_BUTTON_SLOT;
    EXPECT_NEAR(caseButton->position().x, slot.x, 1);
    EXPECT_NEAR(caseButton->position().y, slot.y, 1);
    // A case button as large as the rotate button's height, centred on its slot.
    const Box caseSlot{slot.x - 60, slot.y - 40, slot.x + 60, slot.y + 40};
    for (engine::Node* node : Tappable()) {
        // The case button is the one node meant to be on the slot, so it alone is exempt. The
        // level bar is not: if its node became a raycast target, it would overlap the band and
        // fail here.
        if (node == caseButton) continue;
        EXPECT_FALSE(WorldBox(*node).Overlaps(band)) << node->name();
        EXPECT_FALSE(WorldBox(*node).Overlaps(caseSlot)) << node->name();
    }
}

}  // namespace
