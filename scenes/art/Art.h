#pragma once
// The game's art, made in code: blocks, panels, glows, circles, and our own SVG icons.
//
// Every function returns a shared, immutable sprite and makes it once per distinct set of
// arguments (colours compare by their 8-bit channels), so scene builders may call them freely
// while building a screen. Sprites are drawn with straight alpha and anti-aliased edges; draw
// them with an Image colour of white to see them as designed, or tint them (the tint multiplies).
// Sizes are in pixels of the sprite; the node's size decides how large it is drawn, so a sprite
// made at the canvas size (1080 x 1920 units) stays crisp at every window size up to that.
// Main thread only, like the rest of the scene code.
#include <array>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace scenes::art {

// Named colours of the game. Blocks are warm and vivid so they pop on the deep-blue board;
// the board's own squares stay dark and cool so that pieces, previews and clears read at a glance.
struct Palette {
    // Piece colours.
    static constexpr engine::Color RED = engine::Color::Hex(0xf2464b);
    static constexpr engine::Color ORANGE = engine::Color::Hex(0xff8a1f);
    static constexpr engine::Color YELLOW = engine::Color::Hex(0xffc928);
    static constexpr engine::Color LIME = engine::Color::Hex(0x8fd63a);
    static constexpr engine::Color GREEN = engine::Color::Hex(0x2fc46f);
    static constexpr engine::Color CYAN = engine::Color::Hex(0x22c3e8);
    static constexpr engine::Color BLUE = engine::Color::Hex(0x4a86ff);
    static constexpr engine::Color PURPLE = engine::Color::Hex(0xa45cf5);
    static constexpr engine::Color PINK = engine::Color::Hex(0xff5ca8);
    // The piece colours in a fixed order, for picking by index.
    static constexpr std::array<engine::Color, 9> BLOCKS = {RED, ORANGE, YELLOW, LIME, GREEN, CYAN, BLUE, PURPLE, PINK};

    // Screen and board.
    static constexpr engine::Color BACKGROUND = engine::Color::Hex(0x16205a);       // deep blue, whole screen
    static constexpr engine::Color BACKGROUND_DEEP = engine::Color::Hex(0x0d1440);  // gradient foot, vignettes
    static constexpr engine::Color BOARD_PANEL = engine::Color::Hex(0x0c1338);      // frame behind the squares
    static constexpr engine::Color BOARD_BORDER = engine::Color::Hex(0x2c3a8c);     // rim of the board panel
    static constexpr engine::Color SQUARE_EMPTY = engine::Color::Hex(0x1d2a6e);     // an empty board square

    // Board square states.
    static constexpr engine::Color SQUARE_HOVER = engine::Color::Hex(0x5d73d9);         // under a held piece
    static constexpr engine::Color SQUARE_LINE_PREVIEW = engine::Color::Hex(0xffe27a);  // a line about to clear
    static constexpr engine::Color SQUARE_OCCUPIED = engine::Color::Hex(0x4a86ff);      // placed, before its colour
    static constexpr engine::Color SQUARE_DEAD = engine::Color::Hex(0x6b7089);          // game over grey-out

    // Text.
    static constexpr engine::Color TEXT_LIGHT = engine::Color::Hex(0xfff6e3);
    static constexpr engine::Color TEXT_MUTED = engine::Color::Hex(0x9aa8e6);
    static constexpr engine::Color TEXT_DARK = engine::Color::Hex(0x1b1d3a);  // on gold or light buttons

    // Accents.
    static constexpr engine::Color GOLD = engine::Color::Hex(0xffb627);
    static constexpr engine::Color GOLD_LIGHT = engine::Color::Hex(0xffd970);
    static constexpr engine::Color GOLD_DARK = engine::Color::Hex(0xc97a0a);

    // Panels (dialogs, bars, the tray).
    static constexpr engine::Color PANEL = engine::Color::Hex(0x223082);
    static constexpr engine::Color PANEL_DARK = engine::Color::Hex(0x111a4d);
    static constexpr engine::Color PANEL_BORDER = engine::Color::Hex(0x4658c4);
    static constexpr engine::Color OVERLAY = engine::Color::Hex(0x060a22, 0.72f);  // dims the screen

    // Buttons.
    static constexpr engine::Color BUTTON_PRIMARY = engine::Color::Hex(0x2fc46f);  // go on, play, revive
    static constexpr engine::Color BUTTON_PRIMARY_BORDER = engine::Color::Hex(0x1c8a4a);
    static constexpr engine::Color BUTTON_SECONDARY = engine::Color::Hex(0x4a86ff);
    static constexpr engine::Color BUTTON_SECONDARY_BORDER = engine::Color::Hex(0x2a55c0);
    static constexpr engine::Color BUTTON_DANGER = engine::Color::Hex(0xf2464b);
    static constexpr engine::Color BUTTON_DANGER_BORDER = engine::Color::Hex(0xa82330);
    static constexpr engine::Color BUTTON_DISABLED = engine::Color::Hex(0x4b5278);
};

// A rounded, bevelled block px x px: light top-left bevel, darker bottom-right, a soft inner
// highlight and a transparent margin of about 2% so neighbours never touch.
engine::SpritePtr Block(engine::Color base, int px = 96);

// A rounded rectangle w x h with anti-aliased edges; the border (if borderPx > 0 and its colour
// is not clear) is drawn inside the w x h box. radius is clamped to half the shorter side.
engine::SpritePtr RoundedRect(int w, int h, int radius, engine::Color fill,
                              engine::Color border = engine::Color::Clear(), int borderPx = 0);

// A sprite made in code laid over a solid backdrop: the same picture with no transparent pixel
// left. The renderer copies opaque sprites without blending, so art that always sits on one flat
// colour (board squares on the board panel, the panel on the screen) draws much faster.
engine::SpritePtr Opaque(const engine::SpritePtr& sprite, engine::Color backdrop);

// One of our icons rasterised at px x px: "key", "chest", "cup", "rotate", "hand", "star",
// "gear", "trophy", "home", "replay", "sound", "music". An unknown name logs one line (once per
// name) and returns a neutral fallback: a muted rounded square.
engine::SpritePtr Icon(std::string_view name, int px);

// A soft radial glow px x px: colour at the centre, fading smoothly to clear at the edge.
engine::SpritePtr Glow(int px, engine::Color color);

// A filled, anti-aliased circle px x px.
engine::SpritePtr Circle(int px, engine::Color color);

}  // namespace scenes::art
