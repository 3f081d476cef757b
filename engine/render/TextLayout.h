#pragma once
// Portable text layout, in the pixels of the raster a label is set in:
//   TextSizing        the raster's line height for a label at its on-screen scale, and its wrap width
//   LayOutText        where lines break and where each line sits in the laid-out block
//   ShrinkToFit       the smaller line height at which a block fits its box
//   PlaceInBox        where the block sits in the label's box for its alignment
//   MeasureLines      the unwrapped size a label asks for
// A backend rasterises the lines of a TextBlock at their offsets; nothing here needs a font file.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextMeasurer.h"

namespace engine {

enum class HorizontalAlign : std::uint8_t { Left, Center, Right };
enum class VerticalAlign : std::uint8_t { Upper, Middle, Lower };

HorizontalAlign HorizontalOf(TextAlign align);
VerticalAlign VerticalOf(TextAlign align);

// Line heights above this many pixels are rasterised at this size and scaled up.
constexpr int MAX_TEXT_PIXELS = 400;

struct TextSizing {
    int pixels = 0;  // line height of the raster, 1..MAX_TEXT_PIXELS
    float unit = 0;  // local units per raster pixel
    int wrap = 0;    // wrap width in raster pixels; 0 = lines break only at newlines
};

// pixelsPerUnit: screen pixels per local unit along the text's vertical axis (> 0). The raster
// keeps `unit` when a label is shrunk, so a shrunk label stays as sharp as the unshrunk one.
TextSizing SizeText(const TextStyle& style, float pixelsPerUnit, float boxWidth);

struct TextLine {
    std::string_view text;  // views the laid-out string
    int x = 0;              // left of the line's box in the block (below 0: cut at the block's edge)
    int y = 0;              // top of the line's box in the block
    int width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;  // empty: nothing to draw
    int width = 0;
    int height = 0;
    // Several lines (a newline or a wrap width): rows lineSkip apart, each line placed by the
    // alignment. Otherwise the one line is the block.
    bool multiLine = false;
};

// Breaks `text` into lines. Lines always break at '\n'. With wrapWidth > 0 a line also ends where
// the next character would pass wrapWidth: just after the last space or tab before that point
// (the space stays at the line's end), or inside a word that has none, never before its first
// character. A wrapped block is wrapWidth wide, except a single left-aligned line, which keeps
// its own width (at most wrapWidth); an unwrapped one is as wide as its widest line. Rows are
// lineSkip apart; the first is at least lineSkip tall. Text with no width, or only newlines
// without a wrap width, lays out to nothing.
TextBlock LayOutText(std::string_view text, const TextFont& font, int wrapWidth, HorizontalAlign align,
                     TextMeasurer& measurer);

// Steps a label's line height down until its block fits the box (in local units, half a unit of
// slack), in proportion to the overflow, never below 1 pixel and at most 8 times. blockAt(pixels)
// gives the block's size in pixels at a line height; a 0 x 0 block counts as fitting. Returns the
// line height to draw at.
template <class BlockAt>
int ShrinkToFit(int pixels, float unit, Vec2 box, BlockAt blockAt) {
    for (int tries = 0; tries < 8 && pixels > 1; ++tries) {
        const TextExtent size = blockAt(pixels);
        const float width = static_cast<float>(size.width) * unit, height = static_cast<float>(size.height) * unit;
        if (width <= box.x + 0.5f && height <= box.y + 0.5f) break;
        const float f = std::min(box.x / width, box.y / height);
        pixels = std::clamp(static_cast<int>(static_cast<float>(pixels) * f), 1, pixels - 1);
    }
    return pixels;
}

// The rectangle (local units, y up) a block of `size` local units takes in `box` for an alignment.
Rect PlaceInBox(Vec2 size, const Rect& box, TextAlign align);

// Widest line and total height in pixels of `text` broken only at newlines, every '\n' starting
// a line (a trailing one adds an empty line): what a label needs before any wrapping.
TextExtent MeasureLines(std::string_view text, const TextFont& font, TextMeasurer& measurer);

}  // namespace engine
