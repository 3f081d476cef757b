/*
 * Builds the daily check-in: a button on the home canvas and, on a separate root, a popup with one
 * card per day, a countdown, a close button and a pointing hand. The CheckinManager is created
 * first because the click handlers capture its pointer; the parts it controls are then stored in
 * its fields. Each card holds four complete looks stacked in one place, of which one is active at
 * a time. The tick, calendar and cross are painted pixel by pixel from distance functions,
 * negative inside a shape and positive outside.
 */
#include "scenes/CheckinBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/CheckinBlock.h"
#include "game/progression/CheckinListener.h"
#include "game/progression/CheckinManager.h"
#include "game/state/GameEvents.h"
#include "game/state/SoundNames.h"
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
using L = CheckinLayout;

constexpr Color OUTLINE = Color::Hex(0x151a4a);  // the navy outline all our icons share
constexpr Color MISSED = Color::Hex(0x3a3f63);
constexpr Color MISSED_BORDER = Color::Hex(0x2a2e4c);
constexpr Color DONE = Color::Hex(0x23a35c);
constexpr Color DONE_BORDER = Color::Hex(0x17703f);

// Rounds instead of truncating, so a size that lands at 259.99 through float error still gives 260
// pixels.
int Px(float units) { return static_cast<int>(std::lround(units)); }

engine::Text* Label(Node* parent, const std::string& name, const std::string& text, float fontSize, Vec3 position,
                    Color color, float width, bool bold = true) {
    return AddLabel(parent, name, text, fontSize, position, color, bold, width)->GetComponent<engine::Text>();
}

