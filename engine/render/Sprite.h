#pragma once
// An image that widgets draw: either pixels made in code (RGBA, straight alpha) or a PNG/SVG file
// rasterised by the backend at the sprite's size. Sprites are immutable and shared; the renderer
// keeps one texture per sprite id.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite {
public:
    // pixels: width * height values 0xRRGGBBAA, rows top to bottom.
    static std::shared_ptr<const Sprite> FromPixels(int width, int height, std::vector<std::uint32_t> pixels);
    // A PNG or SVG file; SVGs are rasterised at width x height pixels.
    static std::shared_ptr<const Sprite> FromFile(std::string path, int width, int height);

    std::uint64_t id() const { return _id; }
    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint32_t>& pixels() const { return _pixels; }
    const std::string& path() const { return _path; }
    bool fromFile() const { return !_path.empty(); }

    Sprite(int width, int height, std::vector<std::uint32_t> pixels, std::string path);

private:
    std::uint64_t _id;
    int _width;
    int _height;
    std::vector<std::uint32_t> _pixels;
    std::string _path;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
