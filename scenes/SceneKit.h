#pragma once
// Small building blocks the scene builders share: coloured rectangles and labels.
#include <string>

#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Node;
class Text;
struct TextStyle;
}  // namespace engine

namespace scenes {

engine::Node* AddRect(engine::Node* parent, const std::string& name, engine::Vec2 size, engine::Vec3 position,
                      engine::Color color, engine::SpritePtr sprite = nullptr);
// A picture that takes no touches (taps pass to what lies beneath it).
engine::Image* AddPicture(engine::Node* parent, const std::string& name, engine::Vec2 size, engine::Vec3 position,
                          engine::SpritePtr sprite, engine::Color color = engine::Color::White());
// A label that takes no touches, in a box of its own size, styled as given.
engine::Text* AddTextBox(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 box,
                         engine::Vec3 position, engine::Color color, const engine::TextStyle& style);
engine::Node* AddLabel(engine::Node* parent, const std::string& name, const std::string& text, float fontSize,
                       engine::Vec3 position, engine::Color color, bool bold = false, float width = 1000);
// The colour behind everything on screen. It is the frame's clear colour rather than a
// full-screen image, so the renderer fills the screen once, not twice.
void SetScreenBackground(engine::Color color);
// The full-canvas root every screen hangs from.
engine::Node* AddCanvas(engine::Node* parent);

}  // namespace scenes
