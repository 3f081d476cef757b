/*
 * Fills the tray and hold slots with templates, keeps the saved tray in step and answers rotation
 * requests. NewShapes restores the saved names or deals at random; RequestNewShapes deals again
 * when its event is raised. Both collect the pieces they filled, grow them together, save the tray
 * and then schedule a game-over check. Rotation depends on GenerateGroupShape, which NewShapes
 * runs before it fills a slot. Templates are passed round by shared pointer and told apart by
 * address, so the pieces and the group lists must hold the same objects.
 */
#include "game/board/ShapeStorage.h"

#include <optional>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/board/FrameStorageShape.h"
#include "game/board/Grid.h"
#include "game/board/Shape.h"
#include "game/board/ShapeData.h"
#include "game/board/TutorialUtils.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

GameData* Record() { return GameManager::CurrentGameData.get(); }

bool TutorialDone() { return Record() != nullptr && Record()->isTutorialDone; }

int TutorialStep() { return Record() != nullptr ? Record()->currentTutorialStep : 0; }

// The record's tray list, repaired when it is missing or of the wrong length (the board must stay
// playable whatever the record holds).
ShapeNameList& SavedTray() {
    // Dereferenced without a test: both callers have checked Record() by then.
    GameData& d = *Record();
    if (!d.shapeData) {
        engine::Log::Error("ShapeStorage: the record has no tray list; starting with an empty tray");
        d.shapeData = std::make_shared<ShapeNameList>(GameData::SHAPE_ENTRIES);
    } else if (d.shapeData->size() != GameData::SHAPE_ENTRIES) {
        engine::Log::Error("ShapeStorage: the saved tray has " + std::to_string(d.shapeData->size()) +
                           " entries, expected " + std::to_string(GameData::SHAPE_ENTRIES) +
                           "; starting with an empty tray");
        d.shapeData->assign(GameData::SHAPE_ENTRIES, std::nullopt);
    }
    return *d.shapeData;
}

}  // namespace

void ShapeStorage::OnEnable() {
    GameEvents::RequestNewShapes.Subscribe(this, &ShapeStorage::RequestNewShapes);
    GameEvents::OnRotateShape.Subscribe(this, &ShapeStorage::OnRotateShape);
}

void ShapeStorage::OnDisable() {
    GameEvents::RequestNewShapes.Unsubscribe(this, &ShapeStorage::RequestNewShapes);
    GameEvents::OnRotateShape.Unsubscribe(this, &ShapeStorage::OnRotateShape);
}

void ShapeStorage::GenerateGroupShape() {
    for (auto& group : groupShapeData) group.clear();
    for (std::size_t i = 0; i < shapeData.size(); ++i) {
        // Entries past the end of groupShapeIndex get -1 and take the same path as an out-of-range
        // group. Pushing in catalogue order keeps each group in turning order, which OnRotateShape
        // relies on when it takes the next entry.
        const int group = i < groupShapeIndex.size() ? groupShapeIndex[i] : -1;
        if (group < 0 || group >= GROUP_LENGTH) {
            engine::Log::Error("ShapeStorage: catalogue entry " + std::to_string(i) + " has no rotation group " +
                               "(0 to 8); it never turns");
            continue;
        }
        groupShapeData[static_cast<std::size_t>(group)].push_back(shapeData[i]);
    }
}

void ShapeStorage::DealTraySlots(std::vector<Shape*>& grown) {
    if (shapeData.empty()) {
        engine::Log::Error("ShapeStorage: the catalogue is empty; nothing to deal");
        return;
    }
    for (const auto& piece : shapeList) {
        // A piece marked IsShapeSaved keeps what it holds through a deal. The draws are
        // independent, so two slots may get the same template.
        if (!piece || piece->IsShapeSaved) continue;
        const int index = engine::Random::Range(0, static_cast<int>(shapeData.size()));
        piece->RequestNewShape(shapeData[static_cast<std::size_t>(index)], false, nullptr, nullptr);
        grown.push_back(piece.get());
    }
}

void ShapeStorage::Grow(const std::vector<Shape*>& pieces) {
    engine::Sequence grow = engine::Tweens::Sequence();
    for (Shape* piece : pieces) {
        grow.Join(engine::Tweens::Scale(piece->node(), GROW_SCALE, GROW_SECONDS)
                      .SetEase(engine::Ease::OutBounce)
                      .SetDelay(GROW_DELAY));
    }
}

