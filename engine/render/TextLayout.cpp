/*
 * Cuts a string into lines and works out where each one sits, in whole raster pixels, with all
 * glyph sizes asked of the TextMeasurer passed in. SizeText comes first: its pixel height selects
 * the font and its wrap width goes to LayOutText, whose block, scaled back to local units, is what
 * PlaceInBox aligns. No state is kept between calls. The lines are views, so the caller's string
 * must outlive the block.
 */
#include "engine/render/TextLayout.h"

#include <cmath>

namespace engine {
namespace {

// Decodes the code point at text[i] and moves i past it. A byte that does not start a valid
// sequence counts as one character of its own, as the rasteriser counts it.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 1;
    char32_t c = lead;
    if (lead >= 0xf0 && lead < 0xf8) {
        length = 4;
        c = lead & 0x07u;
    } else if (lead >= 0xe0) {
        // Leads of 0xf8 and above also land in this branch; length 1 sends them to the single-byte
        // return below.
        length = lead < 0xf0 ? 3 : 1;
        c = lead & 0x0fu;
    } else if (lead >= 0xc0) {
        length = 2;
        c = lead & 0x1fu;
    }
    // Covers ASCII, stray continuation bytes and a sequence cut off by the end of the text, so the
    // loop below cannot read past it.
    if (length == 1 || i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return lead;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        // Only the lead is consumed on a bad continuation byte: E2 82 41 yields E2, then 82, then
        // 'A', three characters.
        if ((next & 0xc0u) != 0x80u) {
            ++i;
            return lead;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        c = (c << 6) | (next & 0x3fu);
    }
    i += static_cast<std::size_t>(length);
    return c;
}

// Where a wrapped line may end. A carriage return is a space here: only '\n' forces a break.
bool IsBreakable(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

HorizontalAlign HorizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft: return HorizontalAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight: return HorizontalAlign::Right;
        default: return HorizontalAlign::Center;
    }
}

VerticalAlign VerticalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight: return VerticalAlign::Upper;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight: return VerticalAlign::Lower;
        default: return VerticalAlign::Middle;
    }
}

TextSizing SizeText(const TextStyle& style, float pixelsPerUnit, float boxWidth) {
    TextSizing s;
    // At fontSize 48 and 0.5 pixels per unit this gives 24 pixels, so unit is 2 and a box 100 wide
    // wraps at 50. At 10 pixels per unit, 480 is clamped to 400 and unit becomes 0.12, which keeps
    // the on-screen size.
    s.pixels = std::clamp(static_cast<int>(std::lround(style.fontSize * pixelsPerUnit)), 1, MAX_TEXT_PIXELS);
    s.unit = style.fontSize / static_cast<float>(s.pixels);
    // A box narrower than one raster pixel still gets 1, since 0 would turn wrapping off.
    s.wrap = style.wrap ? std::max(1, static_cast<int>(boxWidth / s.unit)) : 0;
    return s;
}

TextBlock LayOutText(std::string_view text, const TextFont& font, int wrapWidth, HorizontalAlign align,
                     TextMeasurer& measurer) {
    TextBlock block;
    const TextExtent whole = measurer.Extent(text, font);
    if (whole.width <= 0) return block;
    block.multiLine = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    if (!block.multiLine) {
        block.lines.push_back({text, 0, 0, whole.width});
        block.width = whole.width;
        block.height = whole.height;
        return block;
    }

    std::size_t start = 0;
    do {
        const std::string_view rest = text.substr(start);
        // The line may hold this many characters; 0 = no limit.
        const int fitting = wrapWidth > 0 ? std::max(1, measurer.FittingChars(rest, font, wrapWidth)) : 0;
        std::size_t i = 0;
        std::size_t end = std::string_view::npos;    // the line's end, when cut at a newline
        std::size_t after = std::string_view::npos;  // just past the last place a line may end
        int chars = 0;
        while (i < rest.size()) {
            const std::size_t at = i;
            const char32_t c = NextCodePoint(rest, i);
            ++chars;
            // With a wrap width any blank is remembered as a possible line end; without one only a
            // newline is.
            if (wrapWidth > 0 ? IsBreakable(c) : c == '\n') {
                after = i;
                if (c == '\n') {
                    end = at;
                    break;
                }
            }
            if (chars == fitting) break;
        }
        std::size_t next = i;
        // Falls back to the last blank only when text remains; otherwise the rest fits whole. "ab
        // cd" with room for 4 characters stops after 'c' at i = 4, goes back to 3, and gives "ab "
        // and "cd".
        if (after != std::string_view::npos && i < rest.size()) next = after;
        if (end == std::string_view::npos) end = next;
        block.lines.push_back({rest.substr(0, end), 0, 0, 0});
        // Skips past the newline that end left out of the line. A trailing newline therefore adds
        // no empty line here, unlike in MeasureLines.
        start += next;
    } while (start < text.size());

    const int lineSkip = measurer.LineSkip(font);
    for (TextLine& line : block.lines) line.width = measurer.Extent(line.text, font).width;
    if (wrapWidth > 0) {
        const bool ownWidth = block.lines.size() == 1 && align == HorizontalAlign::Left;
        block.width = ownWidth ? std::min(wrapWidth, whole.width) : wrapWidth;
    } else if (block.lines.size() > 1) {
        for (const TextLine& line : block.lines) block.width = std::max(block.width, line.width);
        if (block.width == 0) return {};  // newlines only
    } else {
        block.width = whole.width;
    }
    // With a text height of 20, a lineSkip of 24 and three lines, this is 24 + 48 = 72.
    block.height = std::max(whole.height, lineSkip) + lineSkip * static_cast<int>(block.lines.size() - 1);
    for (std::size_t n = 0; n < block.lines.size(); ++n) {
        TextLine& line = block.lines[n];
        line.y = static_cast<int>(n) * lineSkip;
        // Centres are halved separately, so lines whose widths differ by one pixel share a centre
        // column. A line wider than the block reaches past its left edge and is cut there.
        if (align == HorizontalAlign::Right) line.x = block.width - line.width;
        if (align == HorizontalAlign::Center) line.x = block.width / 2 - line.width / 2;
    }
    return block;
}

Rect PlaceInBox(Vec2 size, const Rect& box, TextAlign align) {
    // Starts centred on both axes; each axis is then overridden on its own, so Middle and Center
    // need no case.
    Rect r{box.x + (box.w - size.x) * 0.5f, box.y + (box.h - size.y) * 0.5f, size.x, size.y};
    const HorizontalAlign h = HorizontalOf(align);
    if (h == HorizontalAlign::Left) r.x = box.x;
    if (h == HorizontalAlign::Right) r.x = box.x + box.w - size.x;
    const VerticalAlign v = VerticalOf(align);
    if (v == VerticalAlign::Upper) r.y = box.y + box.h - size.y;
    if (v == VerticalAlign::Lower) r.y = box.y;
    return r;
}

TextExtent MeasureLines(std::string_view text, const TextFont& font, TextMeasurer& measurer) {
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= lets a trailing newline count: "a\n" comes round again with start at the size and
    // makes 2 lines. Empty text makes 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) widest = std::max(widest, measurer.Extent(text.substr(start, end - start), font).width);
        ++lines;
        start = end + 1;
    }
    return {widest, measurer.FontHeight(font) + (lines - 1) * measurer.LineSkip(font)};
}

}  // namespace engine
