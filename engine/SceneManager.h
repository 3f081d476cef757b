#pragma once
// The scene registry ("build settings") and loading. Loading is asynchronous: the request returns
// an operation whose progress moves 0 -> 0.9 when the new scene has been built (the frame after
// the request) and -> 1 with isDone when it has replaced the active scene at the end of that
// frame. Nodes moved to the persistent scene (DontDestroyOnLoad) survive every load.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    std::string sceneName;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    // Registers a scene; its build position is the order of registration, from 0.
    void Register(std::string name, SceneBuilder builder);
    int sceneCountInBuildSettings() const { return static_cast<int>(_registry.size()); }
    int BuildIndexOf(std::string_view name) const;  // -1 when unknown
    std::string NameAt(int buildIndex) const;       // empty when out of range

    // Null (and a log line) for an unknown name or position.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the active scene at once (start-up and tests).
    bool LoadSceneNow(std::string_view name);

    Scene* activeScene() const { return _active.get(); }
    std::string activeSceneName() const;
    int activeSceneBuildIndex() const;  // -1 when none
    Scene& persistentScene() { return *_persistent; }
    void DontDestroyOnLoad(Node* node);

    // internal, driven by the engine
    void BuildPending();     // start of frame: builds a requested scene
    void ActivatePending();  // end of frame: swaps it in
    void UnloadAll();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> _registry;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _building;
    int _requested = -1;
    std::shared_ptr<AsyncOperation> _operation;
};

}  // namespace engine
