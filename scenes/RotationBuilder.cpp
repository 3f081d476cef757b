/*
 * Paints and wires the rotation feature: the rotate button with its charge badge, the icons over
 * the pieces, the "-1" cost text, the key counter and the popup that offers rotations for a video.
 * BuildRotation comes first and returns the nodes; BuildRotationOffer takes that result and opens
 * its popup from the rotate handler's onTapWhenDisabled event. The builders create nodes, fill
 * public fields of the game components and add listeners; from then on the components work with
 * what was built. BuildRewardFlyIns stands apart because the home screen uses it too, with
 * positions of its own.
 */
#include "scenes/RotationBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Node.h"
#include "engine/Viewport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Grid.h"
#include "game/board/Shape.h"
#include "game/board/ShapeStorage.h"
#include "game/rotation/AnimationGetKeyAndRotation.h"
#include "game/rotation/GetRotationBoard.h"
#include "game/rotation/KeyHandler.h"
#include "game/rotation/RotateHandler.h"
#include "game/rotation/RotateRemoveKey.h"
#include "game/rotation/ShapeRotateIcon.h"
#include "game/rotation/WatchAdsButton.h"
#include "scenes/BoardBuilder.h"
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

constexpr Color OUTLINE = Color::Hex(0x151a4a);  // the navy outline all our icons share
constexpr float PI = 3.14159265f;

// Signed distance to a convex triangle (negative inside); exact inside and along the edges,
// which is all a one-pixel anti-aliased edge needs.
float TriangleDistance(art::Point p, art::Point a, art::Point b, art::Point c) {
    // The cross product's sign tells the winding. It flips the normals where needed, so callers
    // may give the corners in either order.
    const float orientation = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.f : -1.f;
    const art::Point corners[] = {a, b, c};
    float d = -1e9f;
    for (int i = 0; i < 3; ++i) {
        const art::Point from = corners[i];
        const art::Point to = corners[(i + 1) % 3];
        const float ex = to.x - from.x;
        const float ey = to.y - from.y;
        const float length = std::hypot(ex, ey);
        // Outward normal of a counter-clockwise edge is (ey, -ex).
        const float nx = orientation * ey / length;
        const float ny = -orientation * ex / length;
        d = std::max(d, (p.x - from.x) * nx + (p.y - from.y) * ny);
    }
    return d;
}

