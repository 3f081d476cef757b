/*
 * Assembles the home screen's own nodes under the canvas: the top bar, the title with the
 * best-score panel and block row, and the play button. The three public builders share no state
 * and only read positions and sizes from HomeLayout. Each parents its nodes to the canvas, and
 * children take coordinates relative to their own parent's centre. Creation order matters, because
 * later siblings draw over earlier ones. Live values are not computed here: labels start at "0"
 * and components fill them in.
 */
#include "scenes/ShellBuilder.h"

#include <string>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scoring/HighScore.h"
#include "game/shell/CommonButton.h"
#include "game/shell/HomePlayAction.h"
#include "game/shell/PopupManager.h"
#include "scenes/ButtonKit.h"
#include "scenes/SceneKit.h"
#include "scenes/art/Art.h"

namespace scenes {
namespace {

using art::Palette;
using engine::Color;
using engine::Node;
using engine::Vec2;

// The node of a picture that takes no touches.
engine::Node* Picture(engine::Node* parent, const std::string& name, engine::Vec2 size, engine::Vec3 position,
                      engine::SpritePtr sprite, engine::Color color = engine::Color::White()) {
    return AddPicture(parent, name, size, position, std::move(sprite), color)->node();
}

// Sizes and radius are cut to whole numbers for the drawn picture, so fractional layout values
// would lose their fraction here.
engine::SpritePtr Panel(Vec2 size, float radius) {
    return art::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), static_cast<int>(radius),
                            Palette::PANEL_DARK, Palette::PANEL_BORDER, 4);
}

// A screen whose popup comes with a later version: the button says so rather than doing nothing.
void NotAvailableYet(tenfold::CommonButton* button, const std::string& screen, const std::string& notice) {
    // The strings are captured by value because the listener runs long after this call's arguments
    // are gone.
    button->onClick.AddListener([screen, notice] {
        engine::Log::Info(screen + ": not available yet");
        // The manager is looked up at click time, not at build time; with none present the click
        // is only logged.
        if (tenfold::PopupManager* popups = tenfold::PopupManager::instance) popups->ShowNotification(notice);
    });
}

}  // namespace

engine::Text* BuildHomeTopBar(Node* canvas) {
    NotAvailableYet(
        AddIconButton(canvas, "SettingsButton", "gear", HomeLayout::ROUND_BUTTON, HomeLayout::SETTINGS_BUTTON),
        "Settings", "Settings are coming soon.");
    NotAvailableYet(
        AddIconButton(canvas, "LeaderboardButton", "trophy", HomeLayout::ROUND_BUTTON, HomeLayout::LEADERBOARD_BUTTON),
        "Leaderboard", "The leaderboard is coming soon.");

    const Vec2 pill = HomeLayout::KEYS_PILL;
    // A radius of half the height makes the ends full half circles: 92 / 2 = 46.
    Node* keys = Picture(canvas, "KeysCounter", pill, HomeLayout::KEYS_COUNTER, Panel(pill, pill.y / 2));
    const float icon = pill.y - 20;
    // Positions are centres, measured from the pill's centre. For the 200 x 92 pill the icon is 72
    // wide and sits at -100 + 36 + 12 = -52, leaving 12 units to the left edge.
    const float iconX = -pill.x / 2 + icon / 2 + 12;
    Picture(keys, "KeyIcon", {icon, icon}, {iconX, 0, 0}, art::Icon("key", 96));
    const float textLeft = iconX + icon / 2 + 4;
    // The text takes what is left up to an 18 unit right margin: it starts at -12, is 100 - 18 +
    // 12 = 94 wide, and so is centred at 35.
    const float textWidth = pill.x / 2 - 18 - textLeft;
    Node* label = AddLabel(keys, "KeyUI", "0", HomeLayout::KEYS_FONT, {textLeft + textWidth / 2, 0, 0},
                           Palette::GOLD_LIGHT, true, textWidth);
    return label->GetComponent<engine::Text>();
}

void BuildHomeTitle(Node* canvas) {
    AddLabel(canvas, "Title", "TENFOLD", HomeLayout::TITLE_FONT, HomeLayout::TITLE, Palette::TEXT_LIGHT, true);

    const Vec2 panel = HomeLayout::BEST_SCORE_PANEL;
    Node* best = Picture(canvas, "HighScore", panel, HomeLayout::BEST_SCORE, Panel(panel, 40));
    const float icon = 96;
    const float iconX = -panel.x / 2 + icon / 2 + 30;
    Picture(best, "Trophy", {icon, icon}, {iconX, 0, 0}, art::Icon("trophy", 128));
    const float textLeft = iconX + icon / 2 + 16;
    const float textWidth = panel.x / 2 - 30 - textLeft;
    // Same scheme as the keys pill: with the 560 wide panel the icon is at -202, the text starts
    // at -138 and is 388 wide, so both lines centre on 56.
    const float textX = textLeft + textWidth / 2;
    AddLabel(best, "BestLabel", "BEST", 36, {textX, 36, 0}, Palette::TEXT_MUTED, true, textWidth);
    Node* score = AddLabel(best, "HighScoreText", "0", HomeLayout::BEST_SCORE_FONT, {textX, -18, 0},
                           Palette::GOLD_LIGHT, true, textWidth);
    // The best score as the game shows it: filled when the record loads.
    best->AddComponent<tenfold::HighScore>()->highScore = score->GetComponent<engine::Text>();

    // A row of blocks in the piece colours: the board's look, in little.
    const int count = 7;
    const float step = HomeLayout::BLOCK + 6;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x = 0: with a step of 76 the seven blocks run from -228 to 228. Each
        // index also picks a colour, so count must not exceed the entries in BLOCKS.
        const float x = (static_cast<float>(i) - (count - 1) / 2.f) * step;
        Picture(canvas, "Block" + std::to_string(i), {HomeLayout::BLOCK, HomeLayout::BLOCK},
                {x, HomeLayout::BLOCK_ROW_Y, 0}, art::Block(art::Palette::BLOCKS[static_cast<std::size_t>(i)], 96));
    }
}

Node* BuildHomePlayButton(Node* canvas) {
    const Vec2 size = HomeLayout::PLAY_BUTTON_SIZE;
    // The glow is a sibling created before the button, so it stays behind it; it reaches 130 units
    // past each side and 110 past top and bottom.
    Picture(canvas, "PlayGlow", {size.x + 260, size.y + 220}, HomeLayout::PLAY_BUTTON,
            art::Glow(256, Palette::BUTTON_PRIMARY.WithAlpha(0.45f)));
    Node* node = canvas->CreateChild("PlayButton");
    node->SetSizeDelta(size);
    node->SetLocalPosition(HomeLayout::PLAY_BUTTON);
    const ButtonFaces faces = AddButtonFaces(node, {Palette::BUTTON_PRIMARY, Palette::BUTTON_PRIMARY_BORDER, 0, 8});
    // Added after the faces so that the word draws over them; the width leaves 60 units free on
    // each side.
    AddLabel(node, "Label", "PLAY", HomeLayout::PLAY_FONT, {0, 4, 0}, Palette::TEXT_LIGHT, true, size.x - 120);
    auto* play = node->AddComponent<tenfold::HomePlayAction>();
    play->normalImage = faces.normal->GetComponent<engine::Image>();
    play->clickedImage = faces.clicked->GetComponent<engine::Image>();
    return node;
}

}  // namespace scenes
