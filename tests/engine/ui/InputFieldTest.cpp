/*
 * Taps, types and presses keys on a text field, then checks its text, its focus, the label and
 * placeholder it controls, and the platform's text input state. The fixture's listeners collect
 * the change and end-of-edit notifications, so the tests can also tell how often each one fired.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct InputFieldTest : ui_test::UiFixture {
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    void SetUp() override {
        UiFixture::SetUp();
        // Something to press outside the field: it spans y from -600 to -400, well clear of the
        // field's -50 to 50.
        Box(canvas, "Elsewhere", {0, -500}, {200, 200});
        Node* n = canvas->CreateChild("Name");
        n->SetSizeDelta({600, 100});
        n->AddComponent<Image>();
        label = n->CreateChild("Label")->AddComponent<Text>();
        hint = n->CreateChild("Placeholder")->AddComponent<Text>("Your name");
        field = n->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        engine.Tick();
    }
    void TearDown() override {
        // The engine outlives these members; a field still editing ends at its teardown.
        field->onEndEdit.RemoveAllListeners();
    }
};

TEST_F(InputFieldTest, ClickFocusesTypingAppendsBackspaceRemovesACharacterAndEnterEnds) {
    EXPECT_TRUE(hint->enabled());
    Tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(platform.textInputActive());

    Type("Ab");
    Type("\xC3\xA9");  // é, two bytes
    // One backspace has to remove both bytes of the character; taking one would leave broken UTF-8
    // behind "Ab".
    Key(Key::Backspace);
    EXPECT_EQ(field->text(), "Ab");
    EXPECT_EQ(label->text, "Ab|");  // caret while editing
    EXPECT_FALSE(hint->enabled());

    Key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(platform.textInputActive());
    EXPECT_EQ(label->text, "Ab");
    Type("zz");  // not focused: ignored
    // Each edit notifies once, backspace included. Enter and the ignored typing add nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ab", "Ab\xC3\xA9", "Ab"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Ab"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndControlCharactersAreDropped) {
    field->characterLimit = 5;
    Tap({0, 0});
    // The literal is split because a hex escape would swallow the following f as another digit.
    // The tab is dropped and a, b, c, é and f fill the limit of 5, though they take 6 bytes; g no
    // longer fits.
    Type(
        "ab\tc\xC3\xA9"
        "fg");
    Type("h");
    EXPECT_EQ(field->text(),
              "abc\xC3\xA9"
              "f");
    // Typing h into the full field changes nothing and so does not notify.
    EXPECT_EQ(changes.size(), 1u);
    field->SetText("123456789");
    EXPECT_EQ(field->text(), "12345");
}

TEST_F(InputFieldTest, PressingOutsideTheFieldOrDisablingItEndsEditing) {
    struct Case {
        const char* name;
        void (*end)(InputFieldTest&);
    };
    const Case cases[] = {
        {"press on another target",
         [](InputFieldTest& t) {
             t.Tap({0, -500});
         }},
        {"press on empty canvas",
         [](InputFieldTest& t) {
             t.Tap({400, 600});
         }},
        {"field hidden", [](InputFieldTest& t) { t.field->node()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->node()->SetActive(true);
        ends.clear();
        Tap({0, 0});
        // The field spans 300 units either side of the centre and 50 up and down, so (250, 30) is
        // still inside it.
        Tap({250, 30});  // again on the field: still editing
        ASSERT_TRUE(field->isFocused());
        Type("x");
        // The hiding case runs no frame, so editing must end within the SetActive call itself.
        c.end(*this);
        EXPECT_FALSE(field->isFocused());
        EXPECT_FALSE(platform.textInputActive());
        EXPECT_EQ(engine.eventSystem().textFocus(), nullptr);
        EXPECT_EQ(ends.size(), 1u);
    }
}

}  // namespace