// The icon over a piece in rotate mode: two white arrows chasing each other clockwise round a
// gold disc. The picture repeats after half a turn, so the spin, which turns half a turn and
// starts over, never shows a jump.
engine::SpritePtr MakeSpinner(int px) {
    const float n = static_cast<float>(px);
    const art::Point centre{n / 2, n / 2};
    // Sizes are fractions of the picture, so the icon keeps its proportions at other sizes; at 256
    // pixels the ring radius is about 72 and the stroke 24.
    const float discRadius = n * 0.47f;
    const float ringRadius = n * 0.28f;
    const float stroke = n * 0.095f;
    const float outline = n * 0.045f;
    const float span = 120 * PI / 180;  // each arrow's arc
    const float headLength = n * 0.14f;
    const float headHalfWidth = n * 0.105f;

    // Angles in y-up terms; pixels are y-down, so a point at angle a sits at (cos a, -sin a).
    auto at = [&](float angle, float radius) {
        return art::Point{centre.x + std::cos(angle) * radius, centre.y - std::sin(angle) * radius};
    };
    // Signed distance to the pair of arrows, so one function serves both the navy rim and the
    // white fill painted below.
    auto arrows = [&](art::Point p) {
        float d = 1e9f;
        // Subtracting y the other way round gives the y-up angle, from -180 to 180 degrees.
        const float angle = std::atan2(centre.y - p.y, p.x - centre.x);
        const float radius = std::hypot(p.x - centre.x, p.y - centre.y);
        for (int k = 0; k < 2; ++k) {
            // The tails lie at 135 and 315 degrees, and with a 120-degree arc the heads end at 15
            // and 195. The second arrow is the first turned by half a turn.
            const float tail = PI * 0.75f + PI * static_cast<float>(k);
            const float head = tail - span;  // clockwise from the tail
            // How far clockwise from the tail this point lies, in 0..2 pi.
            float along = std::fmod(tail - angle, 2 * PI);
            // fmod keeps the sign of its first argument, so a point just behind the tail comes out
            // negative. At 170 degrees and tail 135 it gives -35, which becomes 325, beyond the
            // 120 of the arc; at 75 degrees it gives 60, on the arc.
            if (along < 0) along += 2 * PI;
            // On the arc the distance is to a band of the stroke's width around the ring.
            // Elsewhere the nearest parts are the two round ends, which give the stroke its caps.
            const float arc = along <= span ? std::abs(radius - ringRadius) - stroke / 2
                                            : std::min(art::CircleDistance(p, at(tail, ringRadius), stroke / 2),
                                                       art::CircleDistance(p, at(head, ringRadius), stroke / 2));
            // The head points along the clockwise tangent at the arc's end.
            const art::Point base = at(head, ringRadius);
            const art::Point tangent{std::sin(head), std::cos(head)};  // y-down of (sin, -cos)
            const art::Point radial{std::cos(head), -std::sin(head)};
            const art::Point tip{base.x + tangent.x * headLength, base.y + tangent.y * headLength};
            const art::Point left{base.x + radial.x * headHalfWidth, base.y + radial.y * headHalfWidth};
            const art::Point right{base.x - radial.x * headHalfWidth, base.y - radial.y * headHalfWidth};
            d = std::min({d, arc, TriangleDistance(p, tip, left, right)});
        }
        return d;
    };

    art::PixelCanvas canvas(px, px);
    // Four layers from back to front: a navy disc, a gold disc smaller by the outline, the arrows
    // grown by the outline in navy, and the white arrows.
    canvas.Paint([&](float x, float y) {
        const float d = art::CircleDistance({x, y}, centre, discRadius);
        return OUTLINE.WithAlpha(art::Coverage(d));
    });
    canvas.Paint([&](float x, float y) {
        const art::Point p{x, y};
        const float d = art::CircleDistance(p, centre, discRadius - outline);
        // A little light from the top-left.
        const float light = std::clamp(0.5f + (centre.y - y + centre.x - x) / (2.5f * n), 0.f, 1.f);
        const Color fill = engine::Lerp(Palette::GOLD_DARK, Palette::GOLD_LIGHT, light);
        return fill.WithAlpha(art::Coverage(d));
    });
    canvas.Paint([&](float x, float y) { return OUTLINE.WithAlpha(art::Coverage(arrows({x, y}) - outline)); });
    canvas.Paint([&](float x, float y) { return Color::White().WithAlpha(art::Coverage(arrows({x, y}))); });
    return canvas.ToSprite();
}

// Each picture made in code once per size: a scene load must not paint them again.
template <class Make>
engine::SpritePtr Cached(const char* name, int px, Make make) {
    // The three painters are plain functions with the same signature, so this template has one
    // instance and one map for them. That is why the key needs the name as well as the size: two
    // different pictures of 64 pixels must not share a slot.
    static std::map<std::pair<std::string, int>, engine::SpritePtr> cache;  // main thread only
    engine::SpritePtr& sprite = cache[{name, px}];
    if (!sprite) sprite = make(px);
    return sprite;
}

engine::SpritePtr Spinner(int px) { return Cached("spinner", px, MakeSpinner); }

// One look of the button: the pill and the rotate icon on it.
engine::Image* ButtonLook(Node* button, const std::string& name, Color fill, Color border, Color iconTint) {
    const Vec2 size = RotationLayout::BUTTON_SIZE;
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    engine::Image* pill = AddPicture(button, name, size, {}, art::RoundedRect(w, h, h / 2, fill, border, 5));
    const float icon = RotationLayout::BUTTON_ICON_SIZE;
    AddPicture(pill->node(), "Icon", {icon, icon}, RotationLayout::BUTTON_ICON_POSITION, art::Icon("rotate", 96),
               iconTint);
    return pill;
}

