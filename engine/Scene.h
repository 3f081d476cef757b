#pragma once
// A scene: a name, a build position and the root nodes it owns. A scene is built first (no
// lifecycle callbacks run while it is built), then activated, which makes its nodes live and
// runs Awake/OnEnable in tree order; unloading runs OnDisable/OnDestroy and frees the nodes.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    bool isLive() const { return _live; }

    Node* CreateRoot(std::string name);
    Node* AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> ReleaseRoot(Node* node);
    Node* FindRoot(std::string_view name) const;
    // Ordered by sorting order (Node::SetSortingOrder), then by when they became roots.
    const std::vector<std::unique_ptr<Node>>& roots() const { return _roots; }
    // The first root whose sorting order is positive (roots().size() when none): the overlay
    // layers of the persistent scene start here.
    std::size_t FirstOverlayRoot() const;
    void SortRoots();

    void Activate();
    // Runs OnDisable and OnDestroy on every component, then frees every node.
    void Unload();

private:
    std::string _name;
    int _buildIndex;
    bool _live = false;
    std::vector<std::unique_ptr<Node>> _roots;
};

// Runs OnDisable/OnDestroy for every component of the subtree (the node itself stays allocated).
void TeardownSubtree(Node& node);

}  // namespace engine
