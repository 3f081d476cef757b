/*
 * Creates the child nodes that the ad overlays are made of. Each builder makes a child under the
 * given parent, places and sizes it, then adds one image or text component; the badge is put
 * together from the other two builders. The parent keeps the nodes, and the returned pointers are
 * for further setup. Later children are meant to lie over earlier ones, so call order matters.
 */
#include "adnet/AdWidgets.h"

#include <cmath>
#include <utility>

#include "adnet/AdArt.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace adnet::widgets {

engine::TextStyle LabelStyle(float size, bool bold, engine::TextAlign align) {
    engine::TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.align = align;
    style.shrinkToFit = true;
    return style;
}

engine::Node* AddImage(engine::Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                       engine::SpritePtr sprite, engine::Color color) {
    engine::Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition({position.x, position.y, 0});
    node->SetSizeDelta(size);
    // Switched off so that decoration does not catch touches; a caller that wants a button turns
    // it back on, as the card does for its close glyph.
    node->AddComponent<engine::Image>(std::move(sprite), color)->raycastTarget = false;
    return node;
}

engine::Text* AddLabel(engine::Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                       std::string text, engine::TextStyle style, engine::Color color) {
    engine::Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition({position.x, position.y, 0});
    node->SetSizeDelta(size);
    // The component is returned instead of its node, so a caller can keep it and change the text
    // later.
    auto* label = node->AddComponent<engine::Text>(std::move(text), style, color);
    label->raycastTarget = false;
    return label;
}

engine::Node* AddAdBadge(engine::Node& parent, engine::Vec2 position, float height) {
    // Rounded to whole units so that the casts below lose nothing: height 60 gives 96 by 60,
    // height 40 gives 64 by 40.
    const engine::Vec2 size{std::round(height * 1.6f), std::round(height)};
    engine::Node* badge = AddImage(parent, "AdBadge", position, size,
                                   art::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), height * 0.25f),
                                   engine::Color::Hex(0xffc53d));
    engine::TextStyle style;
    style.fontSize = height * 0.62f;
    style.bold = true;
    AddLabel(*badge, "AdBadgeText", {0, 0}, size, "Ad", style, engine::Color::Hex(0x1b1b1b));
    return badge;
}

engine::Node* AddBackdrop(engine::Node& parent, std::string name, engine::Vec2 position, engine::Vec2 size,
                          engine::Color color) {
    engine::Node* node = parent.CreateChild(std::move(name));
    node->SetLocalPosition({position.x, position.y, 0});
    node->SetSizeDelta(size);
    node->AddComponent<engine::Image>(nullptr, color);  // raycast target: nothing beneath hears the touch
    return node;
}

}  // namespace adnet::widgets