// Stacks three looks in the same place and leaves the normal one showing; RotateHandler gets
// pointers to them and is returned through the reference. Order matters: the badge comes after the
// looks and so stays on top of them.
Node* BuildButton(Node* parent, tenfold::RotateHandler*& handler) {
    Node* button = parent->CreateChild("RotateButton");
    button->SetLocalPosition(RotationLayout::BUTTON_POSITION);
    button->SetSizeDelta(RotationLayout::BUTTON_SIZE);
    button->AddComponent<engine::Graphic>();  // the touch area: the whole pill
    handler = button->AddComponent<tenfold::RotateHandler>();

    handler->normalImage =
        ButtonLook(button, "NormalImage", Palette::BUTTON_SECONDARY, Palette::BUTTON_SECONDARY_BORDER, Color::White());
    // Rotate mode on: the pill turns gold and glows.
    const Vec2 glow{RotationLayout::BUTTON_SIZE.x + 80, RotationLayout::BUTTON_SIZE.y + 70};
    engine::Image* clicked =
        AddPicture(button, "ClickedImage", glow, {}, art::Glow(128, Palette::GOLD_LIGHT.WithAlpha(0.75f)));
    // The glow serves as the clicked image and carries the gold pill, so hiding it takes the pill
    // away too.
    ButtonLook(clicked->node(), "Pill", Palette::GOLD, Palette::GOLD_DARK, Color::White());
    handler->clickedImage = clicked;
    handler->disableImage = ButtonLook(button, "DisableImage", Palette::BUTTON_DISABLED, Color::Hex(0x363c5e),
                                       Color(0.75f, 0.77f, 0.85f, 0.55f));
    clicked->node()->SetActive(false);
    handler->disableImage->node()->SetActive(false);

    // The charge badge, over every look.
    const float badge = RotationLayout::BADGE_SIZE;
    engine::Image* ring =
        AddPicture(button, "Badge", {badge, badge}, RotationLayout::BADGE_POSITION, art::Circle(128, OUTLINE));
    AddPicture(ring->node(), "Fill", {badge - 10, badge - 10}, {}, art::Circle(128, Palette::TEXT_LIGHT));
    Node* count = ring->node()->CreateChild("NumberOfRotation");
    count->SetSizeDelta({badge - 14, badge - 14});
    engine::TextStyle style;
    style.fontSize = RotationLayout::BADGE_FONT;
    style.bold = true;
    style.shrinkToFit = true;  // three digits still fit the badge
    auto* label = count->AddComponent<engine::Text>("0", style, Palette::TEXT_DARK);
    // The number must not catch touches: the press belongs to the button beneath.
    label->raycastTarget = false;
    handler->numberOfRotation = label;
    return button;
}

// Makes four hidden spinners, one per slot, and fills two parallel lists of the overlay: entry i
// of shapeRotateIcons belongs to entry i of shapes. board.tray must not be null here;
// BuildRotation checks it before the call.
tenfold::ShapeRotateIcon* BuildSlotIcons(const BoardNodes& board, std::array<Node*, 4>& icons) {
    Node* holder = board.tray->CreateChild("ShapeRotateIcon");
    auto* overlay = holder->AddComponent<tenfold::ShapeRotateIcon>();
    static constexpr const char* NAMES[] = {"RotateIcon1", "RotateIcon2", "RotateIcon3", "RotateIconSaved"};
    const float size = RotationLayout::SLOT_ICON_SIZE;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        tenfold::Shape* piece = board.shapes[i];
        // Read once, at build time, so the pieces must already be at their resting places. A slot
        // without a piece falls back to (0, 0).
        const Vec2 home = piece != nullptr ? piece->node()->localPosition().xy() : Vec2{};
        engine::Image* icon = AddPicture(holder, NAMES[i], {size, size}, home + RotationLayout::SLOT_ICON_OFFSET,
                                         Spinner(static_cast<int>(size * 1.5f)));
        icon->node()->SetActive(false);
        icons[i] = icon->node();
        overlay->shapeRotateIcons.emplace_back(icon->node());
        // A missing piece is added as null too; skipping it would shift the later entries against
        // the icons.
        overlay->shapes.emplace_back(piece);
    }
    return overlay;
}

