#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/TriggerSystem.h"

using namespace engine;

namespace {

std::vector<std::string> gLog;

// Logs "<node> <event> <other node>" and optionally runs a reaction on Enter.
class Probe : public Component {
public:
    std::function<void(BoxTrigger&)> onEnter;
    void OnTriggerEnter2D(BoxTrigger& other) override {
        Log("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(BoxTrigger& other) override { Log("stay", other); }
    void OnTriggerExit2D(BoxTrigger& other) override { Log("exit", other); }

private:
    void Log(const char* what, BoxTrigger& other) {
        gLog.push_back(node()->name() + " " + what + " " + other.node()->name());
    }
};

struct TriggerSystemTest : ::testing::Test {
    engine::HeadlessPlatform platform;
    Engine engine{platform};
    Scene* scene = nullptr;

    void SetUp() override {
        gLog.clear();
        engine.scenes().Register("Test", [this](Scene& s) { scene = &s; });
        engine.scenes().LoadSceneNow("Test");
    }

    Node* Add(const std::string& name, Vec2 position, Vec2 size = {100, 100}) {
        Node* n = scene->CreateRoot(name);
        n->SetLocalPosition(position);
        // The trigger comes first: when a node is torn down, components after it are still alive
        // to hear its Exit.
        n->AddComponent<BoxTrigger>(size);
        n->AddComponent<Probe>();
        return n;
    }

    std::vector<std::string> Frame() {
        gLog.clear();
        engine.Tick();
        return gLog;
    }
};

using Lines = std::vector<std::string>;

TEST_F(TriggerSystemTest, EnterThenStayEachFrameThenExitAsANodeMovesThrough) {
    Add("Board", {0, 0});
    Node* piece = Add("Piece", {300, 0});
    EXPECT_EQ(Frame(), Lines{});

    piece->SetLocalPosition({60, 0});
    EXPECT_EQ(Frame(), (Lines{"Board enter Piece", "Piece enter Board"}));
    EXPECT_EQ(Frame(), (Lines{"Board stay Piece", "Piece stay Board"}));
    EXPECT_EQ(Frame(), (Lines{"Board stay Piece", "Piece stay Board"}));

    piece->SetLocalPosition({100, 0});  // edges touch: not an overlap
    EXPECT_EQ(Frame(), (Lines{"Board exit Piece", "Piece exit Board"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TriggerSystemTest, LeavingByAnyRouteSendsOneExitToBothSidesAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Node*)> leave;
        bool deferred;  // Destroy takes effect at the end of the frame, after that frame's Stay
    };
    const Case cases[] = {
        {"disable trigger", [](Node* n) { n->GetComponent<BoxTrigger>()->SetEnabled(false); }, false},
        {"deactivate node", [](Node* n) { n->SetActive(false); }, false},
        {"destroy trigger", [](Node* n) { engine::Destroy(n->GetComponent<BoxTrigger>()); }, true},
        {"destroy node", [](Node* n) { engine::Destroy(n); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().LoadSceneNow("Test");
        Add("Board", {0, 0});
        Node* piece = Add("Piece", {50, 0});
        Frame();
        ASSERT_EQ(engine.triggers().pairCount(), 1u);

        gLog.clear();
        c.leave(piece);
        engine.Tick();
        Lines expected{"Board exit Piece", "Piece exit Board"};
        if (c.deferred) expected.insert(expected.begin(), {"Board stay Piece", "Piece stay Board"});
        EXPECT_EQ(gLog, expected);
        EXPECT_EQ(Frame(), Lines{});
        EXPECT_EQ(engine.triggers().pairCount(), 0u);

        if (!c.deferred) {
            piece->SetActive(true);
            piece->GetComponent<BoxTrigger>()->SetEnabled(true);
            EXPECT_EQ(Frame(), (Lines{"Board enter Piece", "Piece enter Board"}));
        }
    }
}

TEST_F(TriggerSystemTest, ExitsComeBeforeEntersBeforeStaysInRegistrationOrder) {
    // Two piece squares swap which board square they cover while a third pair stays: a square
    // that one piece square leaves and another enters in the same frame must end up selected,
    // so its Exit has to arrive before the Enter.
    Add("SquareA", {0, 0}, {80, 80});
    Add("SquareB", {200, 0}, {80, 80});
    Node* p1 = Add("P1", {0, 0}, {20, 20});
    Node* p2 = Add("P2", {200, 0}, {20, 20});
    Frame();
    p1->SetLocalPosition({200, 0});
    p2->SetLocalPosition({0, 0});
    EXPECT_EQ(Frame(), (Lines{"SquareA exit P1", "P1 exit SquareA", "SquareB exit P2", "P2 exit SquareB",
                              "SquareA enter P2", "P2 enter SquareA", "SquareB enter P1", "P1 enter SquareB"}));
    EXPECT_EQ(Frame(), (Lines{"SquareA stay P2", "P2 stay SquareA", "SquareB stay P1", "P1 stay SquareB"}));
}

TEST_F(TriggerSystemTest, CallbackThatDisablesATriggerKeepsEnterAndExitMatched) {
    Node* a = Add("A", {0, 0});
    Node* b = Add("B", {50, 0});
    Add("C", {0, 50});
    // A's Enter with B switches B off while (A, C) and (B, C) are still queued: B still hears the
    // Enter A has heard, the pair's Exit follows the queued events, and (B, C), never announced,
    // stays silent.
    a->GetComponent<Probe>()->onEnter = [b](BoxTrigger& other) {
        if (other.node() == b) b->GetComponent<BoxTrigger>()->SetEnabled(false);
    };
    EXPECT_EQ(Frame(), (Lines{"A enter B", "B enter A", "A enter C", "C enter A", "A exit B", "B exit A"}));
    EXPECT_EQ(Frame(), (Lines{"A stay C", "C stay A"}));
}

TEST_F(TriggerSystemTest, WorldBoxFollowsParentTransformAndOffset) {
    struct Case {
        const char* name;
        Vec3 parentScale;
        float parentRotation;
        Vec2 offset;
        Vec2 probeAt;
        bool overlaps;
    };
    // A 100 x 20 bar at the child's origin (parent at the origin, child at x = 100 in parent space).
    const Case cases[] = {
        {"plain", {1, 1, 1}, 0, {0, 0}, {100, 0}, true},
        {"parent scale moves and grows it", {2, 2, 1}, 0, {0, 0}, {290, 0}, true},
        {"parent scale, outside", {2, 2, 1}, 0, {0, 0}, {330, 0}, false},
        {"parent rotation 90 turns it upright", {1, 1, 1}, 90, {0, 0}, {0, 140}, true},
        {"parent rotation 90, old place is empty", {1, 1, 1}, 90, {0, 0}, {100, 0}, false},
        {"offset shifts the box", {1, 1, 1}, 0, {0, 60}, {100, 60}, true},
        {"offset, old place is empty", {1, 1, 1}, 0, {0, 60}, {100, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().LoadSceneNow("Test");
        Node* parent = scene->CreateRoot("Parent");
        parent->SetLocalScale(c.parentScale);
        parent->SetLocalRotation(c.parentRotation);
        Node* bar = parent->CreateChild("Bar");
        bar->SetLocalPosition({100, 0});
        bar->AddComponent<Probe>();
        bar->AddComponent<BoxTrigger>(Vec2{100, 20}, c.offset);
        Add("Probe", c.probeAt, {2, 2});
        Frame();
        EXPECT_EQ(engine.triggers().pairCount(), c.overlaps ? 1u : 0u);
    }
}

TEST_F(TriggerSystemTest, StillBoxesAreNotRecomputedButStayPairsGoOn) {
    Add("Board", {0, 0});
    Add("Piece", {50, 0});
    Add("Far", {1000, 0});
    Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Frame(), (Lines{"Board stay Piece", "Piece stay Board"}));
        EXPECT_EQ(engine.triggers().movedLastStep(), 0u);
    }
}

TEST_F(TriggerSystemTest, AKeptBoxFollowsEveryChangeThatMovesIt) {
    // "Board" sits inside a parent and has kept still for frames (its box is kept); each change
    // must bring it onto "Piece" at (300, 0), and the pass must notice.
    struct Case {
        const char* name;
        std::function<void(Node* board, Node* parent, Node* spare)> change;
        bool registersAgain = false;  // then Board counts as registered after Piece
    };
    const Case cases[] = {
        {"its own position",
         [](Node* b, Node*, Node*) {
             b->SetLocalPosition({260, 0});
         }},
        {"its scale",
         [](Node* b, Node*, Node*) {
             b->SetLocalScale({6, 1, 1});
         }},
        {"its rotation about an off-centre box",
         [](Node* b, Node*, Node*) {
             b->GetComponent<BoxTrigger>()->SetOffset({0, 260});
             b->SetLocalRotation(-90);
         }},
        {"the parent's position",
         [](Node*, Node* p, Node*) {
             p->SetLocalPosition({260, 0});
         }},
        {"a new parent", [](Node* b, Node*, Node* spare) { b->SetParent(spare); }},
        {"its size",
         [](Node* b, Node*, Node*) {
             b->GetComponent<BoxTrigger>()->SetSize({600, 100});
         }},
        {"its offset",
         [](Node* b, Node*, Node*) {
             b->GetComponent<BoxTrigger>()->SetOffset({260, 0});
         }},
        {"a move while its trigger was off",
         [](Node* b, Node*, Node*) {
             b->GetComponent<BoxTrigger>()->SetEnabled(false);
             b->SetLocalPosition({260, 0});
             b->GetComponent<BoxTrigger>()->SetEnabled(true);
         },
         true},
        {"a move while its node was inactive",
         [](Node* b, Node* p, Node*) {
             p->SetActive(false);
             b->SetLocalPosition({260, 0});
             p->SetActive(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.scenes().LoadSceneNow("Test");
        Node* parent = scene->CreateRoot("Parent");
        Node* board = parent->CreateChild("Board");
        board->AddComponent<BoxTrigger>(Vec2{100, 100});
        board->AddComponent<Probe>();
        Node* spare = scene->CreateRoot("Spare");
        spare->SetLocalPosition({260, 0});
        Add("Piece", {300, 0});
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), Lines{});

        c.change(board, parent, spare);
        Lines entered{"Board enter Piece", "Piece enter Board"};
        if (c.registersAgain) std::swap(entered[0], entered[1]);
        EXPECT_EQ(Frame(), entered);
    }
}

TEST_F(TriggerSystemTest, AMoveUndoneWithinTheFrameChangesNothing) {
    Node* board = Add("Board", {0, 0});
    Add("Piece", {50, 0});
    Frame();
    board->SetLocalPosition({500, 0});
    board->SetLocalPosition({0, 0});
    EXPECT_EQ(Frame(), (Lines{"Board stay Piece", "Piece stay Board"}));
    EXPECT_EQ(engine.triggers().movedLastStep(), 0u);
}

TEST_F(TriggerSystemTest, ManyStillBoxesAndLargeOnesPairAsABruteForceTestSays) {
    // A field of boxes of mixed sizes (some wider than the grid files) and a few that wander:
    // every frame the pairs must be exactly those a test of every pair finds.
    std::vector<Node*> nodes;
    for (int i = 0; i < 60; ++i) {
        const float size = i % 13 == 0 ? 5000.f : 40.f + static_cast<float>(i % 5) * 30;
        nodes.push_back(Add("N" + std::to_string(i),
                            {static_cast<float>((i * 37) % 900) - 450, static_cast<float>((i * 91) % 700) - 350},
                            {size, size * 0.5f}));
    }
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 4; ++k) {
            Node* n = nodes[static_cast<std::size_t>((frame * 7 + k * 11) % 60)];
            n->SetLocalPosition(n->localPosition() + Vec3{static_cast<float>((frame * 53) % 200) - 100,
                                                          static_cast<float>((frame * 29) % 160) - 80, 0});
        }
        Frame();
        std::size_t expected = 0;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::size_t j = i + 1; j < nodes.size(); ++j) {
                Rect a = nodes[i]->GetComponent<BoxTrigger>()->WorldBounds();
                Rect b = nodes[j]->GetComponent<BoxTrigger>()->WorldBounds();
                expected += a.Overlaps(b) ? 1 : 0;
            }
        }
        ASSERT_EQ(engine.triggers().pairCount(), expected) << "frame " << frame;
    }
}

TEST_F(TriggerSystemTest, EngineTeardownWithOverlapsIsSafe) {
    engine::HeadlessPlatform otherPlatform;
    auto other = std::make_unique<Engine>(otherPlatform);
    other->scenes().Register("S", [](Scene& s) {
        for (int i = 0; i < 3; ++i) {
            Node* n = s.CreateRoot("N" + std::to_string(i));
            n->AddComponent<BoxTrigger>(Vec2{100, 100});
            n->AddComponent<Probe>();
        }
    });
    other->scenes().LoadSceneNow("S");
    other->Tick();
    gLog.clear();
    other.reset();
    EXPECT_EQ(gLog.size(), 6u);  // three pairs, each side hears its Exit once
}

}  // namespace
