#include "engine/render/AlphaLayout.h"

#include <algorithm>
#include <vector>

namespace engine {

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

AlphaLayout MeasureAlpha(const std::uint32_t* pixels, int width, int height, int pitch, int alphaShift) {
    AlphaLayout out;
    if (pixels == nullptr || width <= 0 || height <= 0) return out;
    int minX = width, minY = height, maxX = -1, maxY = -1;
    // The largest solid rectangle: per row, the run of solid pixels ending in each column above
    // it (a histogram), and the largest rectangle under that histogram found with a stack of
    // rising bars. Each column enters and leaves the stack once per row.
    std::vector<int> run(static_cast<std::size_t>(width) + 1, 0);  // run[width] = 0 flushes the stack
    std::vector<int> stack;
    stack.reserve(static_cast<std::size_t>(width) + 1);
    long long bestArea = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = (row[x] >> alphaShift) & 0xffu;
            if (alpha != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = y;
            }
            run[static_cast<std::size_t>(x)] = alpha == 0xffu ? run[static_cast<std::size_t>(x)] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = run[static_cast<std::size_t>(x)];
            while (!stack.empty() && run[static_cast<std::size_t>(stack.back())] >= h) {
                const int top = run[static_cast<std::size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long long area = static_cast<long long>(top) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    out.solid = {left, y - top + 1, x - left, top};
                }
            }
            stack.push_back(x);
        }
    }
    if (maxX >= 0) out.visible = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    return out;
}

}  // namespace engine