tenfold::RotateRemoveKey* BuildCostText(Node* parent) {
    Node* node = parent->CreateChild("RotateRemoveKey");
    const Vec2 box{110, RotationLayout::COST_FONT * 1.3f};
    node->SetSizeDelta(box);
    node->SetLocalPosition(RotationLayout::COST_FIRST);
    // Hidden by opacity rather than SetActive, so the node and its component stay active.
    node->SetOpacity(0);
    engine::TextStyle style;
    style.fontSize = RotationLayout::COST_FONT;
    style.bold = true;
    // Gold on the deep blue of the tray and the screen reads without a rim.
    node->AddComponent<engine::Text>("-1", style, Palette::GOLD_LIGHT)->raycastTarget = false;
    const float icon = RotationLayout::COST_FONT * 0.9f;
    // The box's right edge is at x 55; the icon's left edge starts 22 units inside it, at 33,
    // close to the short text.
    AddPicture(node, "RotateIcon", {icon, icon}, {box.x / 2 + icon / 2 - 22, 0}, art::Icon("rotate", 96));

    auto* cost = node->AddComponent<tenfold::RotateRemoveKey>();
    cost->firstPosition = RotationLayout::COST_FIRST;
    cost->lastPosition = RotationLayout::COST_LAST;
    return cost;
}

// Makes bold text that shrinks to its box. Callers therefore pass the room available, and long
// text becomes smaller instead of running over.
engine::Text* Label(Node* parent, const std::string& name, const std::string& text, float fontSize, Vec2 box,
                    Vec2 position, Color color, bool wrap = false) {
    engine::TextStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.wrap = wrap;
    style.shrinkToFit = true;
    return AddTextBox(parent, name, text, box, position, color, style);
}

Node* BuildKeysCounter(Node* parent, tenfold::KeyHandler*& handler) {
    const Vec2 pill = RotationLayout::KEYS_PILL;
    engine::Image* counter = AddPicture(parent, "KeyCounter", pill, RotationLayout::KEYS_COUNTER,
                                        art::RoundedRect(static_cast<int>(pill.x), static_cast<int>(pill.y), 42,
                                                         Palette::PANEL_DARK, Palette::PANEL_BORDER, 4));
    const float iconX = -pill.x / 2 + 48;
    AddPicture(counter->node(), "KeyIcon", {64, 64}, {iconX, 0}, art::Icon("key", 64));
    handler = counter->node()->AddComponent<tenfold::KeyHandler>();
    // Whatever the pill's width, the text box starts 89 units from its left end and the icon stops
    // at 80, so the two keep 9 units apart. On a pill 300 wide the icon ends at -70 and the text
    // box runs from -61 to 129.
    handler->keyUI = Label(counter->node(), "KeyText", "0", RotationLayout::KEYS_FONT, {pill.x - 110, pill.y - 16},
                           {(iconX + pill.x / 2) / 2 + 10, 0}, Palette::GOLD_LIGHT);
    return counter->node();
}

// A white "play" triangle with the navy outline, pointing right.
engine::SpritePtr MakePlayIcon(int px) {
    const float n = static_cast<float>(px);
    const art::Point tip{n * 0.86f, n / 2}, top{n * 0.22f, n * 0.14f}, bottom{n * 0.22f, n * 0.86f};
    const float outline = n * 0.06f;
    art::PixelCanvas canvas(px, px);
    canvas.Paint([&](float x, float y) {
        // TriangleDistance measures to the edge lines, so the grown triangle keeps pointed
        // corners. At the tip the outline reaches from 0.86 to about 0.98 of the width, just
        // inside the picture; a thicker one would soon be cut off.
        return OUTLINE.WithAlpha(art::Coverage(TriangleDistance({x, y}, tip, top, bottom) - outline));
    });
    canvas.Paint([&](float x, float y) {
        return Color::White().WithAlpha(art::Coverage(TriangleDistance({x, y}, tip, top, bottom)));
    });
    return canvas.ToSprite();
}

// A white cross of two rounded bars.
engine::SpritePtr MakeCloseIcon(int px) {
    const float n = static_cast<float>(px);
    const art::Point centre{n / 2, n / 2};
    auto cross = [&](float x, float y) {
        // The bars are a box turned by 45 degrees either way: turn the point instead.
        const float dx = x - centre.x, dy = y - centre.y;
        // 0.7071 is the cosine of 45 degrees. An offset of (10, 10) becomes (14.1, 0) for the
        // first bar, on its long axis, and (0, 14.1) for the second, across it; the smaller of the
        // two distances joins the bars.
        const art::Point a{centre.x + (dx + dy) * 0.7071f, centre.y + (dy - dx) * 0.7071f};
        const art::Point b{centre.x + (dx - dy) * 0.7071f, centre.y + (dy + dx) * 0.7071f};
        return std::min(art::RoundedBoxDistance(a, centre, n * 0.40f, n * 0.08f, n * 0.08f),
                        art::RoundedBoxDistance(b, centre, n * 0.40f, n * 0.08f, n * 0.08f));
    };
    return art::PaintSprite(px, px,
                            [&](float x, float y) { return Color::White().WithAlpha(art::Coverage(cross(x, y))); });
}

