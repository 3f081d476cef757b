/*
 * Holds UTF-8 text, edits it at its end and keeps a label and a hint in step with it. Typed text
 * and keys are ignored unless the field is focused; accepted edits go through SetText, which
 * applies the limit, stores the text, refreshes the label and then notifies. Activating and
 * deactivating pair the focus flag with the event system's text focus and the platform's text
 * input.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// UTF-8 continuation bytes have 10 as their top two bits; any other byte counts as the start of a
// code point.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Length in bytes of the code point starting at utf8[i] (a stray continuation byte counts alone).
std::size_t CodePointLength(std::string_view utf8, std::size_t i) {
    std::size_t n = 1;
    while (i + n < utf8.size() && IsContinuation(utf8[i + n])) ++n;
    return n;
}

}  // namespace

std::size_t InputField::CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += IsContinuation(c) ? 0 : 1;
    return count;
}

std::string InputField::Limited(std::string text) const {
    if (characterLimit <= 0) return text;
    std::size_t kept = 0, i = 0;
    while (i < text.size() && kept < static_cast<std::size_t>(characterLimit)) {
        // Advances by whole code points, so the cut never splits a character's bytes.
        i += CodePointLength(text, i);
        ++kept;
    }
    text.resize(i);
    return text;
}

void InputField::SetText(std::string text) {
    std::string limited = Limited(std::move(text));
    if (limited == _text) return;
    _text = std::move(limited);
    UpdateLabel();
    // Listeners run last, so they find the new text and label in place.
    onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string text) {
    _text = Limited(std::move(text));
    UpdateLabel();
}

void InputField::ActivateInputField() {
    if (_focused || !interactable || !isActiveAndEnabled() || !Engine::HasCurrent()) return;
    _focused = true;
    Engine& engine = Engine::Current();
    engine.eventSystem().SetTextFocus(this);
    engine.platform().SetTextInputActive(true);
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first, so a nested call during the steps below returns at once and does not raise
    // onEndEdit again.
    _focused = false;
    if (Engine::HasCurrent()) {
        Engine& engine = Engine::Current();
        // If another field already holds the focus, the platform's text input has to stay on for
        // it.
        if (engine.eventSystem().textFocus() == this) {
            engine.eventSystem().SetTextFocus(nullptr);
            engine.platform().SetTextInputActive(false);
        }
    }
    UpdateLabel();
    onEndEdit.Invoke(_text);
}

// Both: OnEnable for re-enabling, Start for fields set after the component went live.
void InputField::OnEnable() { UpdateLabel(); }

void InputField::Start() { UpdateLabel(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::ProcessText(std::string_view utf8) {
    if (!_focused) return;
    // Collected in a copy, so one call raises onValueChanged at most once for the batch. With a
    // limit of 3, "ab" plus typed "cd" gives "abc".
    std::string next = _text;
    std::size_t count = CodePointCount(next);
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = CodePointLength(utf8, i);
        auto lead = static_cast<unsigned char>(utf8[i]);
        bool control = n == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control && !IsContinuation(utf8[i])) {
            if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
            next.append(utf8.substr(i, n));
            ++count;
        }
        i += n;
    }
    SetText(std::move(next));
}

void InputField::ProcessKey(Key key) {
    if (!_focused) return;
    if (key == Key::Backspace && !_text.empty()) {
        // "aé" takes three bytes: end starts at 2, steps back over the continuation byte to 1, and
        // "a" remains.
        std::size_t end = _text.size() - 1;
        while (end > 0 && IsContinuation(_text[end])) --end;
        SetText(_text.substr(0, end));
    } else if (key == Key::Enter) {
        DeactivateInputField();
    }
}

void InputField::UpdateLabel() {
    // The caret goes into the label only, never into _text.
    if (Text* label = textComponent.get()) label->text = _focused ? _text + "|" : _text;
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(_text.empty());
}

}  // namespace engine
