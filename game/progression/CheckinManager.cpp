/*
 * Moves the check-in calendar in the live record, pays out claims and animates the popup, its
 * countdown and its pointing hand. Loading, opening the popup, claiming and midnight all go
 * through UpdateCalculateCheckin, which changes the record before it raises events, so listeners
 * read the finished state. That pass and DoCountDown feed each other: a pass starts the countdown,
 * and a countdown that runs out calls the pass. _isPopupShowing turns when an opening or closing
 * starts, not when its tween ends, so a repeated call is ignored while the opposite one can take
 * over midway.
 */
#include "game/progression/CheckinManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/DateTimeExtension.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"

namespace tenfold {
namespace {

// Midnight of the current day: the passes compare dates with == and !=, so each moment of one day
// must give the same value.
DateTime Today() { return DateTimeExtension::AbsoluteStart(DateTime::Now()); }

// Creates the marks on first use. GenerateCheckinHistory must leave checkinHistory set, because it
// is dereferenced right after.
std::vector<bool>& History(GameData& d) {
    if (!d.checkinHistory) d.GenerateCheckinHistory();
    return *d.checkinHistory;
}

void ClearHistory(GameData& d) {
    std::vector<bool>& history = History(d);
    std::fill(history.begin(), history.end(), false);
}

// Day 0, dated yesterday: the next pass on the same day opens day 1.
void ResetCalendar(GameData& d, DateTime today) {
    d.curCheckinDay = 0;
    d.isReceivedDailyBonusToday = false;
    // Both dates must be yesterday: the first puts the next pass at a distance of 1, the second
    // gets it past the once-a-day guard.
    d.lastCheckinDay = today.AddDays(-1);
    d.lastCalculateCheckin = today.AddDays(-1);
    ClearHistory(d);
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::int32_t CheckinManager::CheckinDayKeys(const GameData& d, int day) {
    switch (day) {
        case 1: return d.checkinDay1;
        case 2: return d.checkinDay2;
        case 3: return d.checkinDay3;
        case 4: return d.checkinDay4;
        case 5: return d.checkinDay5;
        case 6: return d.checkinDay6;
        case 7: return d.checkinDay7;
        default: return 0;
    }
}

void CheckinManager::OnEnable() { GameEvents::OnGameDataLoaded.Subscribe(this, &CheckinManager::OnGameDataLoaded); }

void CheckinManager::OnDisable() { GameEvents::OnGameDataLoaded.Unsubscribe(this, &CheckinManager::OnGameDataLoaded); }

// The second pass moves the calendar only if the first one reset it to day 0. Otherwise a distance
// below 1 or the lastCalculateCheckin guard holds it still.
void CheckinManager::OnGameDataLoaded() {
    UpdateCalculateCheckin();
    UpdateCalculateCheckin();
}

void CheckinManager::UpdateCalculateCheckin() {
    GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr) {
        engine::Log::Warning("UpdateCalculateCheckin: no record loaded yet; ignored");
        return;
    }
    engine::Log::Info("UpdateCalculateCheckin: " + std::to_string(d->checkinType));
    StopCountDown();
    StartCountDown();

    const DateTime today = Today();
    // A record not yet used for check-in is dated yesterday, so days comes out as 1 below and this
    // same pass opens day 1 for types 1 and 2.
    if (d->lastCheckinDay == DateTimeExtension::MinDate()) {
        d->curCheckinDay = 0;
        d->lastCheckinDay = today.AddDays(-1);
        d->lastCalculateCheckin = today.AddDays(-1);
        d->isReceivedDailyBonusToday = false;
        d->checkinHistory = std::make_shared<std::vector<bool>>(GameData::CHECKIN_DAYS, false);
    }
    if (d->checkinType != 1 && d->checkinType != 2) {
        GameManager::SaveGameData();
        NotifyCheckinReceiveChange();
        return;
    }

    const double days = today.DaysSince(d->lastCheckinDay);
    if (days < 1) {
        // The day of the last claim (or the clock set back before it): nothing moves.
    } else if (days < 2) {
        if (d->lastCalculateCheckin != today) {
            d->lastCalculateCheckin = today;
            d->curCheckinDay += 1;
            d->isReceivedDailyBonusToday = false;
        }
    } else if (d->checkinType == 1 || days >= static_cast<double>(d->canMissingDay) + 2) {
        // With canMissingDay 1, type 2 jumps at a distance of 2 and resets at 3; with 0 it resets
        // at 2, as type 1 does.
        ResetCalendar(*d, today);
    } else if (d->lastCalculateCheckin != today) {
        d->lastCalculateCheckin = today;
        d->curCheckinDay += 2;
        d->isReceivedDailyBonusToday = false;
        std::vector<bool>& history = History(*d);
        // curCheckinDay already holds the new day, so minus 2 is the zero-based slot of the
        // skipped one: a jump from 3 to 5 gives 3, the slot of day 4. Clearing it removes a mark
        // left from an earlier cycle. A jump from 7 gives 7, past the last slot of a seven-day
        // history, hence the bounds test.
        const int missed = d->curCheckinDay - 2;
        if (missed >= 0 && static_cast<std::size_t>(missed) < history.size()) {
            history[static_cast<std::size_t>(missed)] = false;
        }
        if (d->curCheckinDay > DAYS) {
            d->curCheckinDay = 1;
            d->isReceivedDailyBonusToday = false;
            d->lastCalculateCheckin = today;
            ClearHistory(*d);
        }
    }

    engine::Log::Info("UpdateCalculateCheckin: today " + today.ToString() + ", days " + Number(days) +
                      ", curCheckinDay " + std::to_string(d->curCheckinDay) + ", isReceivedDailyBonusToday " +
                      (d->isReceivedDailyBonusToday ? "true" : "false"));
    if (checkinPopup && checkinPopup->activeSelf()) GameEvents::OnUpdateCheckinUI.Raise();
    GameManager::SaveGameData();
    NotifyCheckinReceiveChange();
}

void CheckinManager::NotifyCheckinReceiveChange() {
    if (engine::Engine::Current().scenes().activeSceneBuildIndex() == HOME_SCENE_BUILD_INDEX) {
        GameEvents::OnCheckinReceveChange.Raise();
    }
}

// The caller must pass today's open, unclaimed day; index is not compared with curCheckinDay here.
void CheckinManager::OnCheckIn(std::int32_t index) {
    GameData* d = GameManager::CurrentGameData.get();
    if (d == nullptr) return;
    OnHideHand();
    const std::int32_t keys = CheckinDayKeys(*d, index);

    // The claim goes into the record first, so that OnAddKey's save writes the keys and the
    // claim together.
    const DateTime today = Today();
    d->isReceivedDailyBonusToday = true;
    d->lastCheckinDay = today;
    std::vector<bool>& history = History(*d);
    if (index >= 1 && static_cast<std::size_t>(index) <= history.size()) {
        history[static_cast<std::size_t>(index) - 1] = true;
    }
    // After day 7 the count returns to 0, so tomorrow's pass adds 1 and opens day 1 of the next
    // cycle.
    if (index == DAYS) {
        d->curCheckinDay = 0;
        d->lastCalculateCheckin = today;
    }

    GameManager::OnAddKey(keys);
    GameEvents::OnKeyChange.Raise();
    GameEvents::OnShowAddKeyAnimation.Raise(keys);
    // The distance is 0 now, so no day moves. The pass is run for its refresh of the open popup,
    // its save and the red dot's event.
    UpdateCalculateCheckin();
}

void CheckinManager::OnShowCheckinPopup() {
    if (!checkinPopup || _isPopupShowing) return;
    _isPopupShowing = true;
    GameEvents::OnPopupShow.Raise(true);
    engine::Node* popup = checkinPopup.get();
    // A closing still in progress is dropped first; if it ran on, its OnComplete would hide the
    // popup that is being opened.
    _popupTween.Kill();
    if (dimBackground) dimBackground->SetActive(true);
    popup->SetLocalScale(engine::Vec3::One() * POPUP_CLOSED_SCALE);
    _popupTween = engine::Tweens::Scale(popup, 1.f, POPUP_SECONDS)
                      .SetEase(engine::Ease::InOutBack)
                      .SetLink(this)
                      .OnStart([this] {
                          // Must come before the passes, which raise OnUpdateCheckinUI only while
                          // the popup's node is active.
                          if (checkinPopup) checkinPopup->SetActive(true);
                          UpdateCalculateCheckin();
                          UpdateCalculateCheckin();
                          StartCountDown();
                      })
                      .OnComplete([this] {
                          GameData* d = GameManager::CurrentGameData.get();
                          if (d == nullptr || d->isCheckinTutorialCompleted) return;
                          // Set before OnPunchHand, which may still decline to show the hand, so
                          // the hint is tried once per record.
                          d->isCheckinTutorialCompleted = true;  // saved with the next save
                          OnPunchHand();
                      });
}

void CheckinManager::OnHideCheckinPopup() {
    if (!checkinPopup || !_isPopupShowing) return;
    _isPopupShowing = false;
    GameEvents::OnPopupShow.Raise(false);
    _popupTween.Kill();
    _popupTween = engine::Tweens::Scale(checkinPopup.get(), POPUP_CLOSED_SCALE, POPUP_SECONDS)
                      .SetEase(engine::Ease::InOutBack)
                      .SetLink(this)
                      .OnComplete([this] {
                          if (checkinPopup) checkinPopup->SetActive(false);
                          if (dimBackground) dimBackground->SetActive(false);
                      });
    StopCountDown();
    // Started again at once: the label is hidden now, but the calendar must still move on at
    // midnight while the home screen stays open (the red dot shows the new day's reward).
    StartCountDown();
}

bool CheckinManager::isCountingDown() const { return _countDown != 0 && IsRoutineRunning(_countDown); }

void CheckinManager::StopCountDown() {
    if (_countDown != 0) StopCoroutine(_countDown);
    _countDown = 0;
}

void CheckinManager::StartCountDown() {
    StopCountDown();
    if (!isActiveAndEnabled()) return;
    // Real seconds to the next local midnight: the wall clock's distance, not the calendar's,
    // so a day of 23 or 25 hours ends on time.
    const std::int64_t now = engine::WallClock::Now();
    const std::int64_t midnight = DateTimeExtension::AbsoluteStart(DateTime::FromUnixMs(now)).AddDays(1).ToUnixMs();
    _countDown = StartCoroutine(DoCountDown((midnight - now) / 1000));
}

// Waits seconds + 1 times, one second each, so a start value cut to whole seconds still ends after
// midnight: 90.5 s left gives 90 and 91 waits. Ending early would let the pass see the old day.
// The label shows the value before it is lowered, 3725 as "01:02:05".
engine::Routine CheckinManager::DoCountDown(std::int64_t seconds) {
    if (seconds < 0) co_return;
    while (true) {
        co_await engine::WaitForSeconds(1);
        if (textCountDown) {
            char text[32];
            std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                          static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
            textCountDown->text = text;
        }
        if (seconds <= 0) {
            // Must be cleared before the pass, whose StopCountDown would otherwise stop this
            // routine from inside itself.
            _countDown = 0;  // this routine ends here; the pass starts the next one
            UpdateCalculateCheckin();
            co_return;
        }
        --seconds;
    }
}

void CheckinManager::OnPunchHand() {
    GameData* d = GameManager::CurrentGameData.get();
    if (!hand || d == nullptr || d->curCheckinDay < 1 || d->curCheckinDay > DAYS) return;
    // A day claimed during the popup's scale-in has nothing left to point at.
    if (d->isReceivedDailyBonusToday) return;
    engine::Node* node = hand->node();
    // Slots count from 0, so day 4 takes listHandPosition[3]; the range test above keeps the index
    // in bounds.
    node->SetLocalPosition(listHandPosition[static_cast<std::size_t>(d->curCheckinDay - 1)]);
    node->SetActive(true);
    _tween.Kill();
    _tween = engine::Tweens::Scale(node, HAND_PULSE_SCALE, HAND_PULSE_SECONDS)
                 .SetEase(engine::Ease::OutBack)
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetLink(this);
}

void CheckinManager::OnHideHand() {
    _tween.Kill();
    if (!hand) return;
    // The endless pulse can be killed at any size, so full scale is restored for the next showing.
    hand->node()->SetLocalScale(engine::Vec3::One());
    hand->node()->SetActive(false);
}

}  // namespace tenfold