engine::SpritePtr PlayIcon(int px) { return Cached("play", px, MakePlayIcon); }
engine::SpritePtr CloseIcon(int px) { return Cached("close", px, MakeCloseIcon); }

// A pressable button with its three looks (a rounded pill each) under its content, which the
// caller adds to the returned button's node after the looks.
tenfold::WatchAdsButton* PressButton(Node* parent, const std::string& name, Vec2 size, Vec2 position, Color fill,
                                     Color border, bool round = false) {
    Node* node = parent->CreateChild(name);
    node->SetSizeDelta(size);
    node->SetLocalPosition(position);
    node->AddComponent<engine::Graphic>();  // the touch area: the whole button
    auto* button = node->AddComponent<tenfold::WatchAdsButton>();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // For a button at least as wide as it is tall both formulas give half the height. They differ
    // when it is narrower: 80 by 120 gives 40 when round and 60 otherwise.
    const int radius = round ? std::min(w, h) / 2 : h / 2;
    auto look = [&](const std::string& lookName, Color f, Color b) {
        return AddPicture(node, lookName, size, {}, art::RoundedRect(w, h, radius, f, b, 6));
    };
    const Color black = Color::Hex(0x000000);
    button->normalImage = look("NormalImage", fill, border);
    // The pressed look moves the fill 22% towards black and keeps the border.
    button->clickedImage = look("ClickedImage", engine::Lerp(fill, black, 0.22f), border);
    button->disableImage = look("DisableImage", Palette::BUTTON_DISABLED, Color::Hex(0x363c5e));
    button->clickedImage->node()->SetActive(false);
    button->disableImage->node()->SetActive(false);
    return button;
}

// The prize: a big rotate icon in a golden glow with "+2" on a badge at its lower right.
void BuildPrize(Node* popup) {
    const float icon = RotationOfferLayout::PRIZE_ICON;
    const Vec2 at = RotationOfferLayout::PRIZE_POSITION;
    AddPicture(popup, "PrizeGlow", {icon * 1.7f, icon * 1.5f}, at,
               art::Glow(256, Palette::GOLD_LIGHT.WithAlpha(0.45f)));
    AddPicture(popup, "PrizeIcon", {icon, icon}, at, art::Icon("rotate", 256));
    const float badge = 112;
    // The badge's offset is a fraction of the icon's size, so it stays at the lower right if the
    // prize is resized.
    engine::Image* ring = AddPicture(popup, "PrizeBadge", {badge, badge}, at + Vec2{icon * 0.42f, -icon * 0.36f},
                                     art::Circle(128, OUTLINE));
    AddPicture(ring->node(), "Fill", {badge - 12, badge - 12}, {}, art::Circle(128, Palette::GOLD));
    // The amount comes from the game's constant, so the badge follows a change of it.
    Label(ring->node(), "Amount", "+" + std::to_string(tenfold::GetRotationBoard::ROTATIONS_PER_VIDEO), 54,
          {badge - 20, badge - 30}, {}, Palette::TEXT_DARK);
}

