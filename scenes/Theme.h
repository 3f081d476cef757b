#pragma once
// The palette: warm, vivid blocks on a deep-blue board.
#include "engine/Math.h"

namespace scenes::Theme {

inline constexpr engine::Color kBackground = engine::Color::Hex(0x141d4f);
inline constexpr engine::Color kPanel = engine::Color::Hex(0x0b1233);
inline constexpr engine::Color kAccent = engine::Color::Hex(0xffb627);
inline constexpr engine::Color kTitle = engine::Color::Hex(0xfff4d6);
inline constexpr engine::Color kSubtitle = engine::Color::Hex(0x9fb3ff);

}  // namespace scenes::Theme
