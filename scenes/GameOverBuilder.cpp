/*
 * Builds the end-of-game overlay as one subtree and stores pointers to its parts in two controller
 * components. The controllers are created first, because the panel builders write into them as
 * they go. Every screen is built inactive, so nothing shows until something activates it. Siblings
 * made later draw over earlier ones, so the build order decides what covers what: touch blocker,
 * banner, final panel, then the revive screens. Button taps reach controller methods through a
 * weak-style reference that is checked at tap time.
 */
#include "scenes/GameOverBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameover/GameOverPopup.h"
#include "game/gameover/ReviveClick.h"
#include "game/gameover/ReviveManager.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"
#include "scenes/art/Distance.h"
#include "scenes/art/PixelCanvas.h"

namespace scenes {
namespace {

using art::Palette;
using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using L = GameOverLayout;

constexpr Color RING_TRACK = Color::Hex(0x0c1338);
constexpr int RING_PX = 320;
// Keeps the band's proportions at any pixel size: 0.12 of 320 px gives a band 38.4 px wide.
constexpr float RING_STROKE = 0.12f;  // of the ring's size

// A decoration that lets touches through to whatever lies below it.

// A full-canvas dim that also takes every touch, so nothing behind it can be played.
Node* Dim(Node* parent, const std::string& name) {
    // Centred on its parent, so it covers the canvas only while the parent sits at the canvas
    // centre. The callers here leave their parents unmoved; an offset parent would leave a strip
    // open to touches.
    return AddRect(parent, name, {engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT}, {},
                   Palette::OVERLAY);
}

// Painted at one pixel per canvas unit. Pass the same size as the node that shows it, so the
// corner radius and border keep their proportions. The casts drop any fraction.
engine::SpritePtr PanelSprite(Vec2 size) {
    return art::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 56, Palette::PANEL,
                            Palette::PANEL_BORDER, 6);
}

// A ring of the given colour, transparent inside and out.
engine::SpritePtr Ring(int px, Color color) {
    const float n = static_cast<float>(px);
    // Radius of the band's centre line. The extra pixel keeps the outer edge inside the sprite so
    // its soft rim is not cut off: at 320 px the radius is 139.8 and half the band 19.2, so the
    // ring ends at 159 of the 160 available.
    const float radius = n * (0.5f - RING_STROKE / 2) - 1;
    const float half = n * RING_STROKE / 2;
    return art::PaintSprite(px, px, [&](float x, float y) {
        // Distance to the band rather than to a disc: negative within half a stroke of the centre
        // line, positive on both sides. At 320 px a point on the centre line gives -19.2
        // (painted), while the sprite's middle gives 139.8 - 19.2 = 120.6 (clear).
        const float d = std::abs(art::CircleDistance({x, y}, {n / 2, n / 2}, radius)) - half;
        return color.WithAlpha(art::Coverage(d));
    });
}

// A "play" triangle pointing right, white on clear.
engine::SpritePtr PlayIcon(int px) {
    const float n = static_cast<float>(px);
    // Corners of the triangle, and the distance to it as the largest distance to its edges.
    const art::Point a{n * 0.28f, n * 0.18f}, b{n * 0.28f, n * 0.82f}, c{n * 0.84f, n * 0.5f};
    // Signed distance in pixels from p to the line through two corners, negative on the inner
    // side. Swapping from and to flips the sign, so the callers must keep the winding.
    auto edge = [](art::Point p, art::Point from, art::Point to) {
        const float ex = to.x - from.x, ey = to.y - from.y;
        const float length = std::hypot(ex, ey);
        // Corners run clockwise on screen (y down): (ey, -ex) is the outward normal.
        return ((p.x - from.x) * ey - (p.y - from.y) * ex) / length;
    };
    return art::PaintSprite(px, px, [&](float x, float y) {
        const art::Point p{x, y};
        // The edges are walked a, c, b, which is the clockwise order the sign relies on. A point
        // is inside only when all three distances are negative, hence the maximum. At 96 px the
        // point (48, 48) gives about -16, -16 and -21, so it is painted; (20, 48) is about 7
        // outside the left edge and stays clear.
        return Color::White().WithAlpha(art::Coverage(std::max({edge(p, a, c), edge(p, c, b), edge(p, b, a)})));
    });
}

// A pill button with an optional icon left of its label. The pill is the touch area.
Node* PillButton(Node* parent, const std::string& name, Vec2 size, Vec3 position, Color fill, Color border,
                 engine::SpritePtr icon, const std::string& text, float font) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // A corner radius of half the height turns both ends into half circles.
    Node* button =
        AddRect(parent, name, size, position, Color::White(), art::RoundedRect(w, h, h / 2, fill, border, 6));
    // Without an icon the label is centred on the whole pill and kept 30 units from each end, so a
    // 420-wide button leaves 360 for the text.
    if (!icon) {
        AddLabel(button, "Label", text, font, {0, 0, 0}, Palette::TEXT_LIGHT, true, size.x - 60);
        return button;
    }
    // The icon near the left end, the label centred in the rest of the pill.
    const float iconSize = size.y * 0.5f;
    // The content starts where the round left end stops, half a height in. For a 640 x 150 pill
    // the icon is 75 wide and spans -245 to -170; after a gap of 20 the label takes -150 to 245,
    // so it is centred at 47.5 and 395 wide.
    const float left = -size.x / 2 + size.y / 2;
    AddPicture(button, "Icon", {iconSize, iconSize}, {left + iconSize / 2, 0, 0}, std::move(icon));
    const float textLeft = left + iconSize + 20;
    const float textRight = size.x / 2 - size.y / 2;
    AddLabel(button, "Label", text, font, {(textLeft + textRight) / 2, 0, 0}, Palette::TEXT_LIGHT, true,
             textRight - textLeft);
    return button;
}

