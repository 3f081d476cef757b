/*
 * Runs a three-state button from taps and from changes in the record's charge count. A tap flips
 * rotateState, swaps the look and tells shapeStorage and shapeRotateIcon. The event handlers
 * reread the count, refresh the label and then correct the state, so the button ends up disabled
 * once they find no charges. Each path that changes rotateState also calls ShowOnly, which keeps
 * look and state together.
 */
#include "game/rotation/RotateHandler.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/ShapeStorage.h"
#include "game/rotation/PressPunch.h"
#include "game/rotation/ShapeRotateIcon.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SoundNames.h"

namespace tenfold {
namespace {

// A borrowed pointer, null while no record is loaded. It is fetched again on each use, so no
// pointer is held from one event to the next.
GameData* Record() { return GameManager::CurrentGameData.get(); }

// A record from an older or damaged file may hold a negative count; it means no charges.
std::int32_t Charges() { return Record() != nullptr ? std::max(Record()->numberOfRotation, 0) : 0; }

}  // namespace

void RotateHandler::Start() {
    // The scene may build all three looks shown; the state decides which one is.
    ShowOnly(rotateState == State::Clicked ? clickedImage : rotateState == State::Disable ? disableImage : normalImage);
}

void RotateHandler::OnEnable() {
    GameEvents::OnGameDataLoaded.Subscribe(this, &RotateHandler::OnGameDataLoaded);
    GameEvents::OnRotateCompleteAndRemoveKeys.Subscribe(this, &RotateHandler::OnRotateCompleteAndRemoveKeys);
    GameEvents::OnRotateChange.Subscribe(this, &RotateHandler::OnRotateChange);
}

void RotateHandler::OnDisable() {
    GameEvents::OnGameDataLoaded.Unsubscribe(this, &RotateHandler::OnGameDataLoaded);
    GameEvents::OnRotateCompleteAndRemoveKeys.Unsubscribe(this, &RotateHandler::OnRotateCompleteAndRemoveKeys);
    GameEvents::OnRotateChange.Unsubscribe(this, &RotateHandler::OnRotateChange);
}

void RotateHandler::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (rotateState == State::Disable) {
        onTapWhenDisabled.Invoke();
        return;
    }
    OnPress();
    GameEvents::PlaySound.Raise("Button", SoundNames::SOUND_VOLUMN, false);
    if (rotateState == State::Clicked) {
        rotateState = State::Normal;
        ShowOnly(normalImage);
        if (shapeStorage) shapeStorage->OnClickRotateButton(false);
        if (shapeRotateIcon) shapeRotateIcon->HideRotateIcon();
    } else {
        rotateState = State::Clicked;
        ShowOnly(clickedImage);
        if (shapeStorage) shapeStorage->OnClickRotateButton(true);
        if (shapeRotateIcon) shapeRotateIcon->ShowRotateIcon();
    }
}

void RotateHandler::SetNormalRotateButton() {
    rotateState = State::Normal;
    ShowOnly(normalImage);
}

void RotateHandler::SetDisableRotateButton() {
    rotateState = State::Disable;
    ShowOnly(disableImage);
}

void RotateHandler::OnPress() { PressPunch::Play(node(), this, _press, _isPressAnimtaionComplete); }

void RotateHandler::OnGameDataLoaded() {
    ShowCount();
    if (Charges() == 0) {
        // This test must come before SetDisableRotateButton, which overwrites the Clicked state it
        // looks for.
        if (rotateState == State::Clicked) EndRotateMode();
        SetDisableRotateButton();
    }
}

void RotateHandler::OnRotateCompleteAndRemoveKeys(std::int32_t /*numberKeysRemove*/) {
    GameData* data = Record();
    if (data == nullptr) return;
    // One charge per landing, whatever the argument says.
    if (data->numberOfRotation > 0) {
        // With 3 charges this leaves 2 and rotate mode stays on; with 1 it leaves 0, and the check
        // below disables the button and ends the mode.
        data->numberOfRotation -= CHARGE_PER_TURNED_PIECE;
    } else {
        engine::Log::Warning("RotateHandler: a turned piece landed with no rotation charge left; nothing to use up");
    }
    ShowCount();
    if (Charges() == 0) {
        SetDisableRotateButton();
        // Runs without a test for Clicked, because the line above has already replaced the state.
        EndRotateMode();
    }
}

void RotateHandler::OnRotateChange() {
    ShowCount();
    if (Charges() > 0) {
        if (rotateState != State::Clicked) SetNormalRotateButton();
        return;
    }
    if (rotateState == State::Clicked) EndRotateMode();
    SetDisableRotateButton();
}

// Compares pointers, so `look` should be one of the three members. If that member is unset, no set
// image matches it and they are all hidden.
void RotateHandler::ShowOnly(const engine::Ref<engine::Image>& look) {
    for (const engine::Ref<engine::Image>* image : {&normalImage, &clickedImage, &disableImage}) {
        if (*image) (*image)->node()->SetActive(image->get() == look.get());
    }
}

void RotateHandler::ShowCount() {
    if (numberOfRotation) numberOfRotation->text = std::to_string(Charges());
}

// Leaves rotateState alone; the callers pair it with SetDisableRotateButton, and a new caller has
// to set the state and look itself.
void RotateHandler::EndRotateMode() {
    if (shapeStorage) shapeStorage->OnClickRotateButton(false);
    if (shapeRotateIcon) shapeRotateIcon->HideRotateIcon();
}

}  // namespace tenfold