// Loading and failure: a frame over the whole popup (it takes the touches meant for the buttons
// under it), with the spinner or the message on it.
void BuildRequestFrames(Node* popup, tenfold::GetRotationBoard& offer, tenfold::WatchAdsButton*& okButton) {
    const Vec2 size = RotationOfferLayout::POPUP_SIZE;
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // Frame, loading and failure are siblings rather than nested, so they can be shown separately,
    // and they are created in this order so that the content lies over the frame.
    Node* frame = popup->CreateChild("RequestAdsFrame");
    frame->SetSizeDelta(size);
    frame->AddComponent<engine::Image>(art::RoundedRect(w, h, 48, Palette::PANEL_DARK, Palette::PANEL_BORDER, 6));
    frame->SetActive(false);
    offer.requestAdsFrame = frame;

    Node* loading = popup->CreateChild("RequestAdsLoading");
    loading->SetSizeDelta({size.x - 80, 400});
    AddPicture(loading, "Spinner", {170, 170}, {0, 70}, Spinner(256));
    Label(loading, "Text", "Loading video...", 56, {size.x - 120, 80}, {0, -100}, Palette::TEXT_LIGHT);
    loading->SetActive(false);
    offer.requestAdsLoading = loading;

    Node* failed = popup->CreateChild("RequestFailedPopup");
    failed->SetSizeDelta({size.x - 80, size.y - 80});
    Label(failed, "Title", "No video right now", 60, {size.x - 120, 90}, {0, 150}, Palette::GOLD_LIGHT);
    Label(failed, "Text", "Please try again later.", 44, {size.x - 160, 130}, {0, 20}, Palette::TEXT_LIGHT, true);
    okButton = PressButton(failed, "OkButton", RotationOfferLayout::OK_SIZE, RotationOfferLayout::OK_POSITION,
                           Palette::BUTTON_SECONDARY, Palette::BUTTON_SECONDARY_BORDER);
    Label(okButton->node(), "Text", "OK", 60, RotationOfferLayout::OK_SIZE - Vec2{40, 30}, {}, Palette::TEXT_LIGHT);
    failed->SetActive(false);
    offer.requestFailedPopup = failed;
}

// Builds the popup from back to front, adds the listeners and hides it. The parts go to offer,
// which works with them, and to out, for the caller.
Node* BuildPopup(Node* holder, tenfold::GetRotationBoard& offer, RotationOfferNodes& out) {
    const Vec2 size = RotationOfferLayout::POPUP_SIZE;
    Node* popup = holder->CreateChild("GetRotationPopup");
    popup->SetSizeDelta(size);
    popup->SetLocalPosition(RotationOfferLayout::POPUP_POSITION);
    // The panel takes the touches that miss its buttons.
    popup->AddComponent<engine::Image>(
        art::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 48, Palette::PANEL, Palette::GOLD, 7));
    Label(popup, "Title", "More rotations", RotationOfferLayout::TITLE_FONT, {size.x - 240, 100},
          {0, RotationOfferLayout::TITLE_Y}, Palette::TEXT_LIGHT);
    BuildPrize(popup);
    Label(popup, "Message", "Watch a video to get 2 rotations", RotationOfferLayout::MESSAGE_FONT, {size.x - 120, 70},
          {0, RotationOfferLayout::MESSAGE_Y}, Palette::TEXT_MUTED);

    tenfold::WatchAdsButton* watch =
        PressButton(popup, "WatchAdsButton", RotationOfferLayout::WATCH_SIZE, RotationOfferLayout::WATCH_POSITION,
                    Palette::BUTTON_PRIMARY, Palette::BUTTON_PRIMARY_BORDER);
    const Vec2 watchSize = RotationOfferLayout::WATCH_SIZE;
    AddPicture(watch->node(), "PlayIcon", {76, 76}, {-watchSize.x / 2 + 92, 0}, PlayIcon(96));
    Label(watch->node(), "Text", "Watch video", RotationOfferLayout::WATCH_FONT, {watchSize.x - 200, watchSize.y - 40},
          {46, 0}, Palette::TEXT_LIGHT);

    const float close = RotationOfferLayout::CLOSE_SIZE;
    tenfold::WatchAdsButton* closeButton =
        PressButton(popup, "CloseButton", {close, close}, RotationOfferLayout::CLOSE_POSITION, Palette::BUTTON_DANGER,
                    Palette::BUTTON_DANGER_BORDER, true);
    AddPicture(closeButton->node(), "Cross", {close * 0.5f, close * 0.5f}, {}, CloseIcon(64));

    // Comes after the watch and close buttons, so that the frames cover them.
    BuildRequestFrames(popup, offer, out.failedOkButton);

    // The listeners hold a plain pointer, so the offer must live as long as these buttons. It is a
    // component of the holder, the popup's parent.
    tenfold::GetRotationBoard* board = &offer;
    watch->onClick.AddListener([board] { board->OnShowRewardedVideoAds(); });
    closeButton->onClick.AddListener([board] { board->OnHideGetRotationBoard(); });
    out.failedOkButton->onClick.AddListener([board] { board->OnShowRequestFailed(false); });
    out.watchButton = watch;
    out.closeButton = closeButton;
    popup->SetActive(false);
    return popup;
}

