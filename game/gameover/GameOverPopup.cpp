/*
 * Runs the end of a game as a chain of delayed routines guarded by _state. GameOver shows the
 * banner and starts a network probe; ShowRevive then either offers a revive or goes straight to
 * OnReviveEnd. A completed revive returns the state to Normal, while an ended one saves the
 * scores, resets the record and leads through the optional new-best pause to the final panel.
 * Buttons are accepted once the state is Panel, and TakeLeave lets a single choice through.
 * Handlers check the state first, because hub events can arrive late or twice.
 */
#include "game/gameover/GameOverPopup.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "cloud/InternetProbe.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Settings.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/gameover/ReviveManager.h"
#include "game/scoring/CountingText.h"
#include "game/services/TrackingManager.h"
#include "game/state/GameData.h"
#include "game/state/GameEvents.h"
#include "game/state/GameManager.h"
#include "game/state/SoundNames.h"

namespace tenfold {
namespace {

constexpr const char* SCORE_TICK = "PlaySoundScoreAnimation";

GameData* Record() { return GameManager::CurrentGameData.get(); }

// The whole text must be a number: "120" gives 120, while an empty text or "120 pts" gives none.
// None never equals a score in the comparison at the end of CountText.
std::optional<std::int64_t> ShownNumber(const engine::Text* label) {
    if (label == nullptr) return std::nullopt;
    std::int64_t value = 0;
    const std::string& text = label->text;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

engine::Node* GameOverPopup::GetChildWithName(const engine::Node* obj, const std::string& name) {
    return obj != nullptr ? obj->GetChildWithName(name) : nullptr;
}

void GameOverPopup::Awake() {
    // InvokeRepeating and CancelInvoke address the tick by this name, so it has to be registered
    // before the panel starts it.
    RegisterMethod(SCORE_TICK, [this] { PlaySoundScoreAnimation(); });
    _popup = GetChildWithName(gameOverPopup.get(), POPUP_NAME);
    if (_popup) {
        // Starts hidden and almost at zero size, ready for the scale tween in ShowGameOverPopup.
        _popup->SetLocalScale({0.01f, 0.01f, 0.01f});
        _popup->SetActive(false);
    }
}

void GameOverPopup::OnEnable() {
    GameEvents::GameOver.Subscribe(this, &GameOverPopup::GameOver);
    GameEvents::OnNewBest.Subscribe(this, &GameOverPopup::OnNewBest);
    GameEvents::OnReviveEnd.Subscribe(this, &GameOverPopup::OnReviveEnd);
    GameEvents::OnRandomEatBlockWhenReviveCompleted.Subscribe(this,
                                                              &GameOverPopup::OnRandomEatBlockWhenReviveCompleted);
}

void GameOverPopup::OnDisable() {
    GameEvents::GameOver.Unsubscribe(this, &GameOverPopup::GameOver);
    GameEvents::OnNewBest.Unsubscribe(this, &GameOverPopup::OnNewBest);
    GameEvents::OnReviveEnd.Unsubscribe(this, &GameOverPopup::OnReviveEnd);
    GameEvents::OnRandomEatBlockWhenReviveCompleted.Unsubscribe(this,
                                                                &GameOverPopup::OnRandomEatBlockWhenReviveCompleted);
}

// --- 1. game over ---

void GameOverPopup::GameOver() {
    // After a revive the board's own test may report before this component heard of the clear:
    // the offer has ended then, and this is the next game over.
    const bool reviveOver =
        _state == State::Revive && (ReviveManager::instance == nullptr || !ReviveManager::instance->IsOfferRunning());
    if (_state != State::Normal && !reviveOver) {
        engine::Log::Info("GameOverPopup: the end of this game is already running; GameOver ignored");
        return;
    }
    // Set before anything below runs, so a second GameOver raised meanwhile is turned away by the
    // test above.
    _state = State::NoMoves;
    if (touchBlocker) touchBlocker->SetActive(true);
    TrackingManager::LogGameOver();
    // Requested this early to give the ad the length of the ending to load before TakeLeave shows
    // it.
    if (AdsManager::instance != nullptr && !AdsManager::instance->IsInterstitialAvailable()) {
        AdsManager::instance->RequestInterstitialVideo();
    }
    // A probe routine still waiting from an earlier game over in this scene gives way: one
    // answer, one log line.
    if (_probeRoutine != 0) StopCoroutine(_probeRoutine);
    // The answer arrives later and is only stored; ShowRevive reads it when it decides.
    _probeRoutine = StartCoroutine(CheckInternetConnection([this](bool online) {
        engine::Log::Info(std::string("Network: ") + (online ? "True" : "False"));
        networkAvailable = online;
    }));
    if (const GameData* d = Record(); d != nullptr && d->highestLevel >= d->level) {
        TrackingManager::LogHighestLevel(d->highestLevel);
    }
    GameEvents::OnPopupShow.Raise(true);

    engine::Node* banner = noMoves.get();
    // Without a banner there is no tween to carry the sound and the next step, so both are started
    // directly.
    if (banner == nullptr) {
        GameEvents::PlaySound.Raise("GameOver", 0.8f, false);
        StartCoroutine(ShowRevive());
        return;
    }
    // ShowRevive hangs on completion, so the decision falls BANNER_FADE_SECONDS plus
    // REVIVE_DECISION_DELAY after this tween starts.
    engine::Tweens::Fade(banner, 1, BANNER_FADE_SECONDS)
        .SetLink(this)
        .OnStart([this] {
            if (noMoves) noMoves->SetActive(true);
            GameEvents::PlaySound.Raise("GameOver", 0.8f, false);
        })
        .OnComplete([this] { StartCoroutine(ShowRevive()); });
}

engine::Routine GameOverPopup::CheckInternetConnection(std::function<void(bool)> callback) {
    const std::string url = engine::Settings::GetString(PROBE_URL_SETTING, cloud::InternetProbe::DEFAULT_URL);
    const engine::Task<bool> probe = cloud::InternetProbe::Check(url);
    engine::WaitUntil answered([probe] { return probe.IsCompleted(); });
    co_await answered;
    // Cleared before the callback, so a later GameOver does not try to stop a routine that has
    // already finished.
    _probeRoutine = 0;
    callback(probe.Result());
}

// --- 2. the revive decision ---

engine::Routine GameOverPopup::ShowRevive() {
    co_await engine::WaitForSeconds(REVIVE_DECISION_DELAY);
    if (noMoves) noMoves->SetActive(false);
    GameData* d = Record();
    // Zero counts as not set, and the fallback is written into the record itself, not just used
    // for this test.
    if (d != nullptr && d->minTimeShowRevive == 0) d->minTimeShowRevive = MIN_TIME_SHOW_REVIVE_FALLBACK;
    // The difference is divided by 1000 before it is compared: 45500 becomes 45.5, which fails a
    // minimum of 60 and passes one of 45.
    const float elapsed =
        static_cast<float>(engine::WallClock::Now() - GameManager::GetStartTimeInGameScene()) / 1000.0f;
    // All conditions must hold. If the probe has not answered by now, networkAvailable still has
    // its earlier value and that value decides.
    const bool offer = d != nullptr && networkAvailable && elapsed >= static_cast<float>(d->minTimeShowRevive) &&
                       !d->isGetReviveInCurSession && ReviveManager::instance != nullptr;
    if (!offer) {
        // Called directly while the state is still NoMoves, which is why OnReviveEnd accepts that
        // state as well as Revive.
        OnReviveEnd();
        co_return;
    }
    _state = State::Revive;
    // Marked when the offer is made, not when it is taken, so declining uses it up too.
    d->isGetReviveInCurSession = true;
    ReviveManager::instance->OnShowRevivePopup();
}

void GameOverPopup::OnRandomEatBlockWhenReviveCompleted() {
    if (_state != State::Revive) return;  // a new game over has already begun
    // Lets the next GameOver in. The revive mark in the record is not cleared here, so while it
    // stands that game over gets no second offer.
    _state = State::Normal;
    if (touchBlocker) touchBlocker->SetActive(false);
}

// --- 3. the game really ended ---

void GameOverPopup::OnReviveEnd() {
    if (_state != State::NoMoves && _state != State::Revive) {
        engine::Log::Info("GameOverPopup: the game has already ended; OnReviveEnd ignored");
        return;
    }
    // From here a repeated OnReviveEnd is ignored, which keeps the record from being reset twice
    // and a second panel from starting.
    _state = State::Ending;
    // The scores must be copied before ResetGameData; the panel counts up to these copies some
    // time after the record has been reset.
    if (const GameData* d = Record()) {
        _currentScore = d->currentScore;
        _highScore = d->highScore;
    }
    GameManager::ResetGameData();
    StartCoroutine(_isAchievedNewBestInCurrentSession ? ShowNewBest() : ShowGameOverPopup());
}

engine::Routine GameOverPopup::ShowNewBest() {
    co_await engine::WaitForSeconds(NEW_BEST_DELAY);
    if (noMoves) noMoves->SetActive(false);
    GameEvents::OnNewBest.Raise();
    co_await engine::WaitForSeconds(NEW_BEST_SECONDS);
    // The panel adds its own PANEL_DELAY, so after a new best it follows NEW_BEST_SECONDS plus
    // that delay.
    StartCoroutine(ShowGameOverPopup());
}

// --- 4. the final panel ---

engine::Routine GameOverPopup::ShowGameOverPopup() {
    co_await engine::WaitForSeconds(PANEL_DELAY);
    GameEvents::PlaySound.Raise("Handsclap", 0.5f, false);
    // Repeats until CountText cancels it, so the sound accompanies the counting.
    InvokeRepeating(SCORE_TICK, SCORE_TICK_FIRST, SCORE_TICK_EVERY);
    // Both counters get the same rate and duration, so they are meant to finish together however
    // far apart the two scores are.
    StartCoroutine(CountText(highScoreText, 0, _highScore, COUNT_FPS, COUNT_SECONDS));
    StartCoroutine(CountText(scoreText, 0, _currentScore, COUNT_FPS, COUNT_SECONDS));

    engine::Node* panel = _popup.get();
    // Shared by both paths below, so the panel and its badge appear and the state moves on in the
    // same way with or without the tween.
    auto shown = [this] {
        if (gameOverPopup) gameOverPopup->SetActive(true);
        if (_popup) _popup->SetActive(true);
        if (newBestBadge) newBestBadge->SetActive(_isAchievedNewBestInCurrentSession);
        // From here the panel's buttons can be seen, and so taken.
        if (_state == State::Ending) _state = State::Panel;
    };
    // With no popup child found in Awake there is nothing to scale, so the opening and closing
    // steps run back to back.
    if (panel == nullptr) {
        shown();
        TriggerShowRatingPopup();
        co_return;
    }
    panel->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::Tweens::Scale(panel, 1, PANEL_SCALE_SECONDS)
        .SetEase(engine::Ease::InOutBack)
        .SetLink(this)
        .OnStart(shown)
        .OnComplete([this] { TriggerShowRatingPopup(); });
}

void GameOverPopup::TriggerShowRatingPopup() {
    if (_state != State::Panel) return;  // the player has already chosen
    const GameData* d = Record();
    if (d != nullptr && !d->isRated && _isAchievedNewBestInCurrentSession) GameEvents::OnShowRatingPopup.Raise();
}

void GameOverPopup::PlaySoundScoreAnimation() { GameEvents::PlaySound.Raise("Score", 0.8f, false); }

engine::Routine GameOverPopup::CountText(engine::Ref<engine::Text> label, std::int64_t previousValue,
                                         std::int64_t newValue, std::int32_t CountFPS, float Duration) {
    // A rate of zero or less would give a useless division, so the pause is then 0; a rate of 20
    // gives 0.05 s.
    const double pause = CountFPS > 0 ? 1.0 / CountFPS : 0;
    const std::int64_t step = CountingText::CountStep(previousValue, newValue, CountFPS, Duration);
    std::int64_t value = previousValue;
    while (value != newValue) {
        // The clamp makes the last step land exactly on the target: from 0 to 100 by 30 it shows
        // 30, 60, 90, 100. Counting down needs a negative step, and a step of 0 would never end
        // the loop.
        value = previousValue < newValue ? std::min(value + step, newValue) : std::max(value + step, newValue);
        if (label) label->text = std::to_string(value);
        co_await engine::WaitForSeconds(pause);
    }
    // Both counters run this check when they finish. The tick stops once the high score label
    // shows the full value: with a high score of 500, "480" lets it go on and "500" ends it.
    if (ShownNumber(highScoreText.get()) == _highScore) CancelInvoke(SCORE_TICK);
}

// --- 5. replay or home ---

bool GameOverPopup::TakeLeave(const char* which) {
    if (_state != State::Panel) {
        engine::Log::Info(std::string("GameOverPopup: ") + which + " ignored; the panel is not waiting for a choice");
        return false;
    }
    // Taken at once, so a second tap, or replay followed by home, fails the test above and only
    // one scene change is started.
    _state = State::Leaving;
    // The scene changes only once the interstitial (if one shows) has closed: its one-second
    // loading overlay runs in this scene, so leaving 0.5 s after the tap would cut it off and
    // no interstitial would ever show between games. Without an ad the callback runs at once.
    _interstitialClosed = AdsManager::instance == nullptr;
    // The flag is set before the call because the callback may run inside it; setting it
    // afterwards would wipe out the answer and leave the waiting routine stuck.
    if (AdsManager::instance != nullptr) {
        // A Ref instead of this, because the ad may close after the component is gone; the
        // callback then finds null and does nothing.
        const engine::Ref<GameOverPopup> self(this);
        AdsManager::instance->ShowInterstitial([self] {
            if (GameOverPopup* popup = self.get()) popup->_interstitialClosed = true;
        });
    }
    // Counterpart of the OnPopupShow(true) raised in GameOver.
    GameEvents::OnPopupShow.Raise(false);
    return true;
}

void GameOverPopup::OnReplayGame() {
    if (!TakeLeave("replay")) return;
    if (gameOverPopup) gameOverPopup->SetActive(false);
    StartCoroutine(ReplayGame());
}

void GameOverPopup::OnBackHome() {
    if (!TakeLeave("home")) return;
    StartCoroutine(GoBackHome());
}

engine::Routine GameOverPopup::ReplayGame() {
    // Checked before the delay, so LEAVE_DELAY counts from the closing of the ad and not from the
    // tap.
    co_await engine::WaitUntil([this] { return _interstitialClosed; });
    co_await engine::WaitForSeconds(LEAVE_DELAY);
    GameManager::ReplayGame();
}

engine::Routine GameOverPopup::GoBackHome() {
    co_await engine::WaitUntil([this] { return _interstitialClosed; });
    co_await engine::WaitForSeconds(LEAVE_DELAY);
    GameManager::GoBackHome();
}

}  // namespace tenfold
