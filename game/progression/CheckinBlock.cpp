/*
 * Draws one day of the check-in calendar and takes its tap. On OnUpdateCheckinUI the block rereads
 * the record, writes the key label and compares its index with the current day to pick one of four
 * looks: missing, complete, available or coming. The same comparison sets canClick, which the tap
 * handler relies on, so a tap counts only on today's unclaimed block.
 */
#include "game/progression/CheckinBlock.h"

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/progression/CheckinManager.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SoundNames.h"

namespace tenfold {
namespace {

constexpr engine::Vec3 PRESS_PUNCH{-0.2f, -0.2f, -0.2f};
constexpr float PRESS_SECONDS = 0.25f;
constexpr int PRESS_VIBRATO = 10;
constexpr float PRESS_ELASTICITY = 1;

}  // namespace

// 0 and 1 give "0 key" and "1 key"; 2 gives "2 keys".
std::string CheckinBlock::KeysLabel(std::int32_t keys) { return std::to_string(keys) + (keys < 2 ? " key" : " keys"); }

// Enabling draws nothing by itself; the looks change when the event is next raised.
void CheckinBlock::OnEnable() { GameEvents::OnUpdateCheckinUI.Subscribe(this, &CheckinBlock::OnUpdateCheckinUI); }

void CheckinBlock::OnDisable() { GameEvents::OnUpdateCheckinUI.Unsubscribe(this, &CheckinBlock::OnUpdateCheckinUI); }

void CheckinBlock::OnUpdateCheckinUI() {
    UpdateKeyNumber();
    UpdateCheckinUIType();
}

void CheckinBlock::UpdateKeyNumber() {
    const GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr) return;
    const std::string label = KeysLabel(CheckinManager::CheckinDayKeys(*d, index));
    // All four looks get the same label, so whichever one is shown next already has it.
    for (const engine::Ref<engine::Text>* text : {&comingKeys, &missingKeys, &completeKeys, &availableKeys}) {
        if (*text) (*text)->text = label;
    }
}

void CheckinBlock::Show(const engine::Ref<engine::Node>& look, bool shown) {
    if (look) look->SetActive(shown);
}

void CheckinBlock::UpdateCheckinUIType() {
    const GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr) return;
    const std::int32_t current = d->curCheckinDay;
    if (index < current) {
        canClick = false;
        const std::vector<bool>* history = d->checkinHistory.get();
        // Days count from 1 and the history from 0: day 1 reads entry 0. A past day without an
        // entry keeps the looks it had, but can no longer be clicked.
        if (history == nullptr || index < 1 || static_cast<std::size_t>(index) > history->size()) return;
        const bool claimed = (*history)[static_cast<std::size_t>(index) - 1];
        Show(complete, claimed);
        Show(missing, !claimed);
        Show(coming, false);
        Show(available, false);
    } else if (index == current) {
        // Today is judged by the daily flag and not by the history, which is read for past days
        // only.
        const bool claimed = d->isReceivedDailyBonusToday;
        canClick = !claimed;
        Show(available, !claimed);
        Show(complete, claimed);
        Show(coming, false);
        Show(missing, false);
    } else {
        canClick = false;
        Show(coming, true);
        Show(missing, false);
        Show(complete, false);
        Show(available, false);
    }
}

void CheckinBlock::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
    if (!canClick) return;
    GameEvents::PlaySound.Raise("Button", SoundNames::SOUND_VOLUMN, false);
    OnPress();
    onClick.Invoke();
}

// A tap during a running punch still sounds and runs onClick, but starts no second punch, so two
// never pull at the scale together.
void CheckinBlock::OnPress() {
    // A punch whose node was destroyed never completes; it no longer blocks the next one.
    if (!_isPressAnimtaionComplete && _press.IsActive()) return;
    _isPressAnimtaionComplete = false;
    _press = engine::Tweens::PunchScale(node(), PRESS_PUNCH, PRESS_SECONDS, PRESS_VIBRATO, PRESS_ELASTICITY)
                 .OnComplete([this] { _isPressAnimtaionComplete = true; })
                 .SetLink(this);
}

}  // namespace tenfold
