/*
 * Creates child nodes with a size, a position and one visual component, and hands back a pointer
 * for further set-up. The helpers stack: a picture is a rectangle whose image is then told to
 * ignore touches, and a label fills in a text style and goes through the text box helper. Size and
 * position are set before the visual component is added.
 */
#include "scenes/SceneKit.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Viewport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes {

engine::Node* AddRect(engine::Node* parent, const std::string& name, engine::Vec2 size, engine::Vec3 position,
                      engine::Color color, engine::SpritePtr sprite) {
    engine::Node* node = parent->CreateChild(name);
    node->SetSizeDelta(size);
    node->SetLocalPosition(position);
    node->AddComponent<engine::Image>(std::move(sprite), color);
    return node;
}

engine::Image* AddPicture(engine::Node* parent, const std::string& name, engine::Vec2 size, engine::Vec3 position,
                          engine::SpritePtr sprite, engine::Color color) {
    // AddRect has just added the Image to this node, so GetComponent finds it; the cast-free chain
    // relies on that.
    auto* image = AddRect(parent, name, size, position, color, std::move(sprite))->GetComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

engine::Text* AddTextBox(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 box,
                         engine::Vec3 position, engine::Color color, const engine::TextStyle& style) {
    engine::Node* node = parent->CreateChild(name);
    node->SetSizeDelta(box);
    node->SetLocalPosition(position);
    auto* label = node->AddComponent<engine::Text>(text, style, color);
    label->raycastTarget = false;
    return label;
}

engine::Node* AddLabel(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                       engine::Vec3 position, engine::Color color, bool bold, float width) {
    engine::TextStyle style;
    style.fontSize = fontSize;
    style.bold = bold;
    style.shrinkToFit = true;
    // The box is 1.4 times the font size high, so a 60-unit label gets 84 units; shrinkToFit is
    // for text that outgrows the given width.
    return AddTextBox(parent, name, text, {width, fontSize * 1.4f}, position, color, style)->node();
}

void SetScreenBackground(engine::Color color) { engine::Engine::Current().SetClearColor(color); }

engine::Node* AddCanvas(engine::Node* parent) {
    engine::Node* canvas = parent->CreateChild("Canvas");
    canvas->SetSizeDelta({engine::Viewport::CANVAS_WIDTH, engine::Viewport::CANVAS_HEIGHT});
    return canvas;
}

}  // namespace scenes