// Distance from p to the nearest point of the segment from a to b. The projection is clamped to
// the segment, which gives strokes round ends: for a = (0, 0), b = (10, 0) and p = (13, 4), t is
// cut from 1.3 to 1 and the result is 5. The two ends must differ, as the squared length is the
// divisor.
float SegmentDistance(art::Point p, art::Point a, art::Point b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float t = std::clamp(((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby), 0.f, 1.f);
    return std::hypot(p.x - (a.x + abx * t), p.y - (a.y + aby * t));
}

// A white tick on a green disc with the navy outline: the look of a claimed day.
engine::SpritePtr Tick(int px) {
    const float n = static_cast<float>(px);
    const art::Point c{n / 2, n / 2};
    // The tick's corners as shares of the sprite size, with y growing downwards: a short stroke
    // from a down to b, then a long one up to e.
    const art::Point a{n * 0.28f, n * 0.52f}, b{n * 0.44f, n * 0.68f}, e{n * 0.73f, n * 0.36f};
    // The smaller of two distances joins the strokes into one shape, and subtracting 0.07 n
    // thickens the line to 0.14 n, about 18 pixels at size 128.
    auto tick = [&](art::Point p) { return std::min(SegmentDistance(p, a, b), SegmentDistance(p, b, e)) - n * 0.07f; };
    art::PixelCanvas canvas(px, px);
    // The dark disc is painted first and slightly larger than the green one, so a ring of 0.06 n
    // remains visible as the outline.
    canvas.Paint([&](float x, float y) {
        return OUTLINE.WithAlpha(art::Coverage(art::CircleDistance({x, y}, c, n * 0.48f)));
    });
    canvas.Paint([&](float x, float y) {
        return DONE.WithAlpha(art::Coverage(art::CircleDistance({x, y}, c, n * 0.42f)));
    });
    canvas.Paint([&](float x, float y) { return Color::White().WithAlpha(art::Coverage(tick({x, y}))); });
    return canvas.ToSprite();
}

// A calendar page: navy outline, red header with two rings, a white sheet with a gold star.
engine::SpritePtr Calendar(int px) {
    const float n = static_cast<float>(px);
    // The page sits a little below the middle to leave room for the rings: its top edge is at 0.55
    // n - 0.36 n = 0.19 n, and the rings reach up to about 0.06 n.
    const art::Point c{n / 2, n * 0.55f};
    const float hw = n * 0.40f, hh = n * 0.36f, r = n * 0.1f;
    const float headerBottom = c.y - hh + n * 0.22f;
    art::PixelCanvas canvas(px, px);
    canvas.Paint([&](float x, float y) {
        return OUTLINE.WithAlpha(art::Coverage(art::RoundedBoxDistance({x, y}, c, hw + n * 0.04f, hh + n * 0.04f, r)));
    });
    canvas.Paint([&](float x, float y) {
        // One rounded box serves as both header and sheet, with the colour changing at
        // headerBottom. The outer corners stay common to both and no seam can open between them.
        const Color fill = y < headerBottom ? Palette::RED : Palette::TEXT_LIGHT;
        return fill.WithAlpha(art::Coverage(art::RoundedBoxDistance({x, y}, c, hw, hh, r)));
    });
    canvas.Paint([&](float x, float y) {
        // Multiplying two coverages keeps only their overlap: a thin horizontal band, cut off at
        // the left and right edges of the page.
        return OUTLINE.WithAlpha(art::Coverage(std::abs(y - headerBottom) - n * 0.015f) *
                                 art::Coverage(std::abs(x - c.x) - hw));
    });
    // Each ring is a short upright stroke across the page's top edge, a pale one painted inside a
    // dark one twice as thick.
    for (float ringX : {c.x - hw * 0.5f, c.x + hw * 0.5f}) {
        const art::Point a{ringX, c.y - hh - n * 0.08f}, b{ringX, c.y - hh + n * 0.08f};
        canvas.Paint([&](float x, float y) {
            return OUTLINE.WithAlpha(art::Coverage(SegmentDistance({x, y}, a, b) - n * 0.05f));
        });
        canvas.Paint([&](float x, float y) {
            return Palette::TEXT_LIGHT.WithAlpha(art::Coverage(SegmentDistance({x, y}, a, b) - n * 0.025f));
        });
    }
    // A five-pointed star in the sheet.
    const art::Point s{c.x, (headerBottom + c.y + hh) / 2};
    // The tips lie at outer and the notches at inner, around a centre halfway between the header
    // line and the bottom of the page.
    const float outer = n * 0.17f, inner = outer * 0.45f;
    auto star = [&](art::Point p) {
        // The quarter turn puts angle 0 straight up, since y grows downwards, so the star stands
        // with one tip at the top.
        const float angle = std::atan2(p.y - s.y, p.x - s.x) + 3.14159265f / 2;
        const float sector = 2 * 3.14159265f / 5;
        float a = std::fmod(angle, sector);
        // std::fmod keeps the sign of its first argument, and the angle is negative in the upper
        // left quarter. Without this shift, t would exceed 1 there and the star would bulge.
        if (a < 0) a += sector;
        const float t = std::abs(a - sector / 2) / (sector / 2);  // 1 at a point, 0 between
        // The outline's radius falls evenly with the angle from a tip to the notch beside it. The
        // result is measured along the ray from the centre, not as the shortest distance to the
        // edge.
        const float edge = inner + (outer - inner) * t;
        return std::hypot(p.x - s.x, p.y - s.y) - edge;
    };
    canvas.Paint([&](float x, float y) { return Palette::GOLD.WithAlpha(art::Coverage(star({x, y}))); });
    return canvas.ToSprite();
}

// A close "x" on a red disc.
engine::SpritePtr CloseCross(int px) {
    const float n = static_cast<float>(px);
    const art::Point c{n / 2, n / 2};
    const float arm = n * 0.18f;
    // Two diagonals of equal length crossing at the centre, joined by taking the smaller distance,
    // with a line thickness of 0.13 n.
    auto cross = [&](art::Point p) {
        return std::min(SegmentDistance(p, {c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}),
                        SegmentDistance(p, {c.x - arm, c.y + arm}, {c.x + arm, c.y - arm})) -
               n * 0.065f;
    };
    art::PixelCanvas canvas(px, px);
    canvas.Paint([&](float x, float y) {
        return OUTLINE.WithAlpha(art::Coverage(art::CircleDistance({x, y}, c, n * 0.48f)));
    });
    canvas.Paint([&](float x, float y) {
        return Palette::BUTTON_DANGER.WithAlpha(art::Coverage(art::CircleDistance({x, y}, c, n * 0.42f)));
    });
    canvas.Paint([&](float x, float y) { return Color::White().WithAlpha(art::Coverage(cross({x, y}))); });
    return canvas.ToSprite();
}

// What distinguishes one look of a card from another. The name becomes the name of the look's
// node, and iconAlpha fades the key icon.
struct LookStyle {
    const char* name;
    Color fill;
    Color border;
    Color dayText;
    Color keysText;
    float iconAlpha;
};

// One look of a block: its card, the day, the key icon and the day's keys. Returns the label of
// the keys.
engine::Text* BuildLook(Node* block, const LookStyle& style, int day, Vec2 size, Node*& look) {
    const int w = Px(size.x), h = Px(size.y);
    engine::Image* card =
        AddPicture(block, style.name, size, {}, art::RoundedRect(w, h, 28, style.fill, style.border, 6));
    look = card->node();
    // Day 7 has the wide card, with the icon on the left and the keys on the right. On the other
    // cards they are stacked, placed from the top edge and from the bottom edge.
    const bool wide = day == 7;
    const float top = size.y / 2;
    Label(look, "Day", "Day " + std::to_string(day), 44, {0, top - 42, 0}, style.dayText, size.x - 24);
    const float icon = wide ? 120 : 96;
    const Vec3 iconAt = wide ? Vec3{-150, -20, 0} : Vec3{0, 4, 0};
    AddPicture(look, "KeyIcon", {icon, icon}, iconAt, art::Icon("key", 128), Color::White().WithAlpha(style.iconAlpha));
    const Vec3 keysAt = wide ? Vec3{90, -20, 0} : Vec3{0, -top + 44, 0};
    // The label starts empty; the amount is not known here, so the caller passes the label on to
    // the block.
    return Label(look, "Keys", "", wide ? 56 : 40, keysAt, style.keysText, wide ? 320 : size.x - 24);
}

// Builds the card for one day, counted from 1. The node itself carries the touch area and the
// component, so taps work the same whichever look is active.
tenfold::CheckinBlock* BuildBlock(Node* popup, tenfold::CheckinManager* manager, int day, Vec3 position) {
    const Vec2 size = day == 7 ? L::WIDE_BLOCK_SIZE : L::BLOCK_SIZE;
    Node* node = popup->CreateChild("Day" + std::to_string(day));
    node->SetLocalPosition(position);
    node->SetSizeDelta(size);
    node->AddComponent<engine::Graphic>();  // the touch area: the whole card
    auto* block = node->AddComponent<tenfold::CheckinBlock>();
    block->index = day;

    // Reused as the output of three BuildLook calls. Each call overwrites it, so the node must be
    // stored, and its extras added, before the next look is built.
    Node* look = nullptr;
    block->comingKeys = BuildLook(
        node, {"Coming", Palette::PANEL_DARK, Palette::PANEL_BORDER, Palette::TEXT_LIGHT, Palette::TEXT_MUTED, 0.55f},
        day, size, look);
    block->coming = look;
    block->missingKeys = BuildLook(
        node, {"Missing", MISSED, MISSED_BORDER, Palette::TEXT_MUTED, Palette::TEXT_MUTED, 0.3f}, day, size, look);
    Label(look, "Missed", "Missed", 34, {0, 4, 0}, Palette::BUTTON_DANGER, size.x - 24);
    block->missing = look;
    block->completeKeys =
        BuildLook(node, {"Complete", DONE.WithAlpha(0.35f), DONE, Palette::TEXT_LIGHT, Palette::TEXT_LIGHT, 0.45f}, day,
                  size, look);
    // The tick is placed to suit the layout: far right on the wide card, at the lower right of the
    // icon on the others.
    const float tick = day == 7 ? 110 : 86;
    AddPicture(look, "Tick", {tick, tick}, day == 7 ? Vec3{240, -20, 0} : Vec3{56, -24, 0}, Tick(128));
    block->complete = look;
    // Today's reward glows gold.
    const Vec2 glow{size.x + 70, size.y + 70};
    // This look is the halo with the card as its child, so switching the halo switches both. The
    // halo extends 35 units beyond the card on each side.
    engine::Image* halo = AddPicture(node, "Available", glow, {}, art::Glow(128, Palette::GOLD_LIGHT.WithAlpha(0.8f)));
    Node* card = nullptr;
    block->availableKeys =
        BuildLook(halo->node(), {"Card", Palette::GOLD, Palette::GOLD_DARK, Palette::TEXT_DARK, Palette::TEXT_DARK, 1},
                  day, size, card);
    block->available = halo->node();

    // Until the first refresh every day shows as coming.
    block->missing->SetActive(false);
    block->complete->SetActive(false);
    block->available->SetActive(false);
    // The day is captured by value, giving each card its own number. The manager is captured as a
    // bare pointer and has to outlive the card.
    block->onClick.AddListener([manager, day] { manager->OnCheckIn(day); });
    return block;
}

// Makes node clickable. The listener owns the action and requests the click sound before running
// it, so the request goes out even when the action hides the popup that holds the button.
engine::Button* AddButton(Node* node, std::function<void()> action) {
    auto* button = node->AddComponent<engine::Button>();
    button->onClick.AddListener([action = std::move(action)] {
        tenfold::GameEvents::PlaySound.Raise("Button", tenfold::SoundNames::SOUND_VOLUMN, false);
        action();
    });
    return button;
}

// Puts the entry button on the home canvas, outside the popup's layer. It needs the manager to
// exist already because its click opens the popup through it.
void BuildHomeButton(Node* canvas, tenfold::CheckinManager* manager) {
    Node* node = canvas->CreateChild("CheckinButton");
    node->SetLocalPosition(L::BUTTON_POSITION);
    node->SetSizeDelta(L::BUTTON_SIZE);
    const int w = Px(L::BUTTON_SIZE.x), h = Px(L::BUTTON_SIZE.y);
    node->AddComponent<engine::Image>(
        art::RoundedRect(w, h, 40, Palette::BUTTON_SECONDARY, Palette::BUTTON_SECONDARY_BORDER, 6));
    AddButton(node, [manager] { manager->OnShowCheckinPopup(); });
    AddPicture(node, "Icon", {112, 112}, {0, 22, 0}, Calendar(128));
    Label(node, "Caption", "Daily", 38, {0, -62, 0}, Palette::TEXT_LIGHT, L::BUTTON_SIZE.x - 20);

    // The dot is a white disc with a red one 12 units smaller on top, which leaves a white rim of
    // 6 units. The red disc is a child, so hiding the outer node hides both.
    engine::Image* dot = AddPicture(node, "RedDot", {L::RED_DOT_SIZE, L::RED_DOT_SIZE}, L::RED_DOT_POSITION,
                                    art::Circle(64, Color::White()));
    AddPicture(dot->node(), "Fill", {L::RED_DOT_SIZE - 12, L::RED_DOT_SIZE - 12}, {}, art::Circle(64, Palette::RED));
    dot->node()->SetActive(false);
    // The listener gets the dot's node, which starts hidden, and sits on the button itself,
    // outside the popup.
    node->AddComponent<tenfold::CheckinListener>()->redDot = dot->node();
}

}  // namespace

