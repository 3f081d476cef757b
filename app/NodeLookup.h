#pragma once
// Finds what a player sees by name, for the bot and the scenario scripts: the topmost node of
// that name that is active in the hierarchy, searching the overlay layers of the persistent scene
// from the highest order down, then the active scene, then the rest of the persistent scene.
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace app {

engine::Node* FindActiveNode(engine::Engine& engine, std::string_view name);
// The centre of the node's rectangle in canvas units, where a finger would tap it.
engine::Vec2 NodeCentre(const engine::Node& node);

}  // namespace app
