#pragma once
// What the fuzz targets share: the input seen as text, and a failed check that stops the run the
// way a sanitizer report does, so libFuzzer keeps the input that broke it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property of the parser's result that must hold for every input.
inline void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace fuzz
