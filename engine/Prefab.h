#pragma once
// A template ("prefab"): a factory that builds a fresh, detached subtree each time it is called.
// Scenes hand prefabs to components; Instantiate builds a copy and hangs it under a parent, where
// its components wake (Awake/OnEnable) once the whole copy is attached.
#include <functional>
#include <memory>

namespace engine {

class Node;

using Prefab = std::function<std::unique_ptr<Node>()>;

// Builds a copy as the last child of parent. Null (and a log line) when the prefab is empty or
// builds nothing.
Node* Instantiate(const Prefab& prefab, Node* parent);

}  // namespace engine
