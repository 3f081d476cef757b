#pragma once
// Draws a sprite (or flat colour when there is none) over the node's rectangle, tinted by `color`.
//
// Fill: fillAmount (0..1) shows only that share of the image, cut by fillMethod:
//   Horizontal  fillOrigin 0 = grows from the left edge, 1 = from the right
//   Vertical    fillOrigin 0 = from the bottom, 1 = from the top
//   Radial360   a sweep around the centre starting at fillOrigin 0 = bottom, 1 = right,
//               2 = top, 3 = left, turning clockwise unless fillClockwise is false. Angles are
//               measured on the rectangle scaled to a square, so 0.125 always reaches a corner.
// The sprite is cut with the shape (texture coordinates follow), never squeezed.
// preserveAspect fits the sprite's aspect ratio inside the rectangle, centred.
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(SpritePtr sprite_, Color color_ = Color::White()) : Graphic(color_), sprite(std::move(sprite_)) {}

    SpritePtr sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Sizes the node's rectangle to the sprite's pixel size (1 px = 1 canvas unit).
    void SetNativeSize();

    void Draw(RenderContext& context, float inheritedOpacity) override;

private:
    Rect DrawRect() const;
};

}  // namespace engine
