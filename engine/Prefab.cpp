/*
 * Turns a prefab into attached nodes: the factory builds the copy while detached, and AddChild
 * takes ownership and refreshes its components afterwards.
 */
#include "engine/Prefab.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

Node* Instantiate(const Prefab& prefab, Node* parent) {
    if (!prefab || parent == nullptr) {
        Log::Error("Instantiate: no prefab or no parent");
        return nullptr;
    }
    std::unique_ptr<Node> copy = prefab();
    if (!copy) {
        Log::Error("Instantiate: the prefab built nothing");
        return nullptr;
    }
    return parent->AddChild(std::move(copy));
}

}  // namespace engine
