#pragma once
// A one-line text entry. A click on it starts editing: the platform's text input (on-screen
// keyboard, IME) is switched on and typed text arrives through the event system. Editing ends
// with Enter, a press anywhere outside the field's node and its subtree, another field taking
// focus, or the field being disabled; onEndEdit is raised each time with the final text.
//
// The caret always sits at the end: Backspace removes the last character, Text events append.
// Characters are UTF-8 code points; control characters are dropped; characterLimit (0 = none)
// caps the number of code points, cutting typed text that would exceed it. onValueChanged is
// raised after every change of the text, by typing or by SetText.
//
// textComponent shows the text (with a trailing "|" as the caret while editing); placeholder is
// enabled exactly while the text is empty.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Component, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& eventData) override;

    // internal, from the event system while focused
    void ProcessText(std::string_view utf8);
    void ProcessKey(Key key);

    static std::size_t CodePointCount(std::string_view utf8);

private:
    std::string Limited(std::string text) const;
    void UpdateLabel();

    std::string _text;
    bool _focused = false;
};

}  // namespace engine
