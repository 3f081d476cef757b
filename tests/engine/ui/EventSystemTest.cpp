/*
 * Checks how pointer input becomes handler calls: which node hears a press, when a press turns
 * into a drag or a click, and how several pointers stay apart. Small handler components append
 * lines such as "T.down" to one global log as the fixture feeds in presses, moves and releases. A
 * test then compares the whole log, or just its first line when only the receiver of the press
 * matters. SetUp empties the log, and tests with several gestures empty it again in between.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

// Global so that handlers on any node can write to it without a link to the fixture. It outlives a
// single test, which is why SetUp clears it.
std::vector<std::string> gLog;
using Lines = std::vector<std::string>;

class AllHandlers : public Component,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler,
                    public IScrollHandler {
public:
    void OnPointerDown(const PointerEventData& d) override { Log("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Log("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Log("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Log("begin", d); }
    void OnDrag(const PointerEventData& d) override { Log("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Log("end", d); }
    void OnScroll(const PointerEventData& d) override { Log("scroll", d); }

private:
    // Pointer 0 is logged without a suffix and other ids with one: releasing pointer 1 over B
    // gives "B.up#1", pointer 0 gives "B.up".
    void Log(const char* what, const PointerEventData& d) {
        gLog.push_back(node()->name() + "." + what + (d.pointerId != 0 ? "#" + std::to_string(d.pointerId) : ""));
    }
};

// Handles one kind of event, so a drag that starts on it has to look further up the tree for a
// handler.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { gLog.push_back(node()->name() + ".click"); }
};

// Has no begin or end handler, so a drag shows up in the log as its drag steps alone.
class DragOnly : public Component, public IDragHandler {
public:
    void OnDrag(const PointerEventData&) override { gLog.push_back(node()->name() + ".drag"); }
};

struct EventSystemTest : ui_test::UiFixture {
    void SetUp() override {
        UiFixture::SetUp();
        gLog.clear();
    }
    // The box supplies the graphic that the pointer can hit; AllHandlers logs what arrives there.
    Node* Target(Node* parent, const std::string& name, Vec2 position, Vec2 size = {200, 200}) {
        Node* n = Box(parent, name, position, size);
        n->AddComponent<AllHandlers>();
        return n;
    }
};

TEST_F(EventSystemTest, MovingMoreThanTenScreenPixelsTurnsAPressIntoADrag) {
    struct Case {
        Vec2 move;  // screen px from the press
        Lines expected;
    };
    // The limit is exclusive and measured in a straight line: exactly 10 px is still a click,
    // while 8 px on both axes, each below the limit, is a drag. A drag ends with up and then end,
    // and gives no click.
    const Case cases[] = {
        {{9, 0}, {"T.down", "T.up", "T.click"}},
        {{0, -10}, {"T.down", "T.up", "T.click"}},
        {{11, 0}, {"T.down", "T.begin", "T.drag", "T.up", "T.end"}},
        {{8, 8}, {"T.down", "T.begin", "T.drag", "T.up", "T.end"}},  // 11.3 px diagonally
    };
    Target(canvas, "T", {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        gLog.clear();
        // The moves are in screen pixels, so they are added to the press point after it has been
        // converted from canvas units.
        Vec2 press = Screen({0, 0});
        DownScreen(press);
        MoveScreen(press + c.move);
        UpScreen(press + c.move);
        EXPECT_EQ(gLog, c.expected);
    }
}

TEST_F(EventSystemTest, DragStepsFollowTheBeginAndNoClickComesAfterADragEndsBackHome) {
    Target(canvas, "T", {0, 0});
    Vec2 press = Screen({0, 0});
    DownScreen(press);
    MoveScreen(press + Vec2{30, 0});
    MoveScreen(press + Vec2{60, 0});
    MoveScreen(press);  // back on the press point: the gesture is still a drag
    UpScreen(press);
    // The first move yields both begin and drag, and the other two one drag each. Returning to the
    // press point neither cancels the drag nor brings the click back.
    EXPECT_EQ(gLog, (Lines{"T.down", "T.begin", "T.drag", "T.drag", "T.drag", "T.up", "T.end"}));
}

TEST_F(EventSystemTest, TheTopmostRaycastTargetUnderThePointerGetsThePress) {
    struct Case {
        const char* name;
        void (*setUp)(Node* below, Node* above);
        const char* expected;  // first handler to hear the press
    };
    const Case cases[] = {
        {"later sibling is on top", [](Node*, Node*) {}, "Above.down"},
        {"non-raycast graphic passes through",
         [](Node*, Node* above) { above->GetComponent<Graphic>()->raycastTarget = false; }, "Below.down"},
        {"disabled graphic passes through",
         [](Node*, Node* above) { above->GetComponent<Graphic>()->SetEnabled(false); }, "Below.down"},
        {"inactive node passes through", [](Node*, Node* above) { above->SetActive(false); }, "Below.down"},
        {"sibling order changed", [](Node* below, Node*) { below->SetAsLastSibling(); }, "Below.down"},
        {"rotated away from the point", [](Node*, Node* above) { above->SetLocalRotation(45); }, "Below.down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in a newly loaded scene, so what an earlier setUp did to its nodes does
        // not carry over.
        engine.scenes().LoadSceneNow("UI");
        // Above is a thin bar over the tap point (80, 0); rotated 45 degrees it no longer covers it.
        Node* below = Target(canvas, "Below", {0, 0}, {400, 400});
        Node* above = Target(canvas, "Above", {0, 0}, {200, 20});
        // The bar reaches 10 units either side of its long axis. Turned by 45 degrees, that axis
        // passes about 57 units from (80, 0), so the press falls through to Below.
        c.setUp(below, above);
        gLog.clear();
        Tap({80, 0});
        // Calling front() on an empty vector is undefined, so an empty log must stop the test
        // here.
        ASSERT_FALSE(gLog.empty());
        EXPECT_EQ(gLog.front(), c.expected);
    }
}

TEST_F(EventSystemTest, ChildOverParentAndMaskedOutChildrenLetThePressThrough) {
    Node* panel = Target(canvas, "Panel", {0, 0}, {600, 600});
    panel->AddComponent<RectMask>();
    Target(panel, "Inside", {0, 0}, {100, 100});
    Target(panel, "Clipped", {300, 0}, {200, 200});  // half of it sticks out of the panel
    Target(canvas, "Outside", {500, 0}, {40, 40});

    // The panel ends at x = 300 and Clipped spans 200 to 400, so 250 hits its visible half and 350
    // the masked half, with nothing else beneath. Outside is a child of the canvas, not of the
    // panel, so the mask does not touch it.
    const std::pair<Vec2, const char*> taps[] = {
        {{0, 0}, "Inside.down"}, {{250, 0}, "Clipped.down"}, {{350, 0}, nullptr}, {{500, 0}, "Outside.down"}};
    for (auto [point, expected] : taps) {
        gLog.clear();
        Tap(point);
        if (expected == nullptr) {
            EXPECT_EQ(gLog, Lines{}) << point.x;
        } else {
            ASSERT_FALSE(gLog.empty()) << point.x;
            EXPECT_EQ(gLog.front(), expected);
        }
    }
}

TEST_F(EventSystemTest, EachKindBubblesToTheNearestAncestorThatHandlesIt) {
    // Scroller and Row are given no graphic, so events can reach them only by bubbling up from
    // Label.
    Node* scroller = canvas->CreateChild("Scroller");
    scroller->AddComponent<DragOnly>();
    Node* row = scroller->CreateChild("Row");
    row->AddComponent<ClickOnly>();
    Box(row, "Label", {0, 0}, {200, 50});  // what the pointer hits; handles nothing itself

    Tap({0, 0});
    EXPECT_EQ(gLog, Lines{"Row.click"});

    gLog.clear();
    // Row has no drag handler, so the search goes past it to Scroller. One line is logged per
    // move, four in all.
    Drag({0, 0}, {0, 100});
    EXPECT_EQ(gLog, (Lines{"Scroller.drag", "Scroller.drag", "Scroller.drag", "Scroller.drag"}));  // and no click
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedTargetOrBelowIt) {
    // Click-only targets: without a drag handler no drag begins, so only the release point decides.
    Node* a = Box(canvas, "A", {-300, 0}, {200, 200});
    a->AddComponent<ClickOnly>();
    Box(a, "AChild", {0, 0}, {50, 50});
    Box(canvas, "B", {300, 0}, {200, 200})->AddComponent<ClickOnly>();

    struct Case {
        Vec2 press, release;
        Lines expected;
    };
    // A spans x from -400 to -200 and its child from -325 to -275. So (-260, 60) and (-350, 0) hit
    // A itself, while (-300, 0) hits the child, which has no click handler and passes the event up
    // to A.
    const Case cases[] = {
        {{-300, 0}, {-260, 60}, {"A.click"}},  // far move inside A is still a click
        {{-300, 0}, {-300, 0}, {"A.click"}},   // released on A's child
        {{-350, 0}, {-300, 0}, {"A.click"}},   // pressed on A, released on its child
        {{-300, 0}, {300, 0}, {}},             // released on another target
        {{-300, 0}, {0, 0}, {}},               // released over nothing
        {{-300, 0}, {-300, 990}, {}},          // released above the canvas
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.release.x << "," << c.release.y);
        gLog.clear();
        Down(c.press);
        Up(c.release);
        EXPECT_EQ(gLog, c.expected);
    }
}

TEST_F(EventSystemTest, TargetDestroyedMidDragIsDroppedAndTheNextGestureWorks) {
    Node* t = Target(canvas, "T", {0, 0});
    Down({0, 0});
    Move({0, 50});
    engine::Destroy(t);
    Move({0, 60});  // the destroy takes effect at the end of this frame
    Move({0, 70});
    Up({0, 70});
    // The move to 50 gives begin and the first drag, and the move to 60 gives the second, since
    // the node lives until that frame ends. The move to 70 and the release have no target left, so
    // neither up nor end is logged.
    EXPECT_EQ(gLog, (Lines{"T.down", "T.begin", "T.drag", "T.drag"}));

    gLog.clear();
    // A new target in the same place shows that the pointer kept nothing from the broken gesture.
    Target(canvas, "U", {0, 0});
    Tap({0, 0});
    EXPECT_EQ(gLog, (Lines{"U.down", "U.up", "U.click"}));
}

TEST_F(EventSystemTest, LetterboxedScreenMapsToTheCanvasAndTapsInTheBarsHitNothing) {
    // 1000 x 1000: the canvas is 562.5 px wide in the middle, with bars of 218.75 px on each side.
    platform.SetScreenSize({1000, 1000});
    engine.Tick();  // the engine takes the new screen size
    // The canvas is 1920 units high on 1000 px, about 0.52 px per unit. Left spans x from -540 to
    // -340, which is 218.75 to about 323 px on screen, so 230 hits it and 210 lies in the bar.
    Target(canvas, "Left", {-440, 0}, {200, 1920});
    Target(canvas, "Right", {440, 0}, {200, 1920});
    struct Case {
        Vec2 screen;
        Lines expected;
    };
    const Case cases[] = {
        {{230, 500}, {"Left.down", "Left.up", "Left.click"}},  // just inside the canvas
        {{770, 500}, {"Right.down", "Right.up", "Right.click"}},
        {{210, 500}, {}},  // left bar
        {{790, 500}, {}},  // right bar
        {{500, 500}, {}},  // centre: nothing there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.x);
        gLog.clear();
        DownScreen(c.screen);
        UpScreen(c.screen);
        EXPECT_EQ(gLog, c.expected);
    }
    EXPECT_NEAR(Canvas::ScreenToWorld({500, 500}).x, 0, 1e-3);
    // 781.25 is the bar of 218.75 plus the canvas width of 562.5, so it is the right canvas edge
    // at 540 units. Screen y grows downwards and world y upwards, so screen y 0 is the top edge at
    // 960.
    EXPECT_NEAR(Canvas::ScreenToWorld({781.25f, 0}).x, 540, 1e-2);
    EXPECT_NEAR(Canvas::ScreenToWorld({500, 0}).y, 960, 1e-2);
}

TEST_F(EventSystemTest, PointersKeepSeparateGestures) {
    Target(canvas, "A", {-300, 0});
    Target(canvas, "B", {300, 0});
    // Only pointer 0 moves, so its gesture becomes a drag while pointer 1 still ends in a click.
    // The log keeps the order of the calls, with the two gestures interleaved.
    Down({-300, 0}, 0);
    Down({300, 0}, 1);
    Move({-300, 100}, 0);
    Up({300, 0}, 1);  // finger 1 taps B while finger 0 drags A
    Move({-300, 120}, 0);
    Up({-300, 120}, 0);
    EXPECT_EQ(gLog,
              (Lines{"A.down", "B.down#1", "A.begin", "A.drag", "B.up#1", "B.click#1", "A.drag", "A.up", "A.end"}));

    gLog.clear();
    Up({0, 0}, 7);    // release of a pointer that never went down
    Move({0, 0}, 7);  // and a move of it
    EXPECT_EQ(gLog, Lines{});
}

TEST_F(EventSystemTest, ASecondPressOfTheSamePointerEndsTheOpenGestureWithoutClick) {
    Target(canvas, "A", {-300, 0});
    Target(canvas, "B", {300, 0});
    Down({-300, 0});
    Move({-300, 50});
    // This press first closes the open drag on A with up and end, and only then goes down on B.
    Down({300, 0});  // the release of the first press was lost
    Up({300, 0});
    EXPECT_EQ(gLog, (Lines{"A.down", "A.begin", "A.drag", "A.up", "A.end", "B.down", "B.up", "B.click"}));
}

TEST_F(EventSystemTest, WheelScrollsTheHandlerUnderThePointer) {
    Target(canvas, "A", {-300, 0});
    Wheel({-300, 0}, 1);
    // A ends at x = -200, so this wheel step finds no handler and adds no line.
    Wheel({0, 0}, 1);
    EXPECT_EQ(gLog, Lines{"A.scroll"});
}

}  // namespace

TEST_F(EventSystemTest, PersistentRootsWithAPositiveSortingOrderTakeThePressBeforeTheActiveScene) {
    struct Case {
        int order;             // of the persistent root
        const char* expected;  // first handler to hear the press
    };
    // Both boxes cover the tapped point. Only an order above zero lifts the persistent root over
    // the scene; 0 and negative orders leave it behind.
    const Case cases[] = {{0, "Scene.down"}, {-3, "Scene.down"}, {1, "Overlay.down"}, {50, "Overlay.down"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        engine.scenes().LoadSceneNow("UI");
        Target(canvas, "Scene", {0, 0});
        Node* root = engine.scenes().persistentScene().CreateRoot("Layer");
        Target(root, "Overlay", {0, 0});
        root->SetSortingOrder(c.order);
        gLog.clear();
        Tap({0, 0});
        ASSERT_FALSE(gLog.empty());
        EXPECT_EQ(gLog.front(), c.expected);
        // Loading the next scene does not remove persistent roots, so this one is destroyed by
        // hand. The destroy is deferred, and the extra frame completes it before the next case.
        engine::Destroy(root);
        engine.Tick();
    }
}

TEST_F(EventSystemTest, OverlayLayersStackByOrderWhateverTheOrderTheyWereMadeIn) {
    Scene& persistent = engine.scenes().persistentScene();
    Node* high = persistent.CreateRoot("High");
    high->SetSortingOrder(300);
    Target(high, "Card", {0, 0});
    Node* low = persistent.CreateRoot("Low");  // made later, but a lower layer
    low->SetSortingOrder(100);
    Target(low, "Popup", {0, 0});
    Tap({0, 0});
    ASSERT_FALSE(gLog.empty());
    EXPECT_EQ(gLog.front(), "Card.down");
    // The first overlay root is the lowest layer, Low, even though High was created before it.
    EXPECT_EQ(persistent.roots()[persistent.FirstOverlayRoot()].get(), low);
}
