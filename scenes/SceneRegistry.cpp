#include "scenes/SceneRegistry.h"

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace scenes {
namespace {

constexpr engine::Color kBackground = engine::Color::Hex(0x141d4f);
constexpr engine::Color kBarTrack = engine::Color::Hex(0x0b1233);
constexpr engine::Color kBarFill = engine::Color::Hex(0xffb627);
constexpr engine::Color kTitle = engine::Color::Hex(0xfff4d6);
constexpr engine::Color kSubtitle = engine::Color::Hex(0x9fb3ff);
constexpr float kBarWidth = 640;
constexpr float kBarHeight = 36;
constexpr float kBarY = -420;
constexpr float kLoadSeconds = 5;

engine::Node* AddRect(engine::Node* parent, const char* name, engine::Vec2 size, engine::Vec3 position, engine::Color color) {
    engine::Node* node = parent->CreateChild(name);
    node->SetSizeDelta(size);
    node->SetLocalPosition(position);
    node->AddComponent<engine::Image>(nullptr, color);
    return node;
}

engine::Node* AddLabel(engine::Node* parent, const char* name, const char* text, float size, engine::Vec3 position,
                       engine::Color color, bool bold) {
    engine::Node* node = parent->CreateChild(name);
    node->SetSizeDelta({1000, size * 1.4f});
    node->SetLocalPosition(position);
    engine::TextStyle style;
    style.fontSize = size;
    style.bold = bold;
    node->AddComponent<engine::Text>(text, style, color);
    return node;
}

// The splash: the game's name and a loading bar. The game's own start-up flow will take it over.
void BuildLoading(engine::Scene& scene) {
    engine::Node* canvas = scene.CreateRoot("Canvas");
    canvas->SetSizeDelta({1080, 1920});
    AddRect(canvas, "Background", {1080, 1920}, {}, kBackground);
    AddLabel(canvas, "Title", "TENFOLD", 150, {0, 180, 0}, kTitle, true);
    AddLabel(canvas, "Subtitle", "a 10 x 10 block puzzle", 52, {0, 40, 0}, kSubtitle, false);
    AddRect(canvas, "BarTrack", {kBarWidth + 12, kBarHeight + 12}, {0, kBarY, 0}, kBarTrack);
    engine::Node* fill = AddRect(canvas, "BarFill", {kBarWidth, kBarHeight}, {0, kBarY, 0}, kBarFill);
    auto* image = fill->GetComponent<engine::Image>();
    image->fillAmount = 0;
    engine::Tweens::FloatTo(image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; },
                            1.f, kLoadSeconds)
        .SetEase(engine::Ease::Linear);
}

}  // namespace

void RegisterScenes(engine::SceneManager& scenes) { scenes.Register("Loading", BuildLoading); }

}  // namespace scenes
