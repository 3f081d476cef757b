#pragma once
// Node builders shared by the ad overlays. Positions and sizes are canvas units in the parent's
// space. Decoration is never a raycast target: each overlay's backdrop alone takes the touches.
#include <string>

#include "engine/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace adnet::widgets {

// A label style that shrinks its text to fit the label's box.
engine::TextStyle LabelStyle(float size, bool bold, engine::TextAlign align = engine::TextAlign::MiddleCenter);
engine::Node* AddImage(engine::Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                       engine::SpritePtr sprite, engine::Color color);
engine::Text* AddLabel(engine::Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                       std::string text, engine::TextStyle style, engine::Color color);
// The yellow "Ad" badge every overlay carries, centred at `position`, `height` units high.
engine::Node* AddAdBadge(engine::Node& parent, engine::Vec2 position, float height);
// A full-size backdrop that takes every touch within `size` and draws `color`.
engine::Node* AddBackdrop(engine::Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color);

}  // namespace adnet::widgets