// One fly-in: the icon (in a dark halo that keeps it readable over the tray) and the "+N" text.
Node* BuildFlyIn(Node* holder, const std::string& name, const std::string& iconName, const char* artName,
                 Vec2 position) {
    const Vec2 size = RotationOfferLayout::FLY_IN_SIZE;
    Node* flyIn = holder->CreateChild(name);
    flyIn->SetSizeDelta(size);
    flyIn->SetLocalPosition(position);
    // The icon fills 0.9 of the height and sits flush with the left end; the text takes the rest.
    // In a 200 by 100 box the icon is 90 wide, from -100 to -10, and the text 110 wide around 45,
    // from -10 to 100.
    const float icon = size.y * 0.9f;
    engine::Image* halo = AddPicture(flyIn, iconName, {icon * 1.5f, icon * 1.5f}, {-size.x / 2 + icon / 2, 0},
                                     art::Glow(128, Palette::BACKGROUND_DEEP.WithAlpha(0.85f)));
    AddPicture(halo->node(), "Icon", {icon, icon}, {}, art::Icon(artName, 96));
    Label(flyIn, "Text", "+0", RotationOfferLayout::FLY_IN_FONT, {size.x - icon, size.y}, {icon / 2, 0},
          Palette::GOLD_LIGHT);
    flyIn->SetActive(false);
    return flyIn;
}

}  // namespace

// The two fly-ins start hidden under a node that stays active, so the component on it is not
// switched off with them. That node is given no position, so both positions count in the parent's
// space.
tenfold::AnimationGetKeyAndRotation* BuildRewardFlyIns(Node* parent, Vec2 keyPosition, Vec2 rotatePosition) {
    Node* flyIns = parent->CreateChild("AnimationGetKeyAndRotation");
    auto* animation = flyIns->AddComponent<tenfold::AnimationGetKeyAndRotation>();
    animation->addKeyAnimation = BuildFlyIn(flyIns, "AddKeyAnimation", "KeyIcon", "key", keyPosition);
    animation->addRotateAnimation = BuildFlyIn(flyIns, "AddRotateAnimation", "RotateIcon", "rotate", rotatePosition);
    return animation;
}

RotationOfferNodes BuildRotationOffer(Node* parent, const RotationNodes& rotation) {
    RotationOfferNodes out;
    // Created before the holder, so the dim and the popup draw over the fly-ins.
    out.flyIns = BuildRewardFlyIns(parent, RotationOfferLayout::KEY_FLY_IN, RotationOfferLayout::ROTATE_FLY_IN);

    // The holder stays active: the offer's routines (time-out, delayed grant) run on it.
    Node* holder = parent->CreateChild("GetRotationBoard");
    holder->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
    auto* offer = holder->AddComponent<tenfold::GetRotationBoard>();
    out.getRotationBoard = offer;
    // The dim takes every touch outside the popup, so nothing behind it reacts.
    Node* dim = holder->CreateChild("DimBackground");
    dim->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
    dim->AddComponent<engine::Image>(nullptr, Palette::OVERLAY);
    dim->SetActive(false);
    offer->dimBackground = dim;
    out.popup = BuildPopup(holder, *offer, out);
    offer->getRotationPopup = out.popup;

    // Without a rotate handler the offer is still built, but nothing here opens it.
    if (rotation.rotateHandler != nullptr) {
        rotation.rotateHandler->onTapWhenDisabled.AddListener([offer] { offer->OnShowGetRotationBoard(); });
    }
    return out;
}

RotationNodes BuildRotation(Node* parent, const BoardNodes& board) {
    RotationNodes out;
    out.button = BuildButton(parent, out.rotateHandler);
    // Taking the tray's index puts the button before it in draw order, so a piece reaching over
    // the button gets the press.
    if (board.tray != nullptr) out.button->SetSiblingIndex(board.tray->GetSiblingIndex());
    if (board.tray != nullptr) out.shapeRotateIcon = BuildSlotIcons(board, out.slotIcons);
    out.rotateRemoveKey = BuildCostText(parent);
    out.keysCounter = BuildKeysCounter(parent, out.keyHandler);

    out.rotateHandler->shapeStorage = board.shapeStorage;
    out.rotateHandler->shapeRotateIcon = out.shapeRotateIcon;
    // The tutorial's hand points at the button.
    if (board.grid != nullptr) board.grid->rotateButton = out.button;
    return out;
}

}  // namespace scenes
