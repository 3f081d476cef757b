#pragma once
// The "+N" labels that float up over the board: a copy of the scene's points template under a
// parent, every label in it showing the points.
#include <cstdint>

#include "engine/Prefab.h"

namespace engine {
class Node;
}

namespace tenfold {

// Null when the template is empty.
engine::Node* SpawnPointsText(const engine::Prefab& prefab, engine::Node* parent, std::int32_t points);

}  // namespace tenfold
