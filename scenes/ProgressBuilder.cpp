/*
 * Paints the progression art in code and puts together the level bar, the case button and the
 * openings. BuildProgress is the entry: it builds the bar, then the case button, then the
 * openings' node, and returns pointers to them. The art functions work with signed distances,
 * negative inside a shape, which art::Coverage turns into alpha; the painted sprites stay in
 * static caches. Prefabs are lambdas that create a new node tree per call, so an opening can spawn
 * its own copies. The home screen's key case borrows AddRays and the chest, reward and dim
 * prefabs.
 */
#include "scenes/ProgressBuilder.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Viewport.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/CaseButton.h"
#include "game/progression/ChestHandler.h"
#include "game/progression/ChestProgressOpenAnimation.h"
#include "game/progression/CupHandler.h"
#include "game/progression/CupProgressOpenAnimation.h"
#include "game/progression/OpenCaseHandler.h"
#include "game/progression/ProgressController.h"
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

constexpr Color OUTLINE = Color::Hex(0x151a4a);  // the navy outline all our icons share
constexpr Color WOOD = Color::Hex(0xc9692c);
constexpr Color WOOD_LIGHT = Color::Hex(0xe38a45);
constexpr Color WOOD_DARK = Color::Hex(0x93461b);
constexpr Color STRAP = Color::Hex(0xffc23a);
constexpr Color INSIDE = Color::Hex(0x4a220c);
// A cup not earned yet: the gold icon dimmed to the blue of the panels.
constexpr Color CUP_NOT_EARNED = Color(0.55f, 0.62f, 0.95f, 0.5f);
constexpr float PI = 3.14159265f;

// Returns the sprite stored under the key and calls make when the slot is still empty. The key
// must name everything that changes the picture: "open-chest:128" and "open-chest:192" are two
// sprites, while two colours under one key would both give the first one painted.
template <class Make>
engine::SpritePtr Cached(const std::string& key, Make make) {
    static std::map<std::string, engine::SpritePtr> cache;  // main thread only, like every scene builder
    engine::SpritePtr& sprite = cache[key];
    if (!sprite) sprite = make();
    return sprite;
}

