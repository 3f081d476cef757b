/*
 * Presses and drags along a slider's track and checks the value, the fill, the handle position and
 * the change notifications. The track is 1000 units wide for values 0 to 10, so 100 units of
 * pointer travel are worth 1.
 */
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// A 1000-unit track centred on the origin with a fill image and a handle in a slide area.
struct SliderTest : ui_test::UiFixture {
    Slider* slider = nullptr;
    Image* fill = nullptr;
    Node* handle = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        UiFixture::SetUp();
        Node* n = Box(canvas, "Slider", {0, 0}, {1000, 60});
        Node* fillNode = n->CreateChild("Fill");
        fillNode->SetSizeDelta({1000, 60});
        fill = fillNode->AddComponent<Image>();
        Node* area = n->CreateChild("HandleArea");
        area->SetSizeDelta({1000, 60});
        handle = Box(area, "Handle", {0, 0}, {60, 60});
        slider = n->AddComponent<Slider>();
        slider->fillRect = fillNode;
        slider->handleRect = handle;
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        slider->SetValue(5);
        // Dropping what the initial SetValue reported leaves only the changes a test makes itself.
        changes.clear();
    }
};

TEST_F(SliderTest, PressJumpsAndDragFollowsThePointerAlongTheTrack) {
    Down({-250, 0});  // a quarter of the way
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    // (250 + 500) / 1000 is 0.75 of the track, so the value is 7.5; the 10 units of vertical
    // movement do not count.
    Move({250, 10});
    EXPECT_FLOAT_EQ(slider->value(), 7.5f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(handle->localPosition().x, 250);
    Move({900, 0});  // past the end: clamped
    Up({900, 0});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // The release at the last drag point leaves the value at 10, so it is not reported again.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, WholeNumbersRoundAndUnchangedValuesDoNotNotify) {
    slider->wholeNumbers = true;
    Down({-260, 0});  // 2.4 -> 2
    Move({-230, 0});  // 2.7 -> 3
    Move({-220, 0});  // 2.8 -> 3, no change
    Up({-220, 0});
    EXPECT_EQ(changes, (std::vector<float>{2, 3}));
}

TEST_F(SliderTest, ReversedDirectionAndNotInteractable) {
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(2);
    // Origin 1 fills from the right, matching the reversed direction.
    EXPECT_EQ(fill->fillOrigin, 1);
    EXPECT_FLOAT_EQ(handle->localPosition().x, 300);  // 0.2 from the right edge
    Tap({-500, 0});                                   // the left end is the maximum
    EXPECT_FLOAT_EQ(slider->value(), 10);

    slider->interactable = false;
    // The right end now stands for the minimum, so an accepted tap would have set the value to 0.
    Tap({500, 0});
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

}  // namespace
