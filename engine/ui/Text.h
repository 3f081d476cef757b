#pragma once
// A text label laid out in the node's rectangle (alignment, wrapping and shrinking per `style`).
#include <string>
#include <utility>

#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text_, TextStyle style_ = {}, Color color_ = Color::White())
        : Graphic(color_), text(std::move(text_)), style(style_) {}

    std::string text;  // UTF-8
    TextStyle style;

    void Draw(RenderContext& context, float inheritedOpacity) override;
};

}  // namespace engine
