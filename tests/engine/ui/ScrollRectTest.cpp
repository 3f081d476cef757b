#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A 600 x 800 viewport centred on the origin; 2000-unit-tall content pinned at its top edge
// (pivot y = 1), so its y runs from 400 (top in view) to 1600 (bottom in view).
struct ScrollRectTest : ui_test::UiFixture {
    ScrollRect* scroll = nullptr;
    Node* content = nullptr;
    int clicks = 0;

    void SetUp() override {
        UiFixture::SetUp();
        Node* view = Box(canvas, "View", {0, 0}, {600, 800});
        view->AddComponent<RectMask>();
        content = view->CreateChild("Content");
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({600, 2000});
        content->SetLocalPosition({0, 400});
        Node* row = Box(content, "Row", {0, -100}, {600, 200});  // y 200..400 of the view at rest
        row->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
    }
    float Y() const { return content->localPosition().y; }
};

TEST_F(ScrollRectTest, ClampedDragMovesContentWithTheFingerAndStopsAtTheEdges) {
    struct Case {
        float dragBy;
        float expectedY;
    };
    const Case cases[] = {{300, 700}, {-300, 400}, {5000, 1600}, {-250, 1350}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragBy);
        Drag({0, 0}, {0, c.dragBy});
        EXPECT_FLOAT_EQ(Y(), c.expectedY);
    }
    EXPECT_FLOAT_EQ(content->localPosition().x, 0);  // horizontal is off
}

TEST_F(ScrollRectTest, ElasticOverscrollResistsAndSpringsBack) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Down({0, 0});
    Move({0, -150});
    Move({0, -300});
    float pulled = Y();
    EXPECT_LT(pulled, 400);
    EXPECT_GT(pulled, 100);  // resisted: less than the 300 the finger moved
    Up({0, -300});
    for (int i = 0; i < 60; ++i) engine.Tick();
    EXPECT_NEAR(Y(), 400, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesAFlickOnAndAPressStopsIt) {
    scroll->inertia = true;
    Drag({0, -300}, {0, 0}, 3);  // 100 units a frame
    float released = Y();
    engine.Tick();
    engine.Tick();
    float coasting = Y();
    EXPECT_GT(coasting, released);
    Down({0, 0});
    engine.Tick();
    EXPECT_FLOAT_EQ(Y(), coasting);
    Up({0, 0});
}

TEST_F(ScrollRectTest, WheelStepsScrollWithinTheEdges) {
    Wheel({0, 0}, -2);  // towards the user: read further down
    EXPECT_FLOAT_EQ(Y(), 400 + 2 * scroll->scrollSensitivity);
    Wheel({0, 0}, 10);
    EXPECT_FLOAT_EQ(Y(), 400);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 1600);
}

TEST_F(ScrollRectTest, RowsClickOnATapNotOnADragAndNotWhenScrolledOutOfView) {
    Tap({0, 300});
    EXPECT_EQ(clicks, 1);
    Drag({0, 300}, {0, 350});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Y(), 450);
    Drag({0, 0}, {0, 600});  // the row now sits at y 850..1050, above the viewport: clipped
    Tap({0, 950});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
