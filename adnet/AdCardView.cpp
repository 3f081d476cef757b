/*
 * Builds an ad card once, hidden, and reuses it for each showing. Open stores the callback, notes
 * the real time and shows the card; from then on Update compares the clock with the delay each
 * frame and swaps the countdown for the close button. A tap on that button leads to Close, which
 * hides the card and hands control back through the callback. The _open flag guards both ends, so
 * a showing has one start and one finish.
 */
#include "adnet/AdCardView.h"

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

constexpr float PANEL_W = 900, PANEL_H = 1400;
// The panel's top edge is at 700, so the 110-unit close button centred here keeps 25 units clear
// of it.
constexpr float TOP_ROW_Y = 620;  // in the panel
constexpr float CLOSE_SIZE = 110;
const engine::Color INK = engine::Color::Hex(0x22304a);
const engine::Color MUTED = engine::Color::Hex(0x6b7690);

}  // namespace

AdCardView* AdCardView::Build(engine::Node& parent) {
    using namespace widgets;
    engine::Node* card =
        AddBackdrop(parent, NODE, {0, 0}, {engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT},
                    engine::Color::Hex(0x0b1022, 0.94f));
    card->SetActive(false);
    auto* view = card->AddComponent<AdCardView>();

    // Large pictures are painted at half size and drawn scaled up: painting is what opening the
    // first card costs.
    engine::Node* panel = AddImage(*card, "AdPanel", {0, 0}, {PANEL_W, PANEL_H},
                                   art::RoundedRect(static_cast<int>(PANEL_W / 2), static_cast<int>(PANEL_H / 2), 24),
                                   engine::Color::Hex(0xfdf8ec));
    AddAdBadge(*panel, {-PANEL_W / 2 + 90, TOP_ROW_Y}, 60);
    // A position is the centre of its box: the text starts at -300, just right of the badge, and
    // 210 is half the label's width.
    AddLabel(*panel, "AdHeader", {-PANEL_W / 2 + 150 + 210, TOP_ROW_Y}, {420, 60}, "Advertisement",
             LabelStyle(44, false, engine::TextAlign::MiddleLeft), MUTED);

    AddImage(*panel, "AdPicture", {0, 180}, {800, 700}, art::OrchardPicture(400, 350), engine::Color::White());
    AddLabel(*panel, "AdHeadline", {0, -250}, {800, 100}, "Pocket Orchard", LabelStyle(84, true), INK);
    AddLabel(*panel, "AdTagline", {0, -340}, {800, 60}, "Grow a garden, one block at a time", LabelStyle(44, false),
             MUTED);
    // Decoration only: neither this image nor its label is a raycast target, so a tap here ends at
    // the backdrop.
    engine::Node* cta = AddImage(*panel, "AdCallToAction", {0, -480}, {520, 120}, art::RoundedRect(520, 120, 60),
                                 engine::Color::Hex(0x3fae5a));
    AddLabel(*cta, "AdCallToActionText", {0, 0}, {480, 100}, "Play free", LabelStyle(56, true), engine::Color::White());
    view->_kindLabel = AddLabel(*panel, "AdKindLabel", {0, -620}, {800, 50}, "", LabelStyle(36, false), MUTED);

    const engine::Vec2 closeAt{PANEL_W / 2 - 90, TOP_ROW_Y};
    view->_countdown = AddLabel(*panel, "AdCloseCountdown", {closeAt.x - 60, closeAt.y}, {260, 60}, "",
                                LabelStyle(40, false, engine::TextAlign::MiddleRight), MUTED);
    engine::Node* close = AddImage(*panel, CLOSE_BUTTON, closeAt, {CLOSE_SIZE, CLOSE_SIZE},
                                   art::CloseGlyph(static_cast<int>(CLOSE_SIZE)), INK);
    close->GetComponent<engine::Image>()->raycastTarget = true;  // the touch area of the button
    // The raw pointer relies on the button staying within the view's own subtree, so that both are
    // taken down together.
    close->AddComponent<engine::Button>()->onClick.AddListener([view] { view->Close(); });
    close->SetActive(false);
    view->_closeButton = close;
    return view;
}

void AdCardView::Open(Kind kind, double closeDelaySeconds, std::function<void()> onClosed) {
    // The second caller's callback is dropped without running, so check isOpen() before relying on
    // it.
    if (_open) return;
    _open = true;
    _onClosed = std::move(onClosed);
    _openedAt = engine::Time::realtimeSinceStartup();
    _closeDelay = closeDelaySeconds;
    if (engine::Text* label = _kindLabel.get()) label->text = kind == Kind::AppOpen ? "App-open ad" : "Interstitial ad";
    if (engine::Node* close = _closeButton.get()) close->SetActive(false);
    node()->SetActive(true);
    node()->SetAsLastSibling();
    // Run at once so that the first frame already has the right countdown, or the button when the
    // delay is 0.
    ShowCloseButtonWhenDue();
}

void AdCardView::Update() {
    if (_open) ShowCloseButtonWhenDue();
}

void AdCardView::ShowCloseButtonWhenDue() {
    // With a delay of 2 and 0.5 seconds gone, 1.5 remain and the label reads "Close in 2". Taking
    // TIME_EPSILON off before rounding up keeps a hair over 1 from reading 2.
    const double remaining = _closeDelay - (engine::Time::realtimeSinceStartup() - _openedAt);
    const bool due = remaining <= engine::TIME_EPSILON;
    engine::Node* close = _closeButton.get();
    if (close != nullptr && close->activeSelf() != due) close->SetActive(due);
    if (engine::Text* countdown = _countdown.get()) {
        const std::string text =
            due ? "" : "Close in " + std::to_string(static_cast<int>(std::ceil(remaining - engine::TIME_EPSILON)));
        // The text changes about once a second, so the scene is reported as changed only then and
        // not every frame.
        if (countdown->text != text) {
            countdown->text = text;
            engine::Engine::NoteSceneChanged();
        }
    }
}

void AdCardView::Close() {
    if (!_open) return;
    // Cleared before the callback runs, or an Open from inside it would be ignored.
    _open = false;
    node()->SetActive(false);
    // Taken first: the callback may open the card again.
    if (auto closed = std::exchange(_onClosed, nullptr)) closed();
}

}  // namespace adnet
