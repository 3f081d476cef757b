#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

// Every code point is half the line height wide ('\n' none); rows are 1.2 line heights apart.
class FixedWidthMeasurer final : public TextMeasurer {
public:
    // When false, Extent reports an empty size, which is how the layout learns that no text can be
    // set.
    bool hasFont = true;

    TextExtent Extent(std::string_view text, const TextFont& font) override {
        if (!hasFont) return {};
        int width = 0;
        ForEachChar(text, [&](bool newline) { width += newline ? 0 : Glyph(font); });
        return {width, font.pixels};
    }
    // Returns a count of code points, not bytes. With 10-pixel glyphs and a limit of 35, the
    // widths 10, 20 and 30 fit and 40 does not, so the answer is 3.
    int FittingChars(std::string_view text, const TextFont& font, int maxWidth) override {
        int width = 0, count = 0;
        bool full = false;
        ForEachChar(text, [&](bool newline) {
            // ForEachChar cannot be stopped early, so this flag ignores the rest. Without it a
            // newline after the cut, having no width, would still be counted.
            if (full) return;
            const int next = width + (newline ? 0 : Glyph(font));
            if (next > maxWidth) {
                full = true;
                return;
            }
            width = next;
            ++count;
        });
        return count;
    }
    int FontHeight(const TextFont& font) override { return font.pixels; }
    int LineSkip(const TextFont& font) override { return font.pixels * 6 / 5; }

private:
    static int Glyph(const TextFont& font) { return font.pixels / 2; }
    template <class Fn>
    static void ForEachChar(std::string_view text, Fn fn) {
        for (char c : text) {
            // UTF-8 continuation bytes have the top bits 10 and are skipped, so the two bytes c3
            // a9 make one call.
            if ((static_cast<unsigned char>(c) & 0xc0u) != 0x80u) fn(c == '\n');
        }
    }
};

constexpr TextFont FONT{20, false};  // glyphs 10 pixels wide, rows 24 apart

std::vector<std::string> LinesOf(const TextBlock& block) {
    std::vector<std::string> lines;
    for (const TextLine& line : block.lines) lines.emplace_back(line.text);
    return lines;
}

}  // namespace

TEST(TextLayout, BreaksLinesAtSpacesInsideWordsAndAtNewlines) {
    struct Case {
        const char* name;
        const char* text;
        // In pixels; 0 turns wrapping off.
        int wrap;
        std::vector<std::string> lines;
        int width, height;
    };
    // With a wrap of 65, six glyphs of "aaa bbb ccc" fit, and the break moves back to just after
    // the space, giving "aaa ". Wrapped blocks here report the box width, 65, not that of their
    // longest line. Heights are 24 per line, except that a single unwrapped line without a newline
    // is only the font's 20.
    const Case cases[] = {
        {"one line, no wrap", "Score 120", 0, {"Score 120"}, 90, 20},
        {"at the last space that fits; the space ends the line", "aaa bbb ccc", 65, {"aaa ", "bbb ", "ccc"}, 65, 72},
        {"everything fits", "aaa bbb", 70, {"aaa bbb"}, 70, 24},
        {"a word longer than the box is cut", "abcdefgh ij", 35, {"abc", "def", "gh ", "ij"}, 35, 96},
        {"a box narrower than a character still takes one", "ab", 5, {"a", "b"}, 5, 48},
        {"whole code points only",
         "\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9",
         35,
         {"\xc3\xa9\xc3\xa9 ", "\xc3\xa9\xc3\xa9"},
         35,
         48},
        {"newlines", "one\ntwo three", 0, {"one", "two three"}, 90, 48},
        {"a blank line is kept", "a\n\nb", 0, {"a", "", "b"}, 10, 72},
        {"a trailing newline adds no line", "a\n", 0, {"a"}, 10, 24},
        {"newlines and wrapping together", "ab cd\nef gh", 35, {"ab ", "cd", "ef ", "gh"}, 35, 96},
        {"empty text", "", 35, {}, 0, 0},
        {"newlines only, unwrapped", "\n\n", 0, {}, 0, 0},
    };
    FixedWidthMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextBlock block = LayOutText(c.text, FONT, c.wrap, HorizontalAlign::Center, measurer);
        EXPECT_EQ(LinesOf(block), c.lines);
        EXPECT_EQ(block.width, c.width);
        EXPECT_EQ(block.height, c.height);
        // Rows start at 0, 24, 48 and so on, blank lines included.
        for (std::size_t i = 0; i < block.lines.size(); ++i) EXPECT_EQ(block.lines[i].y, static_cast<int>(i) * 24);
    }
    // Comes last because the measurer is shared and stays without a font from here on.
    measurer.hasFont = false;
    EXPECT_TRUE(LayOutText("text", FONT, 0, HorizontalAlign::Left, measurer).lines.empty()) << "no font, no lines";
}

