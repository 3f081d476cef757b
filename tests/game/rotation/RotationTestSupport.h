#pragma once
// The board fixture with the rotation part of the game screen built beside it, a saved game that
// also says how many rotation charges the player has, and taps on the rotate button through the
// engine's input path.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rotation/RotateHandler.h"
#include "game/rotation/RotateRemoveKey.h"
#include "game/rotation/ShapeRotateIcon.h"
#include "scenes/RotationBuilder.h"
#include "tests/game/board/BoardTestSupport.h"

namespace tenfold::testing {

struct RotationFixture : BoardFixture {
    scenes::RotationNodes rotation;

    // Loads the scene with this saved game, `charges` rotation charges and `keys` keys, and lets
    // the pieces finish growing.
    void Start(const SavedGame& game, int charges, int keys = 0) {
        GameData record;
        record.isTutorialDone = true;
        record.numberOfRotation = charges;
        record.keys = keys;
        for (int i : game.occupied) (*record.gridStatus)[static_cast<std::size_t>(i)] = true;
        *record.shapeData = game.tray;
        ASSERT_FALSE(BinaryDataStream::Save(record, "puzzledat"));
        engine->scenes().LoadSceneNow("Game");
        // Built before the first frame, as in the game scene, so the record's load reaches it.
        rotation = scenes::BuildRotation(board.board->parent(), board);
        Frames(45);
    }

    RotateHandler& Button() const { return *rotation.rotateHandler; }
    RotateHandler::State ButtonState() const { return rotation.rotateHandler->rotateState; }
    engine::Vec2 ButtonPoint() const { return rotation.button->position().xy(); }
    void TapButton() {
        Tap(ButtonPoint());
        Seconds(0.3);  // the press punch ends
    }
    // A tap in rotate mode, then time for the quarter turn and the piece's repeat filter.
    void TurnTap(int slot) {
        Tap(Home(slot));
        Seconds(0.25);
    }
    // The look shown, by the name of its node; "" when none or several are shown.
    std::string Look() const {
        std::string shown;
        int count = 0;
        for (const auto* look : {&Button().normalImage, &Button().clickedImage, &Button().disableImage}) {
            if ((*look)->node()->activeSelf()) {
                shown = (*look)->node()->name();
                ++count;
            }
        }
        return count == 1 ? shown : std::string();
    }
    std::string Count() const { return Button().numberOfRotation->text; }
    bool IconShown(int slot) const { return rotation.slotIcons[static_cast<std::size_t>(slot)]->activeSelf(); }
    bool IconSpinning(int slot) const {
        return engine::Tweens::IsTweening(rotation.slotIcons[static_cast<std::size_t>(slot)]);
    }
    int ChargesInRecord() const { return GameManager::CurrentGameData->numberOfRotation; }
    bool Turned(int slot) const { return Slot(slot)._shapeBeforeRotate() != Slot(slot)._shapeAfterRotate(); }
    bool InRotateMode(int slot) const { return Slot(slot).IsClickRotateButton(); }
};

}  // namespace tenfold::testing
