/*
 * Drives a button with simulated taps and checks its tint, its click count and its listener list
 * while a click is changing that list. The fixture puts an image and a button on one node at the
 * canvas centre, so the tests tap at (0, 0).
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

struct ButtonTest : ui_test::UiFixture {
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;

    void SetUp() override {
        UiFixture::SetUp();
        Node* n = canvas->CreateChild("Button");
        n->SetSizeDelta({300, 120});
        image = n->AddComponent<Image>();
        button = n->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, TapClicksOnlyWhileInteractableAndTintsThePress) {
    Down({0, 0});
    EXPECT_EQ(image->tint(), button->pressedColor);
    Up({0, 0});
    EXPECT_EQ(image->tint(), button->normalColor);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->disabledColor);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint(), button->disabledColor);

    // Interactable is switched back on first, so the inactive node is the one reason left for the
    // tap not to count.
    button->SetInteractable(true);
    button->node()->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenerThatRemovesItselfOrAddsAnotherDuringTheClickIsSafe) {
    int second = 0;
    // Captured by reference: the id is known only once AddListener returns, and the lambda reads
    // it later, at the click.
    CallbackList<>::ListenerId self = 0;
    self = button->onClick.AddListener([&] {
        button->onClick.RemoveListener(self);
        button->onClick.AddListener([&] { ++second; });
    });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 0);  // added during the click: runs from the next one on
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button->onClick.listenerCount(), 2u);
}

}  // namespace