void BuildCheckin(Node* canvas) {
    // The popup's own root, made after the home canvas's root: drawn after it, so above it.
    Node* layer = AddCanvas(canvas->scene()->CreateRoot("CheckinLayer"));
    // The manager sits on the layer, which stays active, not on the popup, so hiding the popup
    // does not switch off the component that has to show it again.
    auto* manager = layer->AddComponent<tenfold::CheckinManager>();
    BuildHomeButton(canvas, manager);

    // Covers the whole canvas and is added before the popup, so it draws over the home screen but
    // under the panel. It is a sibling of the popup and has to be shown and hidden separately.
    Node* dim = AddRect(layer, "CheckinDim", {engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT}, {},
                        Palette::OVERLAY);
    dim->SetActive(false);
    manager->dimBackground = dim;

    Node* popup = layer->CreateChild("CheckinPopup");
    popup->SetSizeDelta(L::PANEL_SIZE);
    // Hidden before its content is added, so the popup is closed from the start.
    popup->SetActive(false);
    manager->checkinPopup = popup;
    AddPicture(
        popup, "Panel", L::PANEL_SIZE, L::PANEL_POSITION,
        art::RoundedRect(Px(L::PANEL_SIZE.x), Px(L::PANEL_SIZE.y), 48, Palette::PANEL, Palette::PANEL_BORDER, 8));
    Label(popup, "Title", "Daily Check-in", 72, L::TITLE_POSITION, Palette::GOLD_LIGHT, 560);

    for (int day = 1; day <= tenfold::CheckinManager::DAYS; ++day) {
        // Days count from 1 and the list from 0, so day 1 takes entry 0. The cards share these
        // positions with the hand, which puts the fingertip on a card's centre; the list needs an
        // entry for each day as soon as the manager is created.
        BuildBlock(popup, manager, day, manager->listHandPosition[static_cast<std::size_t>(day - 1)]);
    }

    Label(popup, "CountDownCaption", "Next day in", 38, L::CAPTION_POSITION, Palette::TEXT_MUTED, 500, false);
    // The zeros are a placeholder; the manager receives the text component so that it can replace
    // them.
    manager->textCountDown =
        Label(popup, "TextCountDown", "00:00:00", 60, L::COUNTDOWN_POSITION, Palette::TEXT_LIGHT, 400);

    Node* close =
        AddRect(popup, "Close", {L::CLOSE_SIZE, L::CLOSE_SIZE}, L::CLOSE_POSITION, Color::White(), CloseCross(128));
    // Closing goes through the manager instead of hiding the node here, because the dim is a
    // separate node.
    AddButton(close, [manager] { manager->OnHideCheckinPopup(); });

    // Last child: above the blocks. Its origin (where it is placed, and what its pulse shrinks
    // towards) is the fingertip.
    engine::Image* hand = AddPicture(popup, "Hand", L::HAND_SIZE, {}, art::Icon("hand", 160));
    hand->node()->SetPivot(L::HAND_FINGERTIP_PIVOT);
    hand->node()->SetActive(false);
    manager->hand = hand;
}

}  // namespace scenes