// Taps on the button run the handler while its component lives.
template <class T>
void Bind(Node* button, engine::Ref<T> target, void (T::*handler)()) {
    auto* click = button->AddComponent<tenfold::ReviveClick>();
    click->onClick.AddListener([target, handler] {
        // Looked up at each tap rather than once, so a tap after the component is gone does
        // nothing.
        if (T* t = target.get()) (t->*handler)();
    });
}

// The ribbon ignores touches, so it never blocks what lies under it.
Node* BuildNoMoves(Node* parent) {
    Node* banner = parent->CreateChild("NoMoves");
    banner->SetLocalPosition(L::NO_MOVES);
    banner->SetSizeDelta(L::NO_MOVES_RIBBON);
    const Vec2 ribbon = L::NO_MOVES_RIBBON;
    banner
        ->AddComponent<engine::Image>(art::RoundedRect(static_cast<int>(ribbon.x), static_cast<int>(ribbon.y), 40,
                                                       Palette::BUTTON_DANGER, Palette::BUTTON_DANGER_BORDER, 8))
        ->raycastTarget = false;
    AddLabel(banner, "Label", "No more moves", L::NO_MOVES_FONT, {0, 4, 0}, Palette::TEXT_LIGHT, true, ribbon.x - 80);
    // Hidden twice over: showing the banner takes both activating the node and raising its opacity
    // from 0.
    banner->SetOpacity(0);
    banner->SetActive(false);
    return banner;
}

