/*
 * Counts lines completed in quick succession and, from the second on, pays a growing bonus and
 * plays a banner. OnCompleteLine measures the time since the previous line; while the streak
 * holds, it raises curCombo and calls UpdateComboUI, which spawns flying points, restarts the
 * banner and raises GetScore. The banner scales in through _tween, then fades out through _s, with
 * _fireworkRoutine beside them. Start must run first, since it looks up the banner's parts and its
 * resting place.
 */
#include "game/scoring/ComboController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scoring/PointsText.h"
#include "game/state/GameEvents.h"
#include "game/state/SoundNames.h"

namespace tenfold {
namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

template <class Widget>
void SetAlpha(const engine::Ref<Widget>& widget, float alpha) {
    if (widget) widget->color = widget->color.WithAlpha(alpha);
}

template <class Widget>
engine::Tween FadeWidget(const engine::Ref<Widget>& widget, float alpha, float seconds) {
    // The tween's lambdas hold this raw pointer, so the widget must outlive the tween. An unset
    // widget gives a default Tween instead.
    Widget* w = widget.get();
    if (w == nullptr) return {};
    return engine::Tweens::AlphaTo(
        w, [w] { return w->color; }, [w](engine::Color c) { w->color = c; }, alpha, seconds);
}

}  // namespace

engine::Node* ComboController::GetChildWithName(const engine::Node* obj, std::string_view name) {
    return obj != nullptr ? obj->GetChildWithName(name) : nullptr;
}

void ComboController::Start() {
    milliseconds = 0;
    curCombo = 1;
    engine::Node* banner = comboUI.get();
    firework = GetChildWithName(banner, "Firework");
    // A missing banner or child gives null, and the display code tests each background before
    // using it.
    auto image = [banner](std::string_view name) -> engine::Image* {
        engine::Node* child = GetChildWithName(banner, name);
        return child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
    };
    combo1BG = image("Combo1BG");
    combo2BG = image("Combo2BG");
    combo3BG = image("Combo3BG");
    if (engine::Node* label = GetChildWithName(banner, COMBO_TEXT)) text = label->GetComponent<engine::Text>();
    if (banner != nullptr) _startPosition = banner->localPosition();
}

void ComboController::OnCompleteLine() {
    const std::int64_t now = engine::WallClock::Now();
    // 0 means no line has been completed since Start, so the first line only records its time and
    // curCombo stays 1.
    if (milliseconds == 0) {
        GameEvents::PlaySound.Raise("Eat1", SoundNames::SOUND_VOLUMN, false);
    } else if (now - milliseconds > THRESHOLD) {
        // The streak starts over at 1 and this line pays no bonus. A gap of exactly THRESHOLD does
        // not get here and still continues the streak.
        curCombo = 1;
        GameEvents::PlaySound.Raise("Eat1", SoundNames::SOUND_VOLUMN, false);
    } else {
        // No sound is raised in this branch; it comes from PlaySound when the banner's tween
        // starts.
        curCombo += 1;
        UpdateComboUI();
    }
    // Stored on every branch, so the gap runs from the latest line and a streak can go on as long
    // as each gap is short enough.
    milliseconds = now;
}

void ComboController::UpdateComboUI() {
    // The second quick line makes curCombo 2 and pays 20, the third pays 30, with no upper limit
    // here.
    const std::int32_t bonus = curCombo * 10;
    ShowScoreAnimation(bonus);
    ShowCombo();
    GameEvents::GetScore.Raise(bonus);
}

void ComboController::ShowScoreAnimation(std::int32_t score) {
    if (!scoreText) return;
    engine::Node* copy = SpawnPointsText(scoreText, node(), score);
    if (copy == nullptr) return;
    _scoreText = copy;

    copy->SetLocalPosition(node()->localPosition() - engine::Vec3{0, BONUS_DROP, 0});
    copy->SetLocalScale({BONUS_SCALE, BONUS_SCALE, BONUS_SCALE});
    copy->SetOpacity(0);
    // The copy fades in over the first half of its rise and out over the second, so it is
    // transparent when it is destroyed.
    const float half = BONUS_SECONDS / 2;
    engine::Tweens::Sequence()
        .Append(engine::Tweens::LocalMoveY(copy, BONUS_RISE, BONUS_SECONDS).SetRelative())
        .Join(engine::Tweens::Fade(copy, 1, half))
        .Insert(half, engine::Tweens::Fade(copy, 0, half))
        .OnComplete([copy = engine::Ref<engine::Node>(copy)] {
            if (copy) engine::Destroy(copy.get());
        });
}

void ComboController::ShowCombo() {
    // Left running, the old fade would deactivate the new banner when it completed, and the old
    // routine would show the firework too early.
    _tween.Kill(false);
    _s.Kill(false);
    StopCoroutine(_fireworkRoutine);
    _fireworkRoutine = 0;
    SetActive(firework, false);
    SetActive(comboUI, false);
    engine::Node* banner = comboUI.get();
    if (banner == nullptr) return;
    banner->SetLocalPosition(_startPosition);

    // An earlier fade may have left the parts transparent or partly so; without this the banner
    // could come back invisible.
    SetBannerAlpha(1);
    if (combo1BG) combo1BG->node()->SetActive(false);
    // OnCompleteLine leads here with curCombo at 2 or more: 2 shows the second background, 3 and
    // above the third, and the first stays hidden.
    if (combo2BG) combo2BG->node()->SetActive(curCombo == 2);
    if (combo3BG) combo3BG->node()->SetActive(curCombo >= 3);
    if (text) {
        text->text = "Combo " + std::to_string(curCombo);
        text->node()->SetActive(true);
    }

    banner->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::Ref<engine::Node> bannerRef = banner;
    _tween = engine::Tweens::Scale(banner, 1, BANNER_SCALE_SECONDS)
                 .SetEase(ease)
                 .OnStart([this] {
                     // Activated only now, after the scale was set to 0.01, so the banner is not
                     // seen at full size before it grows.
                     SetActive(comboUI, true);
                     _fireworkRoutine = StartCoroutine(ShowFirework());
                     PlaySound();
                 })
                 .OnComplete([this] {
                     // The fades are joined to end together, and only then is the banner hidden
                     // and put back in place.
                     _s = engine::Tweens::Sequence()
                              .Append(FadeWidget(combo1BG, 0, BANNER_FADE_SECONDS))
                              .Join(FadeWidget(combo2BG, 0, BANNER_FADE_SECONDS))
                              .Join(FadeWidget(combo3BG, 0, BANNER_FADE_SECONDS))
                              .Join(FadeWidget(text, 0, BANNER_FADE_SECONDS))
                              .OnComplete([this] {
                                  SetActive(comboUI, false);
                                  if (comboUI) comboUI->SetLocalPosition(_startPosition);
                              })
                              .SetLink(this);
                 });
    _tween.SetLink(this);
}

void ComboController::PlaySound() {
    GameEvents::PlaySound.Raise(curCombo >= 3 ? "Eat3" : "Eat2", SoundNames::SOUND_VOLUMN, false);
}

engine::Routine ComboController::ShowFirework() {
    co_await engine::WaitForSeconds(FIREWORK_DELAY);
    SetActive(firework, true);
    // The routine is about to end, so its handle is cleared and the next ShowCombo does not try to
    // stop a finished routine.
    _fireworkRoutine = 0;
}

void ComboController::SetBannerAlpha(float alpha) {
    SetAlpha(combo1BG, alpha);
    SetAlpha(combo2BG, alpha);
    SetAlpha(combo3BG, alpha);
    SetAlpha(text, alpha);
}

}  // namespace tenfold
