#pragma once
// A scene template ("prefab"): a factory that builds a fresh, detached subtree each time it is
// called. Effects copy their templates with it and hang the copy under themselves.
#include <functional>
#include <memory>

namespace engine {
class Node;
}

namespace tenfold {

using NodeTemplate = std::function<std::unique_ptr<engine::Node>()>;

}  // namespace tenfold