// The final panel: dim, title, best and score, replay and home.
Node* BuildFinalPanel(Node* parent, tenfold::GameOverPopup& popup) {
    Node* root = parent->CreateChild("GameOverScreen");
    Dim(root, "Dim");
    Node* panel = AddRect(root, tenfold::GameOverPopup::POPUP_NAME, L::PANEL_SIZE, L::PANEL, Color::White(),
                          PanelSprite(L::PANEL_SIZE));
    // The panel's face does not take touches itself; they fall to the dim made before it, which
    // stops them. The buttons are children with images of their own.
    panel->GetComponent<engine::Image>()->raycastTarget = false;
    AddLabel(panel, "Title", "Game over", 92, {0, 450, 0}, Palette::TEXT_LIGHT, true, 760);

    AddPicture(panel, "Trophy", {84, 84}, {-85, 310, 0}, art::Icon("trophy", 96));
    AddLabel(panel, "BestLabel", "BEST", 60, {50, 310, 0}, Palette::GOLD_LIGHT, true, 200);
    Node* best = AddLabel(panel, "HighScoreText", "0", 104, {0, 200, 0}, Palette::GOLD, true, 760);
    AddLabel(panel, "ScoreLabel", "SCORE", 60, {0, 70, 0}, Palette::TEXT_MUTED, true, 400);
    Node* score = AddLabel(panel, "ScoreText", "0", 150, {0, -50, 0}, Palette::TEXT_LIGHT, true, 760);
    // Over the panel's top-right corner, tilted like a sticker.
    Node* badge = AddRect(panel, "NewBestBadge", {300, 110}, {300, 540, 0}, Color::White(),
                          art::RoundedRect(300, 110, 55, Palette::BUTTON_DANGER, Palette::BUTTON_DANGER_BORDER, 6));
    badge->GetComponent<engine::Image>()->raycastTarget = false;
    badge->SetLocalRotation(-12);
    AddLabel(badge, "Label", "NEW BEST!", 56, {0, 2, 0}, Palette::TEXT_LIGHT, true, 260);
    // Hidden separately from the screen, so opening the panel does not bring the badge up with it.
    badge->SetActive(false);
    popup.newBestBadge = badge;
    popup.highScoreText = best->GetComponent<engine::Text>();
    popup.scoreText = score->GetComponent<engine::Text>();

    // One reference serves both buttons' handlers.
    engine::Ref<tenfold::GameOverPopup> target = &popup;
    Node* replay =
        PillButton(panel, "ReplayButton", L::PANEL_BUTTON, {0, L::PANEL_REPLAY_Y, 0}, Palette::BUTTON_PRIMARY,
                   Palette::BUTTON_PRIMARY_BORDER, art::Icon("replay", 96), "Play again", 64);
    Bind(replay, target, &tenfold::GameOverPopup::OnReplayGame);
    Node* home = PillButton(panel, "HomeButton", L::PANEL_BUTTON, {0, L::PANEL_HOME_Y, 0}, Palette::BUTTON_SECONDARY,
                            Palette::BUTTON_SECONDARY_BORDER, art::Icon("home", 96), "Home", 64);
    Bind(home, target, &tenfold::GameOverPopup::OnBackHome);
    // Only the screen's root is switched off; its children stay active apart from the badge, so
    // activating this node alone shows the dim and panel together.
    root->SetActive(false);
    return root;
}

