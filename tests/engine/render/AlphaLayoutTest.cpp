#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/AlphaLayout.h"

using namespace engine;

namespace {

// Rows of an image drawn as characters: '.' clear, '+' see-through, '#' solid.
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows, int alphaShift) {
    std::vector<std::uint32_t> pixels;
    for (const std::string& row : rows) {
        for (char c : row) {
            const std::uint32_t alpha = c == '#' ? 0xffu : c == '+' ? 0x80u : 0u;
            pixels.push_back((alpha << alphaShift) | (alphaShift == 0 ? 0x12345600u : 0x00123456u));
        }
    }
    return pixels;
}

}  // namespace

TEST(AlphaLayout, FindsTheSeenBoxAndTheLargestSolidRectangle) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        PixelRect visible;
        PixelRect solid;
    };
    const std::vector<Case> cases = {
        {"all clear", {"...", "..."}, {}, {}},
        {"all solid", {"###", "###"}, {0, 0, 3, 2}, {0, 0, 3, 2}},
        {"see-through only", {"....", ".++.", "...."}, {1, 1, 2, 1}, {}},
        {"a rounded block with a margin",
         {"......", ".+##+.", ".####.", ".####.", ".+##+.", "......"},
         {1, 1, 4, 4},
         {1, 2, 4, 2}},
        // The tall bar holds 5 x 1 = 5 pixels, the bottom row 3.
        {"two bars, the larger wins", {"#..", "#..", "#..", "#..", "###"}, {0, 0, 3, 5}, {0, 0, 1, 5}},
        // Either side of the hole holds 2 x 3 = 6 pixels, a full row only 5.
        {"a hole splits the solid part", {"#####", "##.##", "#####"}, {0, 0, 5, 3}, {0, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        const int width = static_cast<int>(c.rows[0].size()), height = static_cast<int>(c.rows.size());
        for (int shift : {0, 24}) {
            const std::vector<std::uint32_t> pixels = Picture(c.rows, shift);
            const AlphaLayout layout = MeasureAlpha(pixels.data(), width, height, width, shift);
            EXPECT_EQ(layout.visible, c.visible) << c.name << ", alpha at bit " << shift;
            EXPECT_EQ(layout.solid, c.solid) << c.name << ", alpha at bit " << shift;
        }
    }
}

TEST(AlphaLayout, ReadsRowsByPitchAndIgnoresThePadding) {
    // A 2 x 2 image in rows 4 pixels apart; the padding is solid but not part of the image.
    const std::vector<std::uint32_t> pixels = Picture({"#.##", ".#.."}, 0);
    const AlphaLayout layout = MeasureAlpha(pixels.data(), 2, 2, 4, 0);
    EXPECT_EQ(layout.visible, (PixelRect{0, 0, 2, 2}));
    EXPECT_EQ(layout.solid, (PixelRect{0, 0, 1, 1}));
}