void ShapeStorage::NewShapes() {
    if (Record() == nullptr) {
        engine::Log::Error("ShapeStorage.NewShapes: no record loaded");
        return;
    }
    if (!TutorialDone()) TutorialUtils::GenerateShapeData(TutorialStep());
    GenerateGroupShape();
    ShapeNameList& saved = SavedTray();
    std::vector<Shape*> grown;
    bool allNone = true;
    for (const auto& entry : saved) allNone = allNone && !entry;
    // A list that SavedTray has just repaired is all empty too, so a damaged record leads to a
    // fresh deal here.
    if (allNone) {
        DealTraySlots(grown);
    } else {
        bool trayHasPiece = false;
        for (std::size_t i = 0; i < shapeList.size() && i < saved.size(); ++i) {
            Shape* piece = shapeList[i].get();
            if (piece == nullptr) continue;
            // An empty entry and a name the catalogue lacks both end as null, and the slot is
            // hidden either way.
            std::shared_ptr<const ShapeData> shape = saved[i] ? GetShapeDataByName(*saved[i]) : nullptr;
            if (!shape) {
                // An empty slot is a hidden piece node.
                piece->node()->SetActive(false);
                continue;
            }
            piece->CreateShape(shape, false, nullptr, nullptr);
            grown.push_back(piece);
            // The hold piece does not count: with only it restored, trayHasPiece stays false and,
            // once the tutorial is done, the tray is dealt below.
            trayHasPiece = trayHasPiece || !piece->IsShapeSaved;
            if (i == HOLD_SLOT && frameStorageShape) frameStorageShape->FrameOccupied = true;
        }
        // A record whose tray names only templates the catalogue lacks would leave nothing to
        // play: the tray slots are dealt afresh (a restored hold piece stays).
        if (!trayHasPiece && TutorialDone()) {
            engine::Log::Warning("ShapeStorage: no saved tray piece could be restored; dealing a new tray");
            // grown can contain nothing but the hold piece here, so the dealt pieces are appended
            // without a duplicate.
            DealTraySlots(grown);
        }
    }
    Grow(grown);
    GameEvents::OnRotateShapeComplete.Raise();
    SaveShapes();
    // A game closed before its end was noticed comes back with a board that may take nothing.
    StartCoroutine(CheckGameOverLater());
}

void ShapeStorage::RequestNewShapes() {
    std::vector<Shape*> grown;
    if (TutorialDone()) {
        DealTraySlots(grown);
    } else if (Record() != nullptr) {
        TutorialUtils::GenerateShapeData(TutorialStep());
        const ShapeNameList& saved = SavedTray();
        for (std::size_t i = 0; i < shapeList.size() && i < saved.size(); ++i) {
            Shape* piece = shapeList[i].get();
            // Unlike in NewShapes, an empty entry or an unknown name leaves the slot as it is
            // instead of hiding it.
            if (piece == nullptr || !saved[i]) continue;
            std::shared_ptr<const ShapeData> shape = GetShapeDataByName(*saved[i]);
            if (!shape) continue;
            piece->RequestNewShape(shape, false, nullptr, nullptr);
            piece->UnSetDisableShape();
            grown.push_back(piece);
        }
    }
    Grow(grown);
    SaveShapes();
    StartCoroutine(CheckGameOverLater());
}

engine::Routine ShapeStorage::CheckGameOverLater() {
    co_await engine::WaitForSeconds(GAME_OVER_CHECK_DELAY);
    GameEvents::OnCheckGameOver.Raise();
}

void ShapeStorage::SaveShapes() {
    auto list = std::make_shared<ShapeNameList>(GameData::SHAPE_ENTRIES);
    for (std::size_t i = 0; i < shapeList.size() && i < list->size(); ++i) {
        const Shape* piece = shapeList[i].get();
        // A hidden node means an empty slot even if it still has a template, so its entry stays
        // empty.
        if (piece != nullptr && piece->node()->activeSelf() && piece->CurrentShapeData) {
            (*list)[i] = piece->CurrentShapeData->name;
        }
    }
    GameManager::SaveShapeData(std::move(list));
}

// Returns the catalogue's own pointer: OnRotateShape looks a template up by address and would not
// find a copy. The first match wins, and a failed search gives null, which callers must test.
std::shared_ptr<const ShapeData> ShapeStorage::GetShapeDataByName(const std::string& name) const {
    for (const auto& shape : shapeData) {
        if (shape && shape->name == name) return shape;
    }
    engine::Log::Error("ShapeData can not found!");
    return nullptr;
}

Shape* ShapeStorage::GetCurrentSelectedShape() const {
    // Held, not merely away from home: a piece flying home or parking is no drop of this gesture.
    for (const auto& piece : shapeList) {
        // A held piece still on its start position is not a drop either, nor is one with no square
        // showing. With no match the result is null.
        if (piece && piece->IsHeld() && !piece->IsOnStartPosition() && piece->IsAnyOfShapeSquareActive()) {
            return piece.get();
        }
    }
    engine::Log::Error("There is no shape selected!");
    return nullptr;
}

void ShapeStorage::OnClickRotateButton(bool isClicked) {
    for (const auto& piece : shapeList) {
        if (!piece) continue;
        piece->OnClickRotateButton(isClicked);
        if (!TutorialDone() && isClicked && piece->CurrentShapeData) {
            GameEvents::OnHideHand.Raise();
            GameEvents::OnPunchHand.Raise(piece->node()->position());
        }
    }
}

void ShapeStorage::OnRotateShape(Shape& shapeRotate, const ShapeData& shapeDataRotate) {
    bool inTray = false;
    for (const auto& piece : shapeList) inTray = inTray || piece.get() == &shapeRotate;
    // A piece that is not in shapeList is left alone, tutorial hints included.
    if (!inTray) return;
    for (const auto& group : groupShapeData) {
        for (std::size_t j = 0; j < group.size(); ++j) {
            if (group[j].get() != &shapeDataRotate) continue;
            // The successor is the clockwise turn, and the last entry wraps to the first: with
            // four entries, j = 3 gives (3 + 1) % 4 = 0. A template alone in its group gets itself
            // back, and one in no group gets no update.
            shapeRotate.UpdateShapeDataAfterRotate(group[(j + 1) % group.size()]);
        }
    }
    if (!TutorialDone()) {
        GameEvents::OnHideHand.Raise();
        GameEvents::OnShowHand.Raise(shapeRotate.node()->position(), Grid::TUTORIAL_TARGER_POSITION_GRID);
    }
}

}  // namespace tenfold
