#pragma once
// What text layout asks of a font: how wide a run of text is and how many characters fit in a
// width. The SDL backend answers from its rasteriser; tests answer with fixed glyph widths. All
// figures are whole pixels of the raster the text is set in.
#include <string_view>

namespace engine {

struct TextFont {
    int pixels = 0;  // line height in pixels
    bool bold = false;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The box of `text` set on one line: width includes the advance of trailing spaces; height
    // is at least the font's height (more where a glyph reaches past it). 0 x 0 when nothing can
    // be set (no font at that size).
    virtual TextExtent Extent(std::string_view text, const TextFont& font) = 0;
    // How many characters (code points) from the start of `text` fit within maxWidth pixels.
    virtual int FittingChars(std::string_view text, const TextFont& font, int maxWidth) = 0;
    // Ascent plus descent, and baseline-to-baseline distance of consecutive lines.
    virtual int FontHeight(const TextFont& font) = 0;
    virtual int LineSkip(const TextFont& font) = 0;
};

}  // namespace engine