// The chest of our "chest" icon with its lid thrown back and light spilling out, on the same
// 128 grid and in the same colours.
engine::SpritePtr MakeOpenChest(int px) {
    const float s = static_cast<float>(px) / 128.f;
    // Takes two opposite corners on the 128 grid and turns them into the centre and half sizes the
    // distance function wants, in pixels. The mouth, 12..116 by 38..60, has centre (64, 49) and
    // half sizes 52 and 11; at 192 pixels these become (96, 73.5), 78 and 16.5.
    auto box = [s](float x, float y, float x0, float y0, float x1, float y1, float r) {
        return art::RoundedBoxDistance({x, y}, {(x0 + x1) / 2 * s, (y0 + y1) / 2 * s}, (x1 - x0) / 2 * s,
                                       (y1 - y0) / 2 * s, r * s);
    };
    auto lid = [&](float x, float y) { return box(x, y, 18, 8, 110, 34, 10); };
    auto mouth = [&](float x, float y) { return box(x, y, 12, 38, 116, 60, 6); };
    auto body = [&](float x, float y) { return box(x, y, 12, 56, 116, 112, 8); };
    const float outline = 6 * s;

    art::PixelCanvas canvas(px, px);
    // The layers go from back to front. First comes the union of the three parts grown by 6 units
    // in navy; the parts painted next cover its inside and leave the rim. It also fills the 4-unit
    // gap between the lid, which ends at y 34, and the mouth, which starts at 38.
    canvas.Paint([&](float x, float y) {
        const float d = std::min({lid(x, y), mouth(x, y), body(x, y)}) - outline;
        return OUTLINE.WithAlpha(art::Coverage(d));
    });
    canvas.Paint([&](float x, float y) {
        // The lid's underside faces us: darker at the hinge.
        const Color c = engine::Lerp(WOOD_LIGHT, WOOD_DARK, std::clamp((y / s - 8) / 30, 0.f, 1.f));
        return c.WithAlpha(art::Coverage(lid(x, y)));
    });
    canvas.Paint([&](float x, float y) { return STRAP.WithAlpha(art::Coverage(box(x, y, 26, 9, 40, 34, 2))); });
    canvas.Paint([&](float x, float y) { return STRAP.WithAlpha(art::Coverage(box(x, y, 88, 9, 102, 34, 2))); });
    canvas.Paint([&](float x, float y) {
        // The open mouth, lit from the treasure inside.
        const float glow = std::clamp(1 - std::hypot(x / s - 64, (y / s - 52) * 2.2f) / 52, 0.f, 1.f);
        const Color c = engine::Lerp(INSIDE, Palette::GOLD_LIGHT, glow);
        return c.WithAlpha(art::Coverage(mouth(x, y)));
    });
    // Painted after the mouth, since the two boxes overlap between y 56 and 60 and the front wall
    // has to win there.
    canvas.Paint([&](float x, float y) { return WOOD.WithAlpha(art::Coverage(body(x, y))); });
    canvas.Paint([&](float x, float y) { return WOOD_DARK.WithAlpha(art::Coverage(box(x, y, 12, 96, 116, 112, 8))); });
    canvas.Paint([&](float x, float y) { return STRAP.WithAlpha(art::Coverage(box(x, y, 26, 58, 40, 112, 1))); });
    canvas.Paint([&](float x, float y) { return STRAP.WithAlpha(art::Coverage(box(x, y, 88, 58, 102, 112, 1))); });
    // The rim is a bar 5 units thick around y 58. Multiplying two coverages keeps what lies in
    // both shapes, so the bar stops at the chest's sides.
    canvas.Paint([&](float x, float y) {
        return OUTLINE.WithAlpha(art::Coverage(std::abs(y / s - 58) * s - 2.5f * s) *
                                 art::Coverage(box(x, y, 12, 40, 116, 112, 8)));
    });
    canvas.Paint([&](float x, float y) {
        const float plate = box(x, y, 52, 60, 76, 82, 5);
        return OUTLINE.WithAlpha(art::Coverage(plate - 2.5f * s));
    });
    canvas.Paint([&](float x, float y) { return STRAP.WithAlpha(art::Coverage(box(x, y, 52, 60, 76, 82, 5))); });
    canvas.Paint([&](float x, float y) {
        return OUTLINE.WithAlpha(art::Coverage(art::CircleDistance({x, y}, {64 * s, 70 * s}, 4 * s)));
    });
    return canvas.ToSprite();
}

engine::SpritePtr OpenChest(int px) {
    return Cached("open-chest:" + std::to_string(px), [px] { return MakeOpenChest(px); });
}

engine::SpritePtr MakeRays(int px, Color color) {
    const float n = static_cast<float>(px);
    return art::PaintSprite(px, px, [&](float x, float y) {
        const float dx = x - n / 2, dy = y - n / 2;
        const float r = std::hypot(dx, dy) / (n / 2);
        if (r >= 1) return color.WithAlpha(0);
        // The cosine runs through 12 periods in a full turn, hence twelve rays. Cubing narrows
        // them: a quarter period off the peak leaves 0.5 cubed, 0.125. Along the radius a ray
        // fades linearly, as the square root below undoes the square. Halfway out, the middle of a
        // ray has 0.5 + 0.07 = 0.57 alpha and the gap between two rays 0.07.
        const float ray = std::pow(0.5f + 0.5f * std::cos(12 * std::atan2(dy, dx)), 3.f);
        const float fade = (1 - r) * (1 - r);
        const float core = std::exp(-9 * r * r);  // a soft disc behind the icon
        return color.WithAlpha(std::clamp(ray * std::sqrt(fade) + core * 0.7f, 0.f, 1.f) * color.a);
    });
}

// The key holds just the size because the colour is fixed here; another colour needs its own key.
engine::SpritePtr Rays(int px) {
    return Cached("rays:" + std::to_string(px), [px] { return MakeRays(px, Palette::GOLD_LIGHT); });
}

