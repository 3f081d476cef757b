/*
 * Builds immutable sprites and numbers each from one atomic counter shared by the process, so two
 * sprites made from equal data still have different ids.
 */
#include "engine/render/Sprite.h"

#include <atomic>
#include <utility>

namespace engine {
namespace {
std::atomic<std::uint64_t> gNextSpriteId{1};
}

Sprite::Sprite(int width, int height, std::vector<std::uint32_t> pixels, std::string path)
    : _id(gNextSpriteId++), _width(width), _height(height), _pixels(std::move(pixels)), _path(std::move(path)) {}

std::shared_ptr<const Sprite> Sprite::FromPixels(int width, int height, std::vector<std::uint32_t> pixels) {
    // Signs are tested before the casts, because a negative size would become a huge std::size_t.
    // A 4 x 3 image needs exactly 12 values.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return nullptr;
    }
    return std::make_shared<const Sprite>(width, height, std::move(pixels), std::string());
}

std::shared_ptr<const Sprite> Sprite::FromFile(std::string path, int width, int height) {
    return std::make_shared<const Sprite>(width, height, std::vector<std::uint32_t>(), std::move(path));
}

}  // namespace engine
