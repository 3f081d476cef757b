#pragma once
// A scene the size of the game's, for frame benchmarks: a 10 x 10 board of squares with
// triggers, 25 piece squares with triggers gliding over it, 50 running tweens and 20 labels.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace bench {

// Rounded, bevelled block pixels (size x size), drawn in code like the game's art.
inline engine::SpritePtr MakeBlockSprite(int size, std::uint32_t rgb) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0);
    const float radius = size * 0.18f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = std::max({radius - x, 0.f, x - (size - 1 - radius)});
            float dy = std::max({radius - y, 0.f, y - (size - 1 - radius)});
            if (dx * dx + dy * dy > radius * radius) continue;
            float shade = 1.0f + 0.25f * (0.5f - static_cast<float>(y) / size);
            auto channel = [shade](std::uint32_t c) {
                return static_cast<std::uint32_t>(std::min(255.f, static_cast<float>(c) * shade));
            };
            std::uint32_t r = channel((rgb >> 16) & 0xff), g = channel((rgb >> 8) & 0xff), b = channel(rgb & 0xff);
            pixels[static_cast<std::size_t>(y) * size + x] = (r << 24) | (g << 16) | (b << 8) | 0xff;
        }
    }
    return engine::Sprite::FromPixels(size, size, std::move(pixels));
}

inline void BuildSyntheticGameScene(engine::Scene& scene) {
    engine::Node* canvas = scene.CreateRoot("Canvas");
    canvas->SetSizeDelta({1080, 1920});
    auto boardSprite = MakeBlockSprite(96, 0x2a3b8f);
    auto pieceSprite = MakeBlockSprite(96, 0xff8a3d);

    engine::Node* board = canvas->CreateChild("Board");
    board->SetLocalPosition({0, 40, 0});
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            engine::Node* square = board->CreateChild("Square");
            square->SetSizeDelta({96, 96});
            square->SetLocalPosition({(col - 4.5f) * 100, (4.5f - row) * 100, 0});
            square->AddComponent<engine::Image>(boardSprite);
            square->AddComponent<engine::BoxTrigger>(engine::Vec2{80, 80});
        }
    }
    engine::Node* piece = canvas->CreateChild("Piece");
    piece->SetLocalPosition({-200, -300, 0});
    for (int i = 0; i < 25; ++i) {
        engine::Node* square = piece->CreateChild("PieceSquare");
        square->SetSizeDelta({96, 96});
        square->SetLocalPosition({(i % 5 - 2) * 100.f, (i / 5 - 2) * 100.f, 0});
        square->SetLocalRotation(15);
        square->AddComponent<engine::Image>(pieceSprite);
        square->AddComponent<engine::BoxTrigger>(engine::Vec2{20, 20});
    }
    // The piece glides back and forth over the board, so trigger pairs change every frame.
    engine::Tweens::LocalMove(piece, {200, 300, 0}, 2.f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::Linear);
    for (int i = 0; i < 49; ++i) {
        engine::Node* square = board->GetChild(static_cast<std::size_t>(i * 2));
        engine::Tweens::Scale(square, 0.9f, 0.5f + 0.01f * i).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 20; ++i) {
        engine::Node* label = canvas->CreateChild("Label");
        label->SetSizeDelta({400, 60});
        label->SetLocalPosition({(i % 2 == 0 ? -300.f : 300.f), 900.f - 40.f * static_cast<float>(i), 0});
        engine::TextStyle style;
        style.fontSize = 36;
        label->AddComponent<engine::Text>("Score " + std::to_string(1000 * i), style);
    }
}

// Only triggers: a side x side field of still squares (80 x 80 boxes, 100 apart) and a 5 x 5 piece
// of 20 x 20 boxes, rotated like a held piece, for the trigger pass alone. The piece is the
// root's second child; move it to make pairs change.
inline void BuildTriggerField(engine::Scene& scene, int side) {
    engine::Node* root = scene.CreateRoot("Field");
    engine::Node* board = root->CreateChild("Board");
    const float centre = (static_cast<float>(side) - 1) * 0.5f;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            engine::Node* square = board->CreateChild("Square");
            square->SetLocalPosition(
                {(static_cast<float>(col) - centre) * 100, (centre - static_cast<float>(row)) * 100, 0});
            square->AddComponent<engine::BoxTrigger>(engine::Vec2{80, 80});
        }
    }
    engine::Node* piece = root->CreateChild("Piece");
    for (int i = 0; i < 25; ++i) {
        engine::Node* square = piece->CreateChild("PieceSquare");
        square->SetLocalPosition({(i % 5 - 2) * 100.f, (i / 5 - 2) * 100.f, 0});
        square->SetLocalRotation(15);
        square->AddComponent<engine::BoxTrigger>(engine::Vec2{20, 20});
    }
}

}  // namespace bench
