/*
 * Puts toggles on a live canvas, taps them, and checks that state, check mark and change callbacks
 * agree. MakeToggle builds a clickable box with a child mark, and every toggle in a test appends
 * its changes to one shared list. The order of that list therefore also shows which toggle
 * reported first when a group switches them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

struct ToggleTest : ui_test::UiFixture {
    std::vector<std::string> changes;

    Toggle* MakeToggle(const std::string& name, Vec2 position) {
        Node* n = Box(canvas, name, position, {100, 100});
        Node* check = n->CreateChild("Check");
        auto* mark = check->AddComponent<Image>();
        // Keeps the mark from taking pointer hits, so a tap lands on the box's own Graphic.
        mark->raycastTarget = false;
        auto* t = n->AddComponent<Toggle>();
        t->graphic = mark;
        // The name is captured by value because the listener outlives this call's argument.
        t->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return t;
    }
};

TEST_F(ToggleTest, ClickFlipsAndTheCheckMarkFollows) {
    Toggle* t = MakeToggle("T", {0, 0});
    Graphic* mark = t->graphic.get();
    engine.Tick();  // made while the scene is live: the mark is put right before the first draw
    EXPECT_FALSE(mark->enabled());
    Tap({0, 0});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->enabled());
    Tap({0, 0});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(mark->enabled());
    t->interactable = false;
    // A tap while not interactable must add no entry to changes either.
    Tap({0, 0});
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"T on", "T off"}));
}

TEST_F(ToggleTest, GroupKeepsOneOnAndRefusesSwitchingTheLastOneOff) {
    auto* group = canvas->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-200, 0});
    Toggle* b = MakeToggle("B", {200, 0});
    a->SetGroup(group);
    b->SetGroup(group);
    Tap({-200, 0});
    Tap({200, 0});
    Tap({200, 0});  // B is the only one on: stays on
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->ActiveToggle(), b);
    // Tapping B reports A's switch-off before B's switch-on, and the third tap reports nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));

    group->allowSwitchOff = true;
    Tap({200, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
}

}  // namespace
