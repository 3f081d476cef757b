/*
 * Draws the label's string through the render context, skipping empty text, a missing node or a
 * fully transparent colour.
 */
#include "engine/ui/Text.h"

#include "engine/Node.h"

namespace engine {

void Text::Draw(RenderContext& context, float inheritedOpacity) {
    const Color drawColor = DrawColor(inheritedOpacity);
    if (text.empty() || node() == nullptr || drawColor.a <= 0) return;
    context.DrawText(text, style, node()->LocalToWorld(), node()->LocalRect(), drawColor);
}

}  // namespace engine
