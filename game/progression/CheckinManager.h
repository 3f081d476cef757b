#pragma once
// The seven-day check-in calendar of the home screen: keeps its state in the live record,
// recomputes it, grants a claimed day's keys and drives the popup.
//
// Calendar (GameData fields, all dates local midnights, "today" on the installed wall clock):
//   curCheckinDay 0       nothing open (fresh, reset, or the cycle of seven is complete)
//   curCheckinDay n 1..7  day n open; claimed once isReceivedDailyBonusToday is true
//   lastCheckinDay        the day of the last claim (or the day before the last reset)
//   lastCalculateCheckin  the day on which the calendar last moved forward
// A pass (UpdateCalculateCheckin) moves the calendar by d = today - lastCheckinDay in days:
//   d < 1                  nothing (also the clock set back before the last claim)
//   1 <= d < 2             next day, once per calendar day (guarded by lastCalculateCheckin)
//   d >= 2, type 1         reset to day 0 dated yesterday: the next pass opens day 1
//   d >= 2, type 2         within canMissingDay: jump by two (the missed day marked missing),
//                          wrapping to a fresh day 1 past day 7; beyond it the type 1 reset
//   any other type         frozen: a pass only saves and notifies
// Loading a record and opening the popup run two passes (a reset then opens day 1); a claim and
// the midnight countdown run one. Every pass saves and restarts the countdown.
//
// A claim lasts for the calendar day: it dates lastCheckinDay today, so no pass moves the
// calendar before the next local midnight, whatever the clock did in between. The claim is
// written into the record before the keys are added, so the one save that holds the keys also
// holds the claim: no interrupted claim can be claimed again after a restart.
//
// The countdown to the next local midnight runs in whole seconds of game time while the home
// scene is open; it is measured in real seconds on the wall clock (a daylight-saving day lasts
// 23 or 25 hours) and restarted from the clock by every pass, so it cannot drift for long.
//
// Subscribes OnGameDataLoaded while enabled. Its node must stay active while the home scene
// runs (the countdown is a routine of this component); the popup is a separate node.
#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Node;
class Routine;
class Text;
}  // namespace engine

namespace tenfold {

class GameData;

class CheckinManager : public engine::Component {
public:
    static constexpr int DAYS = 7;
    static constexpr int HOME_SCENE_BUILD_INDEX = 1;
    static constexpr float POPUP_SECONDS = 0.5f;
    static constexpr float POPUP_CLOSED_SCALE = 0.01f;
    static constexpr float HAND_PULSE_SCALE = 0.8f;
    static constexpr float HAND_PULSE_SECONDS = 1.f;

    // Set by the scene.
    engine::Ref<engine::Node> checkinPopup;
    engine::Ref<engine::Image> hand;
    engine::Ref<engine::Text> textCountDown;
    // Shown behind the popup while it is open, taking the touches meant for the screen below.
    engine::Ref<engine::Node> dimBackground;

    // The hand's place over each day's block, in the popup's space.
    std::array<engine::Vec3, DAYS> listHandPosition{{
        {-220.5f, 323.6f, 0},
        {0, 323.6f, 0},
        {220.5f, 323.6f, 0},
        {-220.5f, 39, 0},
        {0, 39, 0},
        {220.5f, 39, 0},
        {0, -233, 0},
    }};

    // Keys of calendar day `day` (1..7) in the record; 0 for any other day.
    static std::int32_t CheckinDayKeys(const GameData& record, int day);

    void OnGameDataLoaded();
    void OnShowCheckinPopup();
    void OnHideCheckinPopup();
    void OnCheckIn(std::int32_t index);
    void UpdateCalculateCheckin();
    void StartCountDown();
    void StopCountDown();
    engine::Routine DoCountDown(std::int64_t seconds);
    void NotifyCheckinReceiveChange();
    void OnPunchHand();
    void OnHideHand();

    bool isPopupShowing() const { return _isPopupShowing; }
    bool isCountingDown() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RoutineHandle _countDown = 0;
    engine::Tween _tween;       // the hand's pulse
    engine::Tween _popupTween;  // the popup's scale in or out
    bool _isPopupShowing = false;
};

}  // namespace tenfold