// A key icon whose picture sits off its node's origin, each copy a little further round a
// golden-angle spiral: the icons of one burst fly the same path, and this fans them out.
engine::Prefab KeyPrefab() {
    // Held by a shared pointer so that copies of the prefab go on counting together: the chest and
    // cup openings receive the same prefab and continue one spiral.
    auto count = std::make_shared<int>(0);
    return [count] {
        auto node = Node::Create("Key");
        node->SetSizeDelta({ProgressLayout::KEY_ICON, ProgressLayout::KEY_ICON});
        // After 30 icons the spiral starts again. Icon 0 lies 6 units out, icon 1 is turned 137.5
        // degrees and lies 10 units out, at about (-7.4, 6.8), and icon 29 reaches 27.6. The
        // square root keeps the spacing roughly even from the middle to the rim.
        const int i = (*count)++ % 30;
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 6 + 22 * std::sqrt(static_cast<float>(i) / 30.f);
        AddPicture(node.get(), "Icon", {ProgressLayout::KEY_ICON, ProgressLayout::KEY_ICON},
                   {std::cos(angle) * radius, std::sin(angle) * radius, 0}, art::Icon("key", 96));
        return node;
    };
}

engine::Prefab CupOpeningPrefab() {
    return [] {
        const float size = ProgressLayout::OPENING_ICON;
        auto node = Node::Create("CupOpening");
        node->SetSizeDelta({size, size});
        AddPicture(node.get(), "LightBack", {size * 2.6f, size * 2.6f}, {}, Rays(256));
        AddPicture(node.get(), "CupNotAchieve", {size, size}, {}, art::Icon("cup", 192), CUP_NOT_EARNED);
        AddPicture(node.get(), "CupAchieved", {size, size}, {}, art::Icon("cup", 192));
        // The font size of 20 becomes 60 when the copy grows to scale 3. The label starts empty
        // and hidden.
        Node* label = AddLabel(node.get(), "LevelComplete", "", 20, {0, -66, 0}, Palette::TEXT_LIGHT, true, 320);
        label->SetActive(false);
        return node;
    };
}

// Builds one chest with two overlaid looks, wires both to its ChestHandler and shows the closed
// one. x is local to the bar.
Node* AddChest(Node* bar, const char* name, float x) {
    Node* chest = bar->CreateChild(name);
    chest->SetLocalPosition({x, 0, 0});
    chest->SetSizeDelta({ProgressLayout::CHEST_SIZE, ProgressLayout::CHEST_SIZE});
    auto* handler = chest->AddComponent<tenfold::ChestHandler>();
    const Vec2 size{ProgressLayout::CHEST_SIZE, ProgressLayout::CHEST_SIZE};
    handler->chestNotOpen = AddPicture(chest, "ChestNotOpen", size, {}, art::Icon("chest", 128));
    // Open: the open chest in a glow, so a glance tells it from a closed one.
    handler->chestOpened = AddPicture(chest, "ChestOpened", size * 1.7f, {}, art::Glow(128, Palette::GOLD_LIGHT));
    // The open chest hangs under the glow, so switching the glow's node shows or hides both.
    AddPicture(handler->chestOpened->node(), "Chest", size, {}, OpenChest(128));
    handler->chestOpened->node()->SetActive(false);
    return chest;
}

