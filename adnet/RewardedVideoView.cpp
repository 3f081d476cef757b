#include "adnet/RewardedVideoView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "adnet/AdArt.h"
#include "adnet/AdWidgets.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace adnet {
namespace {

constexpr float TOP_ROW_Y = 860;
constexpr float SCREEN_W = 1000, SCREEN_H = 1200, SCREEN_Y = 140;
constexpr float BAR_W = 900, BAR_H = 28, BAR_Y = -560;
constexpr float SUN_SIZE = 150;
const engine::Color LIGHT = engine::Color::Hex(0xf2f4fa);
const engine::Color DIM = engine::Color::Hex(0x9aa3ba);

double Now() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

RewardedVideoView* RewardedVideoView::Build(engine::Node& parent) {
    using namespace widgets;
    engine::Node* card =
        AddBackdrop(parent, NODE, {0, 0}, {engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT},
                    engine::Color::Hex(0x05070f, 0.97f));
    card->SetActive(false);
    auto* view = card->AddComponent<RewardedVideoView>();

    AddAdBadge(*card, {-460, TOP_ROW_Y}, 60);
    AddLabel(*card, "RewardedHeader", {-170, TOP_ROW_Y}, {440, 60}, "Rewarded video",
             LabelStyle(44, true, engine::TextAlign::MiddleLeft), LIGHT);
    engine::Node* close = AddImage(*card, CLOSE_BUTTON, {400, TOP_ROW_Y}, {220, 90}, art::RoundedRect(220, 90, 45),
                                   engine::Color::Hex(0x2c3550));
    close->GetComponent<engine::Image>()->raycastTarget = true;  // the touch area of the button
    close->AddComponent<engine::Button>()->onClick.AddListener([view] { view->End(false); });
    AddLabel(*close, "RewardedCloseText", {0, 0}, {200, 80}, "Close", LabelStyle(44, true), LIGHT);
    AddLabel(*card, "RewardedCloseHint", {400, TOP_ROW_Y - 80}, {300, 44}, "no reward", LabelStyle(32, false), DIM);

    engine::Node* screen =
        AddImage(*card, "RewardedScreen", {0, SCREEN_Y}, {SCREEN_W, SCREEN_H},
                 art::OrchardPicture(static_cast<int>(SCREEN_W / 2), static_cast<int>(SCREEN_H / 2), false),
                 engine::Color::White());
    view->_sun = AddImage(*screen, "RewardedSun", {0, SCREEN_H / 2 - 160}, {SUN_SIZE, SUN_SIZE},
                          art::Disc(static_cast<int>(SUN_SIZE)), engine::Color::Hex(0xffe38a));
    AddLabel(*screen, "RewardedTitle", {0, -SCREEN_H / 2 + 90}, {900, 100}, "Pocket Orchard", LabelStyle(80, true),
             engine::Color::White());

    engine::Node* bar = AddImage(*card, "RewardedProgressTrack", {0, BAR_Y}, {BAR_W, BAR_H},
                                 art::RoundedRect(static_cast<int>(BAR_W), static_cast<int>(BAR_H), BAR_H / 2),
                                 engine::Color::Hex(0x2c3550));
    engine::Node* fill = AddImage(*bar, "RewardedProgressBar", {0, 0}, {BAR_W, BAR_H},
                                  art::RoundedRect(static_cast<int>(BAR_W), static_cast<int>(BAR_H), BAR_H / 2),
                                  engine::Color::Hex(0xffc53d));
    view->_progressFill = fill->GetComponent<engine::Image>();
    view->_progressFill->fillMethod = engine::Image::FillMethod::Horizontal;
    view->_countdown =
        AddLabel(*card, "RewardedCountdown", {0, BAR_Y - 90}, {900, 70}, "", LabelStyle(52, true), LIGHT);
    AddLabel(*card, "RewardedHint", {0, BAR_Y - 170}, {900, 50}, "Watch to the end to earn your reward",
             LabelStyle(38, false), DIM);
    return view;
}

void RewardedVideoView::Open(double seconds, std::function<void(bool)> onEnded) {
    if (_open) return;
    _open = true;
    _onEnded = std::move(onEnded);
    _seconds = seconds;
    _startedAt = Now();
    _pausedAt = _startedAt;
    node()->SetActive(true);
    node()->SetAsLastSibling();
    Show(0);
}

void RewardedVideoView::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        _pausedAt = Now();
    } else {
        _startedAt += Now() - _pausedAt;  // the paused stretch does not count
    }
}

double RewardedVideoView::watchedSeconds() const {
    if (!_open) return 0;
    return std::max(0.0, (_paused ? _pausedAt : Now()) - _startedAt);
}

void RewardedVideoView::Update() {
    if (!_open) return;
    const double watched = watchedSeconds();
    if (watched + engine::TIME_EPSILON >= _seconds) {
        End(true);
        return;
    }
    Show(watched);
}

void RewardedVideoView::Show(double watched) {
    const float share = _seconds > 0 ? static_cast<float>(std::clamp(watched / _seconds, 0.0, 1.0)) : 1.f;
    if (engine::Image* fill = _progressFill.get()) fill->fillAmount = share;
    if (engine::Node* sun = _sun.get()) {
        const float x = engine::Lerp(-SCREEN_W / 2 + SUN_SIZE, SCREEN_W / 2 - SUN_SIZE, share);
        const float y = SCREEN_H / 2 - 160 + std::sin(share * 3.14159265f) * 80.f;  // a low arc
        sun->SetLocalPosition({x, y, 0});
    }
    if (engine::Text* countdown = _countdown.get()) {
        const int left = static_cast<int>(std::ceil(_seconds - watched - engine::TIME_EPSILON));
        std::string text = "Reward in " + std::to_string(std::max(left, 1)) + " s";
        if (countdown->text != text) countdown->text = std::move(text);
    }
    engine::Engine::NoteSceneChanged();
}

void RewardedVideoView::End(bool watched) {
    if (!_open) return;
    _open = false;
    node()->SetActive(false);
    if (auto ended = std::exchange(_onEnded, nullptr)) ended(watched);
}

}  // namespace adnet
