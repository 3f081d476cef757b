#include "scenes/RotationBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Grid.h"
#include "game/board/Shape.h"
#include "game/board/ShapeStorage.h"
#include "game/rotation/RotateHandler.h"
#include "game/rotation/RotateRemoveKey.h"
#include "game/rotation/ShapeRotateIcon.h"
#include "scenes/BoardBuilder.h"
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

engine::Image* Picture(Node* parent, const std::string& name, Vec2 size, Vec2 position, engine::SpritePtr sprite,
                       Color color = Color::White()) {
    Node* node = parent->CreateChild(name);
    node->SetSizeDelta(size);
    node->SetLocalPosition(position);
    auto* image = node->AddComponent<engine::Image>(std::move(sprite), color);
    image->raycastTarget = false;
    return image;
}

// Signed distance to a convex triangle (negative inside); exact inside and along the edges,
// which is all a one-pixel anti-aliased edge needs.
float TriangleDistance(art::Point p, art::Point a, art::Point b, art::Point c) {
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
    auto arrows = [&](art::Point p) {
        float d = 1e9f;
        const float angle = std::atan2(centre.y - p.y, p.x - centre.x);
        const float radius = std::hypot(p.x - centre.x, p.y - centre.y);
        for (int k = 0; k < 2; ++k) {
            const float tail = PI * 0.75f + PI * static_cast<float>(k);
            const float head = tail - span;  // clockwise from the tail
            // How far clockwise from the tail this point lies, in 0..2 pi.
            float along = std::fmod(tail - angle, 2 * PI);
            if (along < 0) along += 2 * PI;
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

engine::SpritePtr Spinner(int px) {
    static std::map<int, engine::SpritePtr> cache;  // main thread only, like every scene builder
    engine::SpritePtr& sprite = cache[px];
    if (!sprite) sprite = MakeSpinner(px);
    return sprite;
}

// One look of the button: the pill and the rotate icon on it.
engine::Image* ButtonLook(Node* button, const std::string& name, Color fill, Color border, Color iconTint) {
    const Vec2 size = RotationLayout::BUTTON_SIZE;
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    engine::Image* pill = Picture(button, name, size, {}, art::RoundedRect(w, h, h / 2, fill, border, 5));
    const float icon = RotationLayout::BUTTON_ICON_SIZE;
    Picture(pill->node(), "Icon", {icon, icon}, RotationLayout::BUTTON_ICON_POSITION, art::Icon("rotate", 96),
            iconTint);
    return pill;
}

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
        Picture(button, "ClickedImage", glow, {}, art::Glow(128, Palette::GOLD_LIGHT.WithAlpha(0.75f)));
    ButtonLook(clicked->node(), "Pill", Palette::GOLD, Palette::GOLD_DARK, Color::White());
    handler->clickedImage = clicked;
    handler->disableImage = ButtonLook(button, "DisableImage", Palette::BUTTON_DISABLED, Color::Hex(0x363c5e),
                                       Color(0.75f, 0.77f, 0.85f, 0.55f));
    clicked->node()->SetActive(false);
    handler->disableImage->node()->SetActive(false);

    // The charge badge, over every look.
    const float badge = RotationLayout::BADGE_SIZE;
    engine::Image* ring =
        Picture(button, "Badge", {badge, badge}, RotationLayout::BADGE_POSITION, art::Circle(128, OUTLINE));
    Picture(ring->node(), "Fill", {badge - 10, badge - 10}, {}, art::Circle(128, Palette::TEXT_LIGHT));
    Node* count = ring->node()->CreateChild("NumberOfRotation");
    count->SetSizeDelta({badge - 14, badge - 14});
    engine::TextStyle style;
    style.fontSize = RotationLayout::BADGE_FONT;
    style.bold = true;
    style.shrinkToFit = true;  // three digits still fit the badge
    auto* label = count->AddComponent<engine::Text>("0", style, Palette::TEXT_DARK);
    label->raycastTarget = false;
    handler->numberOfRotation = label;
    return button;
}

tenfold::ShapeRotateIcon* BuildSlotIcons(const BoardNodes& board, std::array<Node*, 4>& icons) {
    Node* holder = board.tray->CreateChild("ShapeRotateIcon");
    auto* overlay = holder->AddComponent<tenfold::ShapeRotateIcon>();
    static constexpr const char* NAMES[] = {"RotateIcon1", "RotateIcon2", "RotateIcon3", "RotateIconSaved"};
    const float size = RotationLayout::SLOT_ICON_SIZE;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        tenfold::Shape* piece = board.shapes[i];
        const Vec2 home = piece != nullptr ? piece->node()->localPosition().xy() : Vec2{};
        engine::Image* icon = Picture(holder, NAMES[i], {size, size}, home + RotationLayout::SLOT_ICON_OFFSET,
                                      Spinner(static_cast<int>(size * 1.5f)));
        icon->node()->SetActive(false);
        icons[i] = icon->node();
        overlay->shapeRotateIcons.emplace_back(icon->node());
        overlay->shapes.emplace_back(piece);
    }
    return overlay;
}

tenfold::RotateRemoveKey* BuildCostText(Node* parent) {
    Node* node = parent->CreateChild("RotateRemoveKey");
    const Vec2 box{110, RotationLayout::COST_FONT * 1.3f};
    node->SetSizeDelta(box);
    node->SetLocalPosition(RotationLayout::COST_FIRST);
    node->SetOpacity(0);
    engine::TextStyle style;
    style.fontSize = RotationLayout::COST_FONT;
    style.bold = true;
    // Gold on the deep blue of the tray and the screen reads without a rim.
    node->AddComponent<engine::Text>("-1", style, Palette::GOLD_LIGHT)->raycastTarget = false;
    const float icon = RotationLayout::COST_FONT * 0.9f;
    Picture(node, "RotateIcon", {icon, icon}, {box.x / 2 + icon / 2 - 22, 0}, art::Icon("rotate", 96));

    auto* cost = node->AddComponent<tenfold::RotateRemoveKey>();
    cost->firstPosition = RotationLayout::COST_FIRST;
    cost->lastPosition = RotationLayout::COST_LAST;
    return cost;
}

}  // namespace

RotationNodes BuildRotation(Node* parent, const BoardNodes& board) {
    RotationNodes out;
    out.button = BuildButton(parent, out.rotateHandler);
    if (board.tray != nullptr) out.button->SetSiblingIndex(board.tray->GetSiblingIndex());
    if (board.tray != nullptr) out.shapeRotateIcon = BuildSlotIcons(board, out.slotIcons);
    out.rotateRemoveKey = BuildCostText(parent);

    out.rotateHandler->shapeStorage = board.shapeStorage;
    out.rotateHandler->shapeRotateIcon = out.shapeRotateIcon;
    // The tutorial's hand points at the button.
    if (board.grid != nullptr) board.grid->rotateButton = out.button;
    return out;
}

}  // namespace scenes