Node* BuildBar(Node* canvas, tenfold::ProgressController*& controller) {
    Node* bar = canvas->CreateChild("LevelProgress");
    bar->SetLocalPosition(ProgressLayout::BAR);
    const float width = ProgressLayout::TRACK_RIGHT - ProgressLayout::TRACK_LEFT;
    const float height = ProgressLayout::TRACK_HEIGHT;
    bar->SetSizeDelta({width, height});
    // The track is not centred on the bar's node, since it runs from -467 to 386.5: it is 853.5
    // wide with its middle at -40.25. The chests and the cup keep bar coordinates.
    const Vec3 centre{(ProgressLayout::TRACK_LEFT + ProgressLayout::TRACK_RIGHT) / 2, 0, 0};
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    engine::Image* track =
        AddPicture(bar, "Track", {width + 8, height + 8}, centre,
                   art::RoundedRect(w + 8, h + 8, (h + 8) / 2, Palette::PANEL_DARK, Palette::PANEL_BORDER, 3));
    engine::Image* fill =
        AddPicture(track->node(), "Fill", {width, height}, {}, art::RoundedRect(w, h, h / 2, Palette::GOLD));
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;

    auto* slider = bar->AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->fillRect = fill->node();
    controller = bar->AddComponent<tenfold::ProgressController>();
    // The position comes from the opening animation's own constant, so the opening starts where
    // the chest stands. Changing it here alone would part the two.
    controller->chest1 = AddChest(bar, "Chest1", tenfold::ChestProgressOpenAnimation::CHEST1_START.x)
                             ->GetComponent<tenfold::ChestHandler>();
    controller->chest2 = AddChest(bar, "Chest2", tenfold::ChestProgressOpenAnimation::CHEST2_START.x)
                             ->GetComponent<tenfold::ChestHandler>();

    Node* cup = bar->CreateChild("Cup");
    cup->SetLocalPosition(tenfold::CupProgressOpenAnimation::CUP_START);
    cup->SetSizeDelta({ProgressLayout::CUP_SIZE, ProgressLayout::CUP_SIZE});
    auto* cupHandler = cup->AddComponent<tenfold::CupHandler>();
    const Vec2 cupSize{ProgressLayout::CUP_SIZE, ProgressLayout::CUP_SIZE};
    cupHandler->cupNotAcheive = AddPicture(cup, "CupNotAcheive", cupSize, {}, art::Icon("cup", 128), CUP_NOT_EARNED);
    engine::Image* earned = AddPicture(cup, "CupAcheived", cupSize * 1.6f, {}, art::Glow(128, Palette::GOLD_LIGHT));
    AddPicture(earned->node(), "Cup", cupSize, {}, art::Icon("cup", 128));
    cupHandler->cupAcheived = earned;
    earned->node()->SetActive(false);
    controller->cup = cupHandler;
    return bar;
}

// Both opening animations share one node placed at the bar's origin, so bar-local positions hold
// for it too: the centre (0, -590) lies at canvas y 670 - 590 = 80.
Node* BuildOpenings(Node* canvas, Node* keyTarget) {
    Node* effects = canvas->CreateChild("ProgressEffects");
    effects->SetLocalPosition(ProgressLayout::BAR);
    if (keyTarget == nullptr) {
        keyTarget = canvas->CreateChild("KeyTarget");
        keyTarget->SetLocalPosition(ProgressLayout::KEY_COUNTER);
    }

    auto* chest = effects->AddComponent<tenfold::ChestProgressOpenAnimation>();
    chest->chest = ChestOpeningPrefab();
    auto* cup = effects->AddComponent<tenfold::CupProgressOpenAnimation>();
    cup->cup = CupOpeningPrefab();
    const engine::Prefab key = KeyPrefab();
    for (tenfold::ProgressOpenAnimation* opening :
         {static_cast<tenfold::ProgressOpenAnimation*>(chest), static_cast<tenfold::ProgressOpenAnimation*>(cup)}) {
        opening->followObject = effects;
        opening->centerPosition = ProgressLayout::OPENING_CENTER;
        opening->key = key;
        opening->targetKeyObject = keyTarget;
    }
    return effects;
}