// Builds four siblings: the offer, a shared dim, the loading panel and the failure panel. Each
// starts inactive and is handed to the manager, so each can be switched on its own.
void BuildRevive(Node* parent, tenfold::ReviveManager& revive) {
    engine::Ref<tenfold::ReviveManager> target = &revive;

    Node* popup = parent->CreateChild("RevivePopup");
    popup->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
    Dim(popup, "Dim");
    Node* panel = AddRect(popup, "Panel", L::REVIVE_SIZE, L::REVIVE, Color::White(), PanelSprite(L::REVIVE_SIZE));
    panel->GetComponent<engine::Image>()->raycastTarget = false;
    AddLabel(panel, "Title", "Continue?", 92, {0, 430, 0}, Palette::TEXT_LIGHT, true, 760);

    const float ring = L::RING_SIZE;
    AddPicture(panel, "RingTrack", {ring, ring}, {0, L::RING_Y, 0}, Ring(RING_PX, RING_TRACK));
    // Same size and place as the track and made after it, so the track shows through wherever the
    // gold is not filled.
    engine::Image* progress =
        AddPicture(panel, "ProgressCountDown", {ring, ring}, {0, L::RING_Y, 0}, Ring(RING_PX, Palette::GOLD));
    progress->fillMethod = engine::Image::FillMethod::Radial360;
    progress->fillOrigin = 2;  // from the top, clockwise
    // The number's width limit is 0.6 of the ring, 192 units, which fits the clear middle of about
    // 241.
    Node* count = AddLabel(panel, "TextCountDown", "5", 150, {0, L::RING_Y, 0}, Palette::TEXT_LIGHT, true, ring * 0.6f);
    revive.progressCountDown = progress;
    revive.textCountDown = count->GetComponent<engine::Text>();

    Node* text = AddLabel(panel, "Description", "Watch a video to clear three lines and play on", 52, {0, -40, 0},
                          Palette::TEXT_MUTED, false, 700);
    // Gives the text a box tall enough to wrap into. It ends at y -115, 60 above the top of the
    // watch button.
    text->SetSizeDelta({700, 150});
    text->GetComponent<engine::Text>()->style.wrap = true;

    Node* watch = PillButton(panel, "ReviveWatchButton", {640, 150}, {0, L::WATCH_Y, 0}, Palette::BUTTON_PRIMARY,
                             Palette::BUTTON_PRIMARY_BORDER, PlayIcon(96), "Watch video", 64);
    Bind(watch, target, &tenfold::ReviveManager::OnShowRewardedVideoAds);
    Node* noThanks = PillButton(panel, "ReviveNoThanksButton", {420, 110}, {0, L::NO_THANKS_Y, 0}, Palette::PANEL_DARK,
                                Palette::PANEL_BORDER, nullptr, "No thanks", 52);
    Bind(noThanks, target, &tenfold::ReviveManager::NoThanks);
    popup->SetActive(false);
    revive.revivePopup = popup;

    // The dim behind the loading indicator and the failure message.
    Node* frame = Dim(parent, "RequestAdsFrame");
    frame->SetActive(false);
    revive.requestAdsFrame = frame;

    // The loading and failure panels have no dim of their own. They come after the shared frame so
    // they draw over it, and the frame must be active with them for the game behind to be covered.
    const Vec2 loadingSize{640, 260};
    Node* loading =
        AddRect(parent, "RequestAdsLoading", loadingSize, L::REVIVE, Color::White(), PanelSprite(loadingSize));
    loading->GetComponent<engine::Image>()->raycastTarget = false;
    AddLabel(loading, "Label", "Loading video...", 64, {}, Palette::TEXT_LIGHT, true, loadingSize.x - 80);
    loading->SetActive(false);
    revive.requestAdsLoading = loading;

    const Vec2 failedSize{780, 560};
    Node* failed =
        AddRect(parent, "RequestFailedPopup", failedSize, L::REVIVE, Color::White(), PanelSprite(failedSize));
    failed->GetComponent<engine::Image>()->raycastTarget = false;
    AddLabel(failed, "Title", "No video right now", 72, {0, 170, 0}, Palette::TEXT_LIGHT, true, failedSize.x - 80);
    Node* why = AddLabel(failed, "Message", "Check your connection and try again later", 50, {0, 20, 0},
                         Palette::TEXT_MUTED, false, failedSize.x - 100);
    // A fixed box for wrapping: 50 units of margin on each side of the 780-wide panel.
    why->SetSizeDelta({failedSize.x - 100, 140});
    why->GetComponent<engine::Text>()->style.wrap = true;
    Node* ok = PillButton(failed, "ReviveFailedOkButton", {360, 130}, {0, -170, 0}, Palette::BUTTON_SECONDARY,
                          Palette::BUTTON_SECONDARY_BORDER, nullptr, "OK", 64);
    Bind(ok, target, &tenfold::ReviveManager::OnRequestAdsFailOkClick);
    failed->SetActive(false);
    revive.requestFailedPopup = failed;
}

}  // namespace

// Call once per parent: each call adds another complete set of nodes. The returned pointers refer
// to objects under the new root.
GameOverNodes BuildGameOver(Node* parent) {
    GameOverNodes out;
    Node* root = parent->CreateChild("GameOver");
    root->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
    out.root = root;

    out.gameOverPopup = root->CreateChild("GameOverController")->AddComponent<tenfold::GameOverPopup>();
    out.reviveManager = root->CreateChild("ReviveManager")->AddComponent<tenfold::ReviveManager>();

    // Drawn under the banner and the panels, over the rest of the game.
    Node* blocker = AddRect(root, "TouchBlocker", {engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT}, {},
                            Color::Clear());
    // Fully transparent, so it changes nothing on screen when activated.
    blocker->SetActive(false);
    out.gameOverPopup->touchBlocker = blocker;
    out.gameOverPopup->noMoves = BuildNoMoves(root);
    // The panel is found by name when the component wakes, so it must exist by then.
    out.gameOverPopup->gameOverPopup = BuildFinalPanel(root, *out.gameOverPopup);
    BuildRevive(root, *out.reviveManager);
    return out;
}

}  // namespace scenes
