#pragma once
// The anchor for the offscreen render benchmarks: plain SDL calls on a software renderer of a
// 1080 x 1920 surface drawing a frame like the game's (100 bevelled squares blended, 25 of them
// turned by 15 degrees, 20 labels), with no engine in between. A render benchmark reports its
// time as a ratio to this one, measured in the same run.
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "bench/SyntheticGameScene.h"
#include "engine/sdl/DefaultFont.h"

namespace bench {

class RawSdlFrame {
public:
    RawSdlFrame() {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
        _renderer = _surface != nullptr ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (_renderer == nullptr || TTF_Init() != 0) return;
        const engine::SpritePtr sprite = MakeBlockSprite(96, 0x2a3b8f);
        std::vector<std::uint32_t> argb(sprite->pixels().size());
        for (std::size_t i = 0; i < argb.size(); ++i)
            argb[i] = (sprite->pixels()[i] >> 8) | (sprite->pixels()[i] << 24);
        _block = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 96, 96);
        SDL_UpdateTexture(_block, nullptr, argb.data(), 96 * 4);
        SDL_SetTextureBlendMode(_block, SDL_BLENDMODE_BLEND);
        TTF_Font* font = TTF_OpenFont(engine::FindDefaultFont().regular.c_str(), 31);
        if (font == nullptr) return;
        for (int i = 0; i < 20; ++i) {
            const std::string text = "Score " + std::to_string(1000 * i);
            SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 246, 227, 255});
            _labels.push_back(SDL_CreateTextureFromSurface(_renderer, label));
            SDL_SetTextureBlendMode(_labels.back(), SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(label);
        }
        TTF_CloseFont(font);
        _ready = true;
    }
    ~RawSdlFrame() {
        for (SDL_Texture* label : _labels) SDL_DestroyTexture(label);
        if (_block != nullptr) SDL_DestroyTexture(_block);
        if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
        if (_surface != nullptr) SDL_FreeSurface(_surface);
        TTF_Quit();
    }
    RawSdlFrame(const RawSdlFrame&) = delete;
    RawSdlFrame& operator=(const RawSdlFrame&) = delete;

    bool ready() const { return _ready; }

    void Draw() {
        SDL_SetRenderDrawColor(_renderer, 0x16, 0x20, 0x5a, 255);
        SDL_RenderClear(_renderer);
        for (int i = 0; i < 100; ++i) {
            const SDL_Rect dst = {540 - 500 + (i % 10) * 100 + 2, 920 - 500 + (i / 10) * 100 + 2, 96, 96};
            SDL_RenderCopy(_renderer, _block, nullptr, &dst);
        }
        for (int i = 0; i < 25; ++i) {
            const SDL_FRect dst = {340.f + static_cast<float>(i % 5) * 100, 1060.f + static_cast<float>(i / 5) * 100,
                                   96, 96};
            SDL_RenderCopyExF(_renderer, _block, nullptr, &dst, 15.0, nullptr, SDL_FLIP_NONE);
        }
        for (std::size_t i = 0; i < _labels.size(); ++i) {
            int w = 0, h = 0;
            SDL_QueryTexture(_labels[i], nullptr, nullptr, &w, &h);
            const SDL_Rect dst = {(i % 2 == 0 ? 40 : 640), 60 + static_cast<int>(i) * 40, w, h};
            SDL_RenderCopy(_renderer, _labels[i], nullptr, &dst);
        }
        SDL_RenderFlush(_renderer);
    }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _block = nullptr;
    std::vector<SDL_Texture*> _labels;
    bool _ready = false;
};

// Registered by each render benchmark program, so the ratio's two sides come from one run.
inline void BM_RawSdlFrame(benchmark::State& state) {
    RawSdlFrame frame;
    if (!frame.ready()) {
        state.SkipWithError("the raw SDL renderer or its font could not be made");
        return;
    }
    frame.Draw();
    for (auto _ : state) frame.Draw();
}

}  // namespace bench