tenfold::CaseButton* BuildCaseButton(Node* canvas) {
    Node* button = canvas->CreateChild("CaseButton");
    button->SetLocalPosition(ProgressLayout::CASE_BUTTON);
    button->SetSizeDelta(ProgressLayout::CASE_BUTTON_SIZE);
    Node* light = AddRays(button, "LightBack", ProgressLayout::CASE_BUTTON_SIZE.x * 1.25f);
    button->AddComponent<engine::Graphic>();  // the touch area: the whole pill
    Node* look = AddCaseLook(button, ProgressLayout::CASE_BUTTON_SIZE);
    auto* handler = button->AddComponent<tenfold::CaseButton>();
    handler->lightBack = light;
    // The text is found by the name AddCaseLook gives it and used without a check, so the two
    // names must match.
    handler->keyNumber = look->GetChildWithName("KeyNumber")->GetComponent<engine::Text>();

    Node* opening = canvas->CreateChild("OpenCaseHandler");
    auto* open = opening->AddComponent<tenfold::OpenCaseHandler>();
    open->caseStartPosition = button;
    open->centerPosition = ProgressLayout::CASE_OPENING_CENTER;
    open->dim = DimPrefab();
    open->chest = ChestOpeningPrefab();
    open->rotateObject = CaseRewardPrefab();
    handler->openCaseHandler = open;
    return handler;
}

}  // namespace

engine::Node* AddRays(engine::Node* parent, const char* name, float size) {
    Node* light = AddPicture(parent, name, {size, size}, {}, Rays(256))->node();
    light->SetActive(false);
    return light;
}

// Everything scales with the given size. At 170 by 84 the corners have radius 28, the icon is 47
// units at y 13.4 and the label uses font 21.8 at y -25.2 within 156 units.
engine::Node* AddCaseLook(engine::Node* button, engine::Vec2 size) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    Node* pill =
        AddPicture(button, "Look", size, {}, art::RoundedRect(w, h, h / 3, Palette::PANEL, Palette::GOLD, 4))->node();
    const float icon = size.y * 0.56f;
    AddPicture(pill, "Icon", {icon, icon}, {0, size.y * 0.16f, 0}, art::Icon("chest", 128));
    AddLabel(pill, "KeyNumber", "Keys: 0/20", size.y * 0.26f, {0, -size.y * 0.3f, 0}, Palette::TEXT_LIGHT, true,
             size.x - 14);
    return pill;
}

engine::Prefab ChestOpeningPrefab() {
    return [] {
        const float size = ProgressLayout::OPENING_ICON;
        auto node = Node::Create("ChestOpening");
        node->SetSizeDelta({size, size});
        AddPicture(node.get(), "LightBack", {size * 2.6f, size * 2.6f}, {}, Rays(256));
        AddPicture(node.get(), "ChestNotOpen", {size, size}, {}, art::Icon("chest", 192));
        AddPicture(node.get(), "ChestOpened", {size, size}, {}, OpenChest(192));
        return node;
    };
}

engine::Prefab CaseRewardPrefab() {
    return [] {
        auto node = Node::Create("CaseReward");
        node->SetSizeDelta({90, 44});
        AddPicture(node.get(), "RotateIcon", {40, 40}, {-22, 0, 0}, art::Icon("rotate", 96));
        AddLabel(node.get(), "Text", "+5", 30, {22, 0, 0}, Palette::GOLD_LIGHT, true, 50);
        return node;
    };
}

engine::Prefab DimPrefab() {
    return [] {
        auto node = Node::Create("Dim");
        node->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
        node->AddComponent<engine::Image>(nullptr, Palette::OVERLAY);  // a raycast target: it blocks
        return node;
    };
}

ProgressNodes BuildProgress(engine::Node* canvas, engine::Node* keyTarget) {
    ProgressNodes out;
    out.bar = BuildBar(canvas, out.progress);
    out.caseButton = BuildCaseButton(canvas);
    // Beneath the tray in draw order, like the rotate button: where a piece's touch area reaches
    // over the bottom row, the piece takes the press.
    if (Node* tray = canvas->GetChildWithName("ShapeStorage")) {
        // Taking the tray's index slips the button in just before it; without a tray the button
        // keeps the place it was created at.
        out.caseButton->node()->SetSiblingIndex(tray->GetSiblingIndex());
    }
    // Built last, so the openings' node follows the tray and the case button in draw order.
    out.effects = BuildOpenings(canvas, keyTarget);
    return out;
}

}  // namespace scenes