TEST(TextLayout, PlacesEachLineByItsAlignment) {
    struct Case {
        const char* text;
        int wrap;
        HorizontalAlign align;
        int width;
        std::vector<int> x;
    };
    // In a block 40 wide, the 20-wide "bb" starts at 40 / 2 - 20 / 2 = 10 when centred and at 40 -
    // 20 = 20 when right-aligned. With a wrap of 5, each 10-wide letter gets its own line and
    // starts at 5 - 10 = -5.
    const Case cases[] = {
        {"aaaa\nbb", 0, HorizontalAlign::Left, 40, {0, 0}},
        {"aaaa\nbb", 0, HorizontalAlign::Center, 40, {0, 10}},
        {"aaaa\nbb", 0, HorizontalAlign::Right, 40, {0, 20}},
        // One wrapped line keeps its own width only when left-aligned.
        {"ab", 100, HorizontalAlign::Left, 20, {0}},
        {"ab", 100, HorizontalAlign::Center, 100, {40}},
        {"ab", 100, HorizontalAlign::Right, 100, {80}},
        // Lines wider than the block start left of it.
        {"ab", 5, HorizontalAlign::Right, 5, {-5, -5}},
    };
    FixedWidthMeasurer measurer;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " wrap " << c.wrap << " align " << static_cast<int>(c.align));
        const TextBlock block = LayOutText(c.text, FONT, c.wrap, c.align, measurer);
        EXPECT_EQ(block.width, c.width);
        std::vector<int> x;
        for (const TextLine& line : block.lines) x.push_back(line.x);
        EXPECT_EQ(x, c.x);
    }
    // Halves are taken in whole pixels, 44 / 2 - 11 / 2, so lines one pixel apart in width share
    // a centre column.
    EXPECT_EQ(LayOutText("a", {22, false}, 44, HorizontalAlign::Center, measurer).lines.at(0).x, 17);
}

TEST(TextLayout, ShrinksInProportionDownToOnePixelWithinEightSteps) {
    FixedWidthMeasurer measurer;
    // Makes the callback that measures one text at a trial pixel size. The text pointer is
    // captured by value because the outer parameter is gone by the time the callback runs.
    auto layOut = [&](const char* text) {
        return [&measurer, text](int pixels) {
            const TextBlock block = LayOutText(text, {pixels, false}, 0, HorizontalAlign::Left, measurer);
            return TextExtent{block.width, block.height};
        };
    };
    struct Case {
        const char* name;
        // In local units, which equal pixels in this table because each row is run with a unit of
        // 1.
        Vec2 box;
        int expected;
    };
    // The text is 200 x 40 at size 40. A box 100 wide scales it by 100 / 200 to 20, and a box 10
    // high by 10 / 40 to 10.
    const Case cases[] = {
        {"fits as it is", {200, 40}, 40},
        {"within half a unit of slack", {199.5f, 40}, 40},
        {"too wide: half the size", {100, 60}, 20},
        {"too tall", {400, 10}, 10},
        {"a box too small for anything", {1, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShrinkToFit(40, 1.f, c.box, layOut("abcdefghij")), c.expected);  // 200 x 40 at 40 pixels
    }
    // Each step takes a pixel off a block that never fits: eight steps, then it stops.
    EXPECT_EQ(ShrinkToFit(50, 1.f, {100, 100}, [](int) { return TextExtent{101, 10}; }), 42);
    // A label that cannot be set at all keeps its size.
    EXPECT_EQ(ShrinkToFit(40, 1.f, {10, 10}, [](int) { return TextExtent{}; }), 40);
    // Sizes are compared in local units: 2 units per pixel halves the room.
    EXPECT_EQ(ShrinkToFit(40, 2.f, {200, 80}, layOut("abcdefghij")), 20);
}

TEST(TextLayout, SizesRastersAndPlacesBlocksInTheirBox) {
    TextStyle style;
    style.fontSize = 48;
    style.wrap = true;
    // A scale of 0.5 turns size 48 into 24 pixels, so one pixel covers 2 local units and the
    // 300-unit wrap width becomes 150 pixels.
    const TextSizing half = SizeText(style, 0.5f, 300);
    EXPECT_EQ(half.pixels, 24);
    EXPECT_FLOAT_EQ(half.unit, 2.f);
    EXPECT_EQ(half.wrap, 150);
    EXPECT_EQ(SizeText(style, 100, 300).pixels, MAX_TEXT_PIXELS);
    // 48 x 0.001 is far below one pixel, and the size is held at 1.
    EXPECT_EQ(SizeText(style, 0.001f, 300).pixels, 1);
    EXPECT_EQ(SizeText(style, 1, 0).wrap, 1) << "a wrap width is never 0, which would mean no wrapping";
    style.wrap = false;
    EXPECT_EQ(SizeText(style, 1, 300).wrap, 0);

    const Rect box{-100, -50, 200, 100};
    struct Case {
        TextAlign align;
        float x, y;
    };
    // The y axis points up and a rectangle's y is its lower edge. A block 20 high at the top of a
    // box ending at 50 therefore has y 30, and one 40 wide at the right edge of 100 has x 60.
    const Case cases[] = {
        {TextAlign::UpperLeft, -100, 30},    {TextAlign::UpperRight, 60, 30},    {TextAlign::MiddleLeft, -100, -10},
        {TextAlign::MiddleCenter, -20, -10}, {TextAlign::LowerCenter, -20, -50}, {TextAlign::LowerRight, 60, -50},
    };
    for (const Case& c : cases) {
        const Rect r = PlaceInBox({40, 20}, box, c.align);
        EXPECT_FLOAT_EQ(r.x, c.x) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(r.y, c.y) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(r.w, 40);
        EXPECT_FLOAT_EQ(r.h, 20);
    }
}

// Unlike LayOutText, which adds no line for a trailing newline, this measure counts the empty row
// after it: three rows, 20 + 2 x 24 = 68.
TEST(TextLayout, MeasuresEveryNewlineAsALine) {
    FixedWidthMeasurer measurer;
    const TextExtent size = MeasureLines("ab\ncde\n", FONT, measurer);
    EXPECT_EQ(size.width, 30);
    EXPECT_EQ(size.height, 20 + 2 * 24);
    EXPECT_EQ(MeasureLines("Score", FONT, measurer).height, 20);
}
